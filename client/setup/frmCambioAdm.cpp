#include "frmCambioAdm.h"

#include "RanurasColor.h"
#include "mdlCliente.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmCambioAdm::frmCambioAdm(cliente::mdlCliente& sesion, QWidget* principal)
    : Dialogo(sesion, principal, "frmCambioAdm"),
      fraSeleccionColor(new RanurasColor(QStringLiteral("Seleccione un nuevo Administrador"), this)),
      cmdAceptar(new QPushButton(QStringLiteral("&Aceptar"), this)),
      cmdCancelar(new QPushButton(QStringLiteral("&Cancelar"), this))
{
    setWindowTitle(QStringLiteral("Cambio de Administrador"));
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setAccessibleName(QStringLiteral("Aceptar"));
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setAccessibleName(QStringLiteral("Cancelar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(10, 10, 10, 10);
    disposicion->addWidget(fraSeleccionColor);
    disposicion->addLayout(botones);
    disposicion->setSizeConstraint(QLayout::SetFixedSize);
    // Enter accepts; Esc is bound to nothing.
    BotonPredeterminado(cmdAceptar);
    fraSeleccionColor->alElegir = [this](int) { cmdAceptar->setEnabled(true); };
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { Cerrar(); });
    Form_Load();
}

void frmCambioAdm::Form_Load()
{
    Atrapar("Form_Load", [&] {
        cmdAceptar->setEnabled(false);
        for (int c = 1; c <= 6; ++c) {
            const RotuloRanura r = RanuraCambioAdm(c, sesion_.intMiColor, sesion_.vecJugadores(c));
            fraSeleccionColor->Rotular(c, r.texto, r.habilitado);
        }
    });
}

void frmCambioAdm::cmdAceptar_Click()
{
    Atrapar("cmdAceptar_Click", [&] {
        int color = 0;
        for (int c = 1; c <= 6; ++c)
            if (fraSeleccionColor->optColor(c)->isChecked())
                color = c;
        if (color != 0)
            sesion_.cCambiarAdm(static_cast<std::int16_t>(color));
        else
            sesion_.Vista().Cuadros().MsgBox(QStringLiteral("Debe seleccionar un jugador."),
                                             cliente::EstiloMsg::vbInformation, QStringLiteral("Atención"));
    });
    Cerrar();
}
