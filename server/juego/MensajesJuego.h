#pragma once
// The messages that tell the state of the board and of the round, read from a
// game's rows.
#include "Reglas.h"

#include <QString>
#include <QStringList>

namespace mdlServidor {

using Reglas::OpcDuracion;
using Reglas::OpcTolerancia;
// Seconds of a turn without limit, and of a server that has run no timer yet.
inline constexpr int SinLimite = 9999;

// 301 of kind 0 for every country, in country order.
QStringList MensajesMapa(int partida);
// 302 of a colour's mission; empty when the colour has no player or mission.
QString MensajeMision(int partida, int color);
// 402: every player's colour in seating order from the round's first player.
QString MensajeRonda(int partida);
QString MensajeInicioPartida();
// 409 with the round type.
QString MensajeTipoRonda(int partida);
// 405 with the active colour and the seconds given.
QString MensajeInicioTurno(int partida, int segundos);

// What a new turn announces (option 1 x 60) and what the server's timer runs
// for those seconds (plus option 2).
int SegundosTurnoNuevo(int partida);
int DuracionTimerTurno(int partida, int segundosNuevo);
// What a resynchronisation announces with that many seconds left.
int SegundosResincronizacion(int partida, int restante);

int ColorActivo(int partida);

} // namespace mdlServidor
