#pragma once
// The lobby: the six colour slots as the server's connection list describes
// them. A new player picks a free colour and a nickname and registers; a
// player coming back to a running game picks the colour he held; once
// registered it is the waiting room, where the administrator starts computer
// players and the game. It opens modally from inside the connection list's
// handler, and the messages that come meanwhile are handled while it shows.
#include "Dialogo.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QStatusBar;
class RanurasColor;

class frmSeleccionColor : public Dialogo {
    Q_OBJECT
public:
    frmSeleccionColor(cliente::mdlCliente& sesion, QWidget* principal);

    // Relabels the slots from the players; while the client has not started to
    // play and the window does not show, shows it modally in the screen that
    // fits and returns when it has closed.
    void Actualizar(long intTipoJugadoresConectados);
    // 0 choose a colour and a name, 1 the waiting room, 2 reconnect; any
    // other value changes nothing.
    void CambiarEstadoPantalla(int intNuevoEstado);
    void EscribirEstado(const QString& texto);

    RanurasColor* fraSeleccionColor;
    QLabel* lblNickName;
    QLineEdit* txtNickName;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;
    QPushButton* cmdIniciarPartida;
    QPushButton* cmdCargarJV;
    QStatusBar* StatusBar1;
    QLabel* lblEstado;

    // Iniciar Partida is closing the window.
    bool blnIniciando = false;
    // 1 registers a new player, 2 reconnects to a held colour.
    long intModoSeleccion = 1;

protected:
    bool AlCerrar() override;

private:
    void optColor_Click(int color);
    void txtNickName_Change();
    void cmdAceptar_Click();
    void cmdIniciarPartida_Click();
};

class FormularioSeleccionColor : public Formulario<frmSeleccionColor, cliente::VistaSeleccionColor> {
public:
    using Formulario::Formulario;
    void Actualizar(long intTipoJugadoresConectados) override;
    void CambiarEstadoPantalla(int intNuevoEstado) override;
    void StatusBar1(const QString& texto) override;
    void cmdAceptar(bool habilitado) override;
    void DesmarcarColor(int color) override;
    void Descargar() override;
};
