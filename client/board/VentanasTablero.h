#pragma once
// The side windows of the main frame, as the session reaches them. Their own
// code builds them into the main window (CrearVentanasTablero) and places
// them where each one's load puts it.
#include "VistaCliente.h"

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
};

// Builds every side window as a child of the main window (AgregarHija).
VentanasTablero CrearVentanasTablero(cliente::mdlCliente& sesion, mdifrmPrincipal& principal);
