/*
 * Offers the players' colour slots and passes the chosen colour to the session as the new
 * administrator. The constructor connects the buttons and then labels the slots from the session's
 * player list; choosing a slot enables the accept button, whose click reads the choice back and
 * closes the window.
 */
#include "frmCambioAdm.h"

#include "RanurasColor.h"
#include "mdlCliente.h"

#include <QPushButton>

frmCambioAdm::frmCambioAdm(cliente::mdlCliente& sesion, QWidget* principal)
    : Dialogo(sesion, principal, "frmCambioAdm"),
      fraSeleccionColor(new RanurasColor(QStringLiteral("Seleccione un nuevo Administrador"), this)),
      cmdAceptar(Boton(QStringLiteral("&Aceptar"), "cmdAceptar")),
      cmdCancelar(Boton(QStringLiteral("&Cancelar"), "cmdCancelar"))
{
    setWindowTitle(QStringLiteral("Cambio de Administrador"));
    Disponer(fraSeleccionColor, {cmdAceptar, cmdCancelar});
    // Enter accepts; Esc is bound to nothing.
    BotonPredeterminado(cmdAceptar);
    fraSeleccionColor->alElegir = [this](int) { cmdAceptar->setEnabled(true); };
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { Cerrar(); });
    // Comes last because it works on the slots and buttons made above.
    Form_Load();
}

void frmCambioAdm::Form_Load()
{
    Atrapar("Form_Load", [&] {
        // Nothing is chosen at load; alElegir enables the button at the first choice.
        cmdAceptar->setEnabled(false);
        fraSeleccionColor->Rotular(
            [this](int c) { return RanuraCambioAdm(c, sesion_.intMiColor, sesion_.vecJugadores(c)); });
    });
}

void frmCambioAdm::cmdAceptar_Click()
{
    Atrapar("cmdAceptar_Click", [&] {
        // Only a slot that can be chosen is ever chosen: the slots are labelled once, at load.
        const int color = fraSeleccionColor->Elegido();
        if (color != 0)
            sesion_.cCambiarAdm(static_cast<std::int16_t>(color));
        else
            sesion_.Vista().Cuadros().MsgBox(QStringLiteral("Debe seleccionar un jugador."),
                                             cliente::EstiloMsg::vbInformation, QStringLiteral("Atención"));
    });
    // Stands outside the guarded block, so the window closes after the message box too.
    Cerrar();
}
