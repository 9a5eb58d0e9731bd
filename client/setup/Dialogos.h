#pragma once
// The set-up dialogs, as the session reaches them. Their own code builds them
// (CrearDialogos, in Dialogos.cpp).
#include "VistaCliente.h"

#include <memory>

class QWidget;

namespace cliente {
class mdlCliente;
}

struct DialogosCliente {
    cliente::VistaComienzo* frmComienzo = nullptr;
    cliente::VistaSeleccionColor* frmSeleccionColor = nullptr;
    cliente::VistaOpciones* frmOpciones = nullptr;
    cliente::VistaGuardarPartida* frmGuardarPartida = nullptr;
    cliente::VistaMisionCumplida* frmMisionCumplida = nullptr;
    cliente::VistaVentana* frmCambioAdm = nullptr;
    cliente::VistaVentana* frmJugadorVirtual = nullptr;
    cliente::VistaVentana* frmCreditos = nullptr;
    // What the builder keeps alive that no window owns.
    std::shared_ptr<void> propias;
};

// Builds the dialogs over the main window.
DialogosCliente CrearDialogos(cliente::mdlCliente& sesion, QWidget* principal);
