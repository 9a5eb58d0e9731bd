#pragma once
// The virtual player's hidden window: its read-outs, its tray icon and menu,
// the blinking of its turn and its error report. It only shows: the program
// (ProgramaVP) owns the database, the connection and the timers of the game.
#include "AgrupadorErrores.h"
#include "Errores.h"
#include "Tablero.h"
#include "VistaVP.h"

#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>

class QMessageBox;

class frmPrincipal : public QWidget, public mdlVP::VistaVP, public mdlVP::VistaTablero {
    Q_OBJECT
public:
    frmPrincipal();
    ~frmPrincipal() override;

    // VistaVP
    void Presentar(const QString& apodo, int color, const mdlVP::Paleta& paleta) override;
    void MostrarPerfil(float umbralAtaque, float actitud) override;
    void MostrarEstado(const QString& estado) override;
    void MostrarEnviado(const QString& mensaje) override;
    void MostrarRecibido(const QByteArray& bytes) override;
    void MostrarErrorServidor(const QString& texto) override;
    void MostrarMision(const QString& texto) override;
    void MostrarPais(std::uint8_t pais, int color, int tropas) override;
    void Parpadeo(bool activo) override;
    void Retirar() override;

    // VistaTablero: the board read-out (countries 1 to 50, continents 1 to 6).
    void PrepararFicha(std::uint8_t pais) override;
    void MostrarValor(std::uint8_t pais, float valor) override;
    void MostrarPorcentajeContinente(int continente, double porcentaje) override;
    const QLabel& lblFicha(int pais) const { return lblFicha_[static_cast<size_t>(pais)]; }
    const QLabel& lblValor(int pais) const { return lblValor_[static_cast<size_t>(pais)]; }
    const QLabel& lblPorcentajeContinente(int c) const { return lblPorcentajeContinente_[static_cast<size_t>(c)]; }

signals:
    // The window was closed (its close box or the tray menu's "Salir").
    void Cerrada();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void tmrActivo_Timer();
    void ReportErr(const mdlInterfase::ErrorSistema& error);
    void EscribirError(const mdlInterfase::ErrorSistema& error, long repeticiones);
    void CambiarIcono(const QIcon& icono);

    QTimer tmrActivo;
    QMenu mnuSysTray;
    // Read-outs of the player's view; the window is never shown.
    QLabel lblAgresividad, lblActitud, lblEstado;
    QWidget pctMapa;
    std::array<QLabel, 51> shpFicha_, lblFicha_, lblValor_;
    std::array<QLabel, 7> lblContinente_, lblPorcentajeContinente_;
    mdlVP::Paleta paleta_;
    QPlainTextEdit txtEnviado, txtRecibido, txtErrores, txtMision;
    bool blnIconoTurno = false;
    bool retirada_ = false;
    std::array<QIcon, 7> imgLstSysTrayOK, imgLstSysTrayActivo, imgLstSysTrayError;
    QPointer<QMessageBox> cajaError_;
    // A server that sends malformed messages by the thousand costs a count, not a report each.
    mdlInterfase::AgrupadorErrores informe_{[this](const mdlInterfase::ErrorSistema& e, long r) { EscribirError(e, r); }};
};
