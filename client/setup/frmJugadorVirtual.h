#pragma once
// The computer-player dialog: the user picks a colour, a nickname (for a new
// player) and a playing profile, and the client starts the computer player on
// this machine with one argument text. It keeps no link to the started
// program, which registers with the server by itself. Mode 0 adds a new
// player to the lobby; mode 1 hands a seated player's colour over to it.
#include "DialogoSinEscape.h"

#include <array>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;

namespace cliente {
class mdlCliente;
}

// Esc is not bound to "Cancelar".
class frmJugadorVirtual : public DialogoSinEscape {
public:
    // Form_Load: the options filled from the session's player table, once.
    frmJugadorVirtual(cliente::mdlCliente& sesion, QWidget* parent);

    QTabWidget* TabStrip1;
    std::array<QFrame*, 2> fraSolapas{};
    // Elements 1..6, one per colour id; element 0 is unused.
    std::array<QRadioButton*, 7> optColor{};
    std::array<QLabel*, 7> imgFicha{};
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

    void optColor_Click(int indice);
    void txtNickName_Change();
    void chkAleatorio_Click();
    void cmdAceptar_Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QFrame* PaginaGeneral();
    QFrame* PaginaPerfil();
    // The colour of the selected option among the enabled ones; 0 for none.
    int ColorElegido() const;
    // Runs a handler under the session's error trap, in this window's name.
    void Atrapar(const char* rutina, const std::function<void()>& cuerpo);

    cliente::mdlCliente& sesion_;
    // Each option's caption as filled, before "&" is doubled for showing.
    std::array<QString, 7> captions_;
};
