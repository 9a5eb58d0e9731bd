/*
 * Decides whether a requester may act by checking its connection's colour, the round type and the
 * turn state against one reading of the game's row, and stops at the first check that fails.
 */
#include "Turno.h"

#include "Consultas.h"

namespace mdlAcciones {

void Rechazar(Servicios& e, int indice, const QString& texto, int codigo)
{
    e.enviarError(indice, texto, codigo);
}

int ColorHabilitado(Servicios& e, int indice, const Requisitos& r)
{
    const TurnoGuardado turno(e.partida());
    const int color = e.indiceAColor(indice);
    // The first test is needed because Activo also answers 0 when no turn can be read: a
    // connection without a colour would otherwise match it.
    if (color <= 0 || color != turno.Activo()) {
        Rechazar(e, indice, QStringLiteral("Acción incorrecta. ") + r.noEsSuTurno + QStringLiteral("Intente resincronizarse."));
        return 0;
    }
    if (r.ronda && !r.ronda(turno.Tipo())) {
        Rechazar(e, indice, r.rondaIncorrecta);
        return 0;
    }
    if (!e.validarProximoEstado(r.accion, indice, turno.Estado()))
        return 0;
    return color;
}

} // namespace mdlAcciones
