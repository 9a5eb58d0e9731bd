#pragma once
// The handlers of the active player's requests and the resynchronisation, on
// the running server. The requesting connection is always the first argument.
namespace mdlServidor {

void sAgregarTropas(int remitente, int pais, int cantidad);
void sAtacar(int remitente, int desde, int hasta);
void sMover(int remitente, int origen, int destino, int cantidad, int modo);
void sTomarTarjeta(int remitente);
void sCobrarTarjeta(int remitente, int pais);
void sCanjearTarjeta(int remitente, int pais1, int pais2, int pais3);

// The whole state of the current game replayed to one connection (308, and
// right after a reconnection is accepted).
void sResincronizar(int indice);

void sActualizarTarjetasJugador(int color, int destino);
void sActualizarTarjetasTodos(int destino);
void sEnviarTodasLasTarjetas(int color);

} // namespace mdlServidor
