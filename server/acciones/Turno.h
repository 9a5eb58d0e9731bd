#pragma once
// The checks every action starts with: the sender's turn, the round type and
// the turn-state matrix, in this order. Each action makes them, and its own
// checks, inside the transaction its writes use: the request reads one snapshot
// instead of one per statement, and a refusal writes nothing.
#include "Servicios.h"
#include "mdlServidor.h"

#include <QString>
#include <functional>

namespace mdlAcciones {

using mdlServidor::kModulo;

struct Requisitos {
    QString noEsSuTurno;                 // the text after "Acción incorrecta. "
    std::function<bool(int tipo)> ronda; // empty: any round type
    QString rondaIncorrecta;
    int accion = 0;
};

// The requester's colour when the action may go on; 0 once refused.
int ColorHabilitado(Servicios& e, int indice, const Requisitos& r);

void Rechazar(Servicios& e, int indice, const QString& texto, int codigo = -1);

} // namespace mdlAcciones
