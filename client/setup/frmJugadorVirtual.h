#pragma once
// The computer-player dialog: the user picks a colour, a nickname (for a new
// player) and a playing profile, and the client starts the computer player on
// this machine with one argument text. It keeps no link to the started
// program, which registers with the server by itself. Mode 0 adds a new
// player to the lobby; mode 1 hands a seated player's colour over to it. It
// is filled when it opens, and unloaded whenever it closes.
#include "Dialogo.h"

#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QSlider;
class QTabWidget;
class RanurasColor;

class frmJugadorVirtual : public Dialogo {
    Q_OBJECT
public:
    frmJugadorVirtual(cliente::mdlCliente& sesion, QWidget* principal);

    QTabWidget* TabStrip1;
    std::array<QFrame*, 2> fraSolapas{};
    // The colour options optColor(1..6) with their chips imgFicha(1..6).
    RanurasColor* fraSeleccionColor;
    QLabel* lblNickName;
    QLineEdit* txtNickName;
    QCheckBox* chkAleatorio;
    QSlider* SldAgresividad;
    QLabel* lblAgresividad;
    QLabel* lblMuyAgresivo;
    QLabel* lblPocoAgresivo;
    QSlider* SldActitud;
    QLabel* lblActitud;
    QLabel* lblArriesgado;
    QLabel* lblConservador;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;

    void CambiarEstadoPantalla(int intNuevoEstado);
    void HabilitarPerfil(bool blnValor);
    void SeleccionarSolapa(int intSolapa);
    void Actualizar();

private:
    QFrame* PaginaGeneral();
    QFrame* PaginaPerfil();
    void Form_Load();
    void optColor_Click(int color);
    void txtNickName_Change();
    void chkAleatorio_Click();
    void cmdAceptar_Click();
};

using FormularioJugadorVirtual = Formulario<frmJugadorVirtual, cliente::VistaVentana>;
