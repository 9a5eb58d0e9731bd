#pragma once
// The side windows of the main frame, as the session reaches them. Their own
// code builds them into the main window (CrearVentanasTablero, in
// VentanasTablero.cpp); a window not built yet stands in as one that does nothing.
#include "VistaCliente.h"

#include <memory>

class mdifrmPrincipal;

namespace cliente {
class mdlCliente;
}

struct VentanasTablero {
    cliente::VistaDados* frmDados = nullptr;
    cliente::VistaJugadores* frmJugadores = nullptr;
    cliente::VistaMision* frmMision = nullptr;
    cliente::VistaTarjetas* frmTarjetas = nullptr;
    cliente::VistaTropasDisponibles* frmTropasDisponibles = nullptr;
    cliente::VistaChat* frmChat = nullptr;
    cliente::VistaVentana* frmSeleccion = nullptr;
    cliente::VistaVentana* frmPropiedades = nullptr;
    // What the builder keeps alive that no window owns.
    std::shared_ptr<void> propias;
};

// Builds every side window as a child of the main window (AgregarHija).
VentanasTablero CrearVentanasTablero(cliente::mdlCliente& sesion, mdifrmPrincipal& principal);
