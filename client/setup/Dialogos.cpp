// The set-up dialogs, each loaded by its own code.
#include "Dialogos.h"

#include "frmCambioAdm.h"
#include "frmComienzo.h"
#include "frmCreditos.h"
#include "frmGuardarPartida.h"
#include "frmJugadorVirtual.h"
#include "frmMisionCumplida.h"
#include "frmOpciones.h"
#include "frmSeleccionColor.h"

namespace {

using namespace cliente;

// Holds the loaders by value, in one block. CrearDialogos hands out pointers to these members, so
// the block must stay in place for as long as they are used.
struct Propias {
    Propias(mdlCliente& sesion, QWidget* principal)
        : comienzo(sesion, principal), lobby(sesion, principal), opciones(sesion, principal),
          guardar(sesion, principal), cambioAdm(sesion, principal), cumplida(sesion, principal),
          jugadorVirtual(sesion, principal), creditos(sesion, principal)
    {
    }
    FormularioComienzo comienzo;
    FormularioSeleccionColor lobby;
    FormularioOpciones opciones;
    FormularioGuardarPartida guardar;
    FormularioCambioAdm cambioAdm;
    FormularioMisionCumplida cumplida;
    FormularioJugadorVirtual jugadorVirtual;
    FormularioCreditos creditos;
};

} // namespace

DialogosCliente CrearDialogos(mdlCliente& sesion, QWidget* principal)
{
    // The pointers below do not own anything. Storing p in propias keeps the loaders alive until
    // the last copy of the returned struct is gone, and although that field is a shared_ptr to
    // void, the Propias destructor still runs, because the shared pointer remembers how to destroy
    // what it was made with.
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
