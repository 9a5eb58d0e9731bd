#pragma once
// What the computer player shows: the read-outs of its hidden window and its
// tray icon. The window implements it; the program only calls it.
#include <QString>
#include <cstdint>

namespace mdlVP {

class VistaVP {
public:
    virtual ~VistaVP() = default;
    virtual void MostrarPerfil(float umbralAtaque, float actitud) = 0;
    virtual void MostrarEstado(const QString& estado) = 0;
    virtual void MostrarEnviado(const QString& mensaje) = 0;
    virtual void MostrarRecibido(const QString& texto) = 0;
    virtual void MostrarErrorServidor(const QString& texto) = 0;
    virtual void MostrarMision(const QString& texto) = 0;
    virtual void MostrarPais(std::uint8_t pais, int color, int tropas) = 0;
    // The tray icon blinking for the own turn; off puts the normal picture back.
    virtual void Parpadeo(bool activo) = 0;
    // The program ends: the tray icon goes.
    virtual void Retirar() = 0;
};

} // namespace mdlVP
