#pragma once
// The game's start and its cycle of turns and rounds, as steps over a game's
// rows. Each step writes inside the caller's transaction and collects what it
// has to tell in a Salida, which the caller sends once the writes are committed.
#include "Salida.h"
#include "Reglas.h"

#include <QList>

namespace mdlServidor {

using Reglas::OpcTipoRonda;

// Deal, seating, missions and the first allowance, with their messages from 404
// up to every player's 406. `coloresConectados`: the colours the connections
// hold, in connection order (each gets its own mission).
void IniciarPartida(int partida, const QList<int>& coloresConectados, Salida& s);
// 405 of a new turn to everybody, and its timer.
void AnunciarTurnoNuevo(int partida, Salida& s);
// Ends the active player's turn and starts the next; players without countries
// are skipped. The caller has checked that the request may end it.
void FinTurno(int partida, bool porTiempo, Salida& s);
// The log line of the start of a colour's turn.
void LogTurno(int color, Salida& s);
// The next round: number, type, fixed troops, rotation of the first player,
// the allowance and their messages.
void IniciarRonda(int partida, Salida& s);

} // namespace mdlServidor
