/*
 * Works out the board's cursor and the effect of a button release from the client state, the
 * pointer's country and the selection. Both functions keep nothing between calls, so the caller
 * must pass the current selection and carry out the returned Decision. Attacking and moving first
 * choose an origin, which must be the player's own with at least two troops, and then a bordering
 * destination.
 */
#include "ReglasMapa.h"

#include "EstadosCliente.h"

namespace ReglasMapa {

using namespace ::mdlCliente;

namespace {

Cursor Permitido(bool si)
{
    return si ? Cursor::Normal : Cursor::Prohibido;
}

} // namespace

Cursor CursorSobre(long estado, const Puntero& p, const Seleccion& s)
{
    // True when exactly one end is chosen: origin 5 with destination 0 gives true, 5 with 8 gives
    // false.
    const bool unoSeleccionado = (s.origen != 0) != (s.destino != 0);
    const bool esDestino = p.pais != 0 && p.pais == s.destino;
    switch (estado) {
    case AgregandoTropas:
        return Permitido(p.pais == 0 || p.propio);
    case Atacando:
        if (p.pais == 0)
            return Cursor::Normal;
        // With the origin chosen, any neighbour may be the target; its owner is not looked at.
        if (unoSeleccionado)
            return Permitido(p.limitrofe);
        return Permitido(esDestino || (p.propio && p.tropas >= 2));
    case MoviendoTropas:
        if (p.pais == 0)
            return Cursor::Normal;
        if (!p.propio)
            return Cursor::Prohibido;
        if (unoSeleccionado)
            return Permitido(p.limitrofe);
        return Permitido(p.tropas >= 2 || esDestino);
    default:
        return Cursor::SinCambio;
    }
}

Decision AlSoltar(long estado, Boton boton, const Puntero& p, const Seleccion& s)
{
    Decision d;
    using Menu = Decision::Menu;
    if (estado == AgregandoTropas) {
        if (p.pais != 0 && !p.propio)
            return d;
        d.origenDeColocacion = true;
        if (boton == Boton::Derecho && p.pais != 0)
            d.menu = Menu::Agregar;
        return d;
    }
    if (estado != Atacando && estado != MoviendoTropas)
        return d;
    const bool puedeSerOrigen = p.propio && p.tropas >= 2;
    if (p.pais == 0) {
        d.deseleccionar = true;
    } else if (s.origen == 0) {
        d.nuevoOrigen = puedeSerOrigen;
    } else if (s.destino == 0) {
        if (p.limitrofe && (estado == Atacando || p.propio)) {
            d.nuevoDestino = true;
            if (boton == Boton::Derecho)
                d.menu = Menu::Accion;
        }
    } else if (boton == Boton::Izquierdo) {
        // With both ends chosen, a left release starts over: on an own country with 4 troops it
        // clears the pair and makes that country the origin, with 1 troop it changes nothing.
        d.deseleccionar = d.nuevoOrigen = puedeSerOrigen;
    } else if (p.pais == s.origen || p.pais == s.destino) {
        d.menu = Menu::Accion;
    }
    return d;
}

} // namespace ReglasMapa
