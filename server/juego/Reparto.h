#pragma once
// Turning a game's lobby into a running game: the checks that must pass before
// anything is announced, the deal of the countries, the seating ring and the
// secret missions. The writes run inside the caller's transaction.
#include "Reglas.h"

#include <QString>

namespace mdlServidor {

using Reglas::OpcDestruir;
using Reglas::OpcModoJuego;
using Reglas::OpcTropasInicio;

// Why the game cannot start with the server in that state, or empty when it can.
QString RechazoInicio(int partida, long estadoServidor);

void sRepartirPaises(int partida);
void sEstablecerRonda(int partida);
void sRepartirMisiones(int partida);

} // namespace mdlServidor
