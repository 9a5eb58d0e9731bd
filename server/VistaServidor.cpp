/*
 * Keeps one pointer to the installed window and forwards the server state's name, the active
 * player's state and the seconds left to it, doing nothing while the pointer is null.
 */
#include "VistaServidor.h"

#include "mdlServidor.h"

namespace mdlServidor {

namespace {

VistaServidor* vista = nullptr;

} // namespace

void EstablecerVista(VistaServidor* v)
{
    vista = v;
}

VistaServidor* VistaActual()
{
    return vista;
}

void CambiarEstadoServidor(long estado)
{
    lngEstadoServidor = estado;
    // A state outside the name table is still stored; only its display is skipped.
    if (VistaActual() && estado >= 0 && estado < vecEstadosServidor.size())
        VistaActual()->MostrarEstado(vecEstadosServidor[estado]);
}

void MostrarEstadoJugadorActivo(const QString& texto)
{
    if (VistaActual())
        VistaActual()->MostrarEstadoJugadorActivo(texto);
}

void MostrarTimer(int segundos)
{
    if (VistaActual())
        VistaActual()->MostrarTimer(segundos);
}

} // namespace mdlServidor
