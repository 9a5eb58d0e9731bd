#pragma once
// The administrator change: the administrator hands his role to another
// player of the game, chosen among the colours held by an open connection.
// It is built from the player list as it is when it opens, and unloaded
// whenever it closes.
#include "Dialogo.h"

class RanurasColor;

class frmCambioAdm : public Dialogo {
    Q_OBJECT
public:
    frmCambioAdm(cliente::mdlCliente& sesion, QWidget* principal);

    RanurasColor* fraSeleccionColor;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;

private:
    void Form_Load();
    void cmdAceptar_Click();
};

using FormularioCambioAdm = Formulario<frmCambioAdm, cliente::VistaVentana>;
