#pragma once
// The troops each player still has to place: a free pool and one pool per
// continent, filled at the start of every round by its type.
#include <QString>

namespace mdlServidor {

enum TipoDeRonda : int { RondaInicio = 0, RondaAccion = 1, RondaRecuento = 2 };

inline constexpr int CantidadContinentes = 6;
// Option ids of the continent bonuses are this plus the continent id.
inline constexpr int OpcionBonusContinente = 20;

// Writes the pools of every player of the game for its current round. Every
// option is read before the first write; the caller holds the transaction.
void sTropasDisponibles(int partida);

// Message 406 for one colour: the free pool, then continents 1 to 6.
QString MensajeTropasDisponibles(int partida, int color);

} // namespace mdlServidor
