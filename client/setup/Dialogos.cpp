// The set-up dialogs, each loaded by its own code. The ones not built yet
// stand in as dialogs that never show; replace them as they are built.
#include "Dialogos.h"

#include "VentanaPendiente.h"
#include "frmCambioAdm.h"
#include "frmComienzo.h"
#include "frmGuardarPartida.h"
#include "frmOpciones.h"
#include "frmSeleccionColor.h"

namespace {

using namespace cliente;

struct MisionCumplida : VentanaPendiente<VistaMisionCumplida> {
    void Textos(const QString&, const QString&) override {}
};

struct Propias {
    Propias(mdlCliente& sesion, QWidget* principal)
        : comienzo(sesion, principal), lobby(sesion, principal), opciones(sesion, principal),
          guardar(sesion, principal), cambioAdm(sesion, principal)
    {
    }
    FormularioComienzo comienzo;
    FormularioSeleccionColor lobby;
    FormularioOpciones opciones;
    FormularioGuardarPartida guardar;
    FormularioCambioAdm cambioAdm;
    MisionCumplida cumplida;
    VentanaPendiente<VistaVentana> jugadorVirtual;
    VentanaPendiente<VistaVentana> creditos;
};

} // namespace

DialogosCliente CrearDialogos(mdlCliente& sesion, QWidget* principal)
{
    auto p = std::make_shared<Propias>(sesion, principal);
    DialogosCliente d;
    d.frmComienzo = &p->comienzo;
    d.frmSeleccionColor = &p->lobby;
    d.frmOpciones = &p->opciones;
    d.frmGuardarPartida = &p->guardar;
    d.frmMisionCumplida = &p->cumplida;
    d.frmCambioAdm = &p->cambioAdm;
    d.frmJugadorVirtual = &p->jugadorVirtual;
    d.frmCreditos = &p->creditos;
    d.propias = p;
    return d;
}
