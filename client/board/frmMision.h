#pragma once
// The mission window: the player's secret mission, upper-cased, on parchment.
#include "VentanaHija.h"
#include "VistaCliente.h"

class QLabel;

namespace cliente {
class mdlCliente;
}

class frmMision : public VentanaHija<cliente::VistaMision> {
public:
    explicit frmMision(cliente::mdlCliente& sesion, QWidget* parent = nullptr);

    QLabel* lblMision;

    // VistaMision
    void Actualizar() override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    cliente::mdlCliente& sesion_;
    QImage fondo_;
};
