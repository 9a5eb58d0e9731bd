#pragma once
// The game engine's routines on the running server: the handlers of 401 and 407
// and the senders of the game state that other parts reuse (reconnection,
// resynchronisation, placing troops, exchanges). They work on the current game.
#include "EstadoTurno.h"
#include "Salida.h"

namespace mdlServidor {

// Start-up: the turn-state table. A loaded game: its turn state on the window,
// no timer until its next turn starts.
void AlIniciarServidor();
void AlCargarPartida();

void sIniciarPartida(int remitente);
// A 407 (both flags false) is accepted only from the active colour.
void sFinTurno(int remitente, bool porTiempo, bool interno);

bool EsElJugadorActivo(int color);
int GetTipoDeRondaActiva();

void sActualizarMapa(int destino);
void sEnviarMision(int color);
void sActualizarRonda(int destino);
void sConfirmarInicioPartida(int destino);
// A new turn announces its full length and starts the timer; otherwise the
// seconds left are announced (resynchronisation).
void sInformarInicioTurno(bool nuevo, int destino);
void sInformarTipoRonda(int destino);
void sInformarTropasDisponibles(int color, int destino);
void sInformarTropasDisponiblesTodos(int destino);

// Sends what a step collected, in order, and moves the window and the timer.
void Aplicar(const Salida& s);

} // namespace mdlServidor
