#pragma once
// The troops each player still has to place: a free pool and one pool per
// continent, filled at the start of every round by its type.
#include "Reglas.h"

#include <QString>

namespace mdlServidor {

using Reglas::TipoDeRonda;
using Reglas::RondaInicio;
using Reglas::RondaAccion;
using Reglas::RondaRecuento;

using Reglas::CantidadContinentes;
// Option ids of the continent bonuses are this plus the continent id.
using Reglas::OpcBonusContinente;

// Writes the pools of every player of the game for its current round. Every
// option is read before the first write; the caller holds the transaction.
void sTropasDisponibles(int partida);

// Message 406 for one colour: the free pool, then continents 1 to 6.
QString MensajeTropasDisponibles(int partida, int color);

} // namespace mdlServidor
