#pragma once
// The selection window: the names of the board's chosen origin and destination.
#include "VentanaHija.h"
#include "VistaCliente.h"

class QLabel;

class frmSeleccion : public VentanaHija<cliente::VistaVentana> {
public:
    explicit frmSeleccion(QWidget* parent = nullptr);

    QLabel* lblDesde;
    QLabel* lblHasta;
};
