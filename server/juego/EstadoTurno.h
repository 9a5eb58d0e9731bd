#pragma once
// The active player's turn state and the fixed table of what he may still do in
// his turn. The state lives in the game's row (Par_Activo_Estado) only, so the
// check and a resynchronisation can never disagree about it.
#include <QString>
#include <QVariant>

namespace mdlServidor {

enum EstadoJugadorActivo : int {
    EstAgregando = 0,
    EstAtacando = 1,
    EstMoviendo = 2,
    EstTarjetaTomada = 3,
    EstTarjetaCobrada = 4,
    EstTarjetaCobradaYTomada = 5,
};

enum AccionTurno : int {
    AccAgregarTropas = 0,
    AccAtacar = 1,
    AccMover = 2,
    AccTomarTarjeta = 3,
    AccCobrarTarjeta = 4,
    AccCanjearTarjetas = 5,
    AccInicioTurno = 6,
    AccInicioTurnoAccion = 7,
};

// A cell of 100 or more refuses the action.
inline constexpr int RechazoMinimo = 100;

// Fills the table and the texts; called once at start-up (also done lazily).
void CargarMatrizEstados();
// The cell (state, action); out-of-range values give a refusal.
int ProximoEstado(int estado, int accion);
// "Agregando" ... "Tarjeta Cobrada y Tomada"; empty for an unknown state.
QString TextoEstadoJugadorActivo(int estado);

// The refusal text for an action, or empty when it is allowed.
QString RechazoAccion(long estadoServidor, int estadoTurno, int accion);

// The stored turn state of a game (Par_Activo_Estado).
int EstadoTurnoPartida(int partida);
// Moves the stored state as the table says; writes only when it changes.
// Runs inside the caller's transaction. The new state, or -1 when unchanged.
int EstablecerProximoEstado(int partida, int accion);
// Value of message 307 for a connection holding colour `color`.
int EstadoClienteParaColor(int partida, int color);

// The forms every game request uses, on the current game (Juego.h has the rest):
// the check, given the turn state as the game's row stores it, sends the
// refusal 399 to the requester itself and answers false; the move shows the
// new state on the window.
bool ValidarProximoEstado(int accion, int indice, const QVariant& estadoGuardado);
void EstablecerProximoEstado(int accion);
// Message 307 to one connection.
void sEnviarEstadoTurno(int indice);

} // namespace mdlServidor
