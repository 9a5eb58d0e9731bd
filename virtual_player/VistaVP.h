#pragma once
// What the computer player shows: the read-outs of its hidden window and its
// tray icon. The window implements it; the program only calls it.
#include <QByteArray>
#include <QColor>
#include <QString>
#include <array>
#include <cstdint>

namespace mdlVP {

// What the map database says about painting the board: each colour's token
// fill (ids 1..6) and each continent's name (ids 1..6). A map file without
// them leaves grey tokens and unnamed continents.
struct Paleta {
    std::array<QColor, 7> fichas;
    std::array<QString, 7> continentes;
    Paleta() { fichas.fill(QColor(Qt::gray)); }
};

class VistaVP {
public:
    virtual ~VistaVP() = default;
    // The tray icon, the window's icon and title, and the board's paint.
    virtual void Presentar(const QString& apodo, int color, const Paleta& paleta) = 0;
    virtual void MostrarPerfil(float umbralAtaque, float actitud) = 0;
    virtual void MostrarEstado(const QString& estado) = 0;
    virtual void MostrarEnviado(const QString& mensaje) = 0;
    // Every read as it arrived, before framing.
    virtual void MostrarRecibido(const QByteArray& bytes) = 0;
    virtual void MostrarErrorServidor(const QString& texto) = 0;
    virtual void MostrarMision(const QString& texto) = 0;
    virtual void MostrarPais(std::uint8_t pais, int color, int tropas) = 0;
    // The tray icon blinking for the own turn; off puts the normal picture back.
    virtual void Parpadeo(bool activo) = 0;
    // The program ends: the tray icon goes.
    virtual void Retirar() = 0;
};

} // namespace mdlVP
