#pragma once
// The active player's game actions and the card senders. Each request runs its
// checks in a fixed order and answers only the first that fails; nothing is
// written before every check has passed, and an accepted request is written in
// one transaction before anything is sent.
#include "Servicios.h"

#include <vector>

namespace mdlAcciones {

void AgregarTropas(Servicios& e, int indice, int pais, int cantidad);            // 410
void Atacar(Servicios& e, int indice, int desde, int hasta);                     // 411
void Mover(Servicios& e, int indice, int origen, int destino, int cantidad, int modo); // 413
void TomarTarjeta(Servicios& e, int indice);                                     // 415
void CobrarTarjeta(Servicios& e, int indice, int pais);                          // 418
void CanjearTarjeta(Servicios& e, int indice, int pais1, int pais2, int pais3);  // 420

// 301 for one country; nothing when the game has no row for it.
void ActualizarPais(Servicios& e, int pais, int tipo, int destino);
// 416 [colour, cards held] to the destination (0 = every open connection).
void ActualizarTarjetasJugador(Servicios& e, int color, int destino);
// 417 of one held card, to the connection that holds its holder's colour.
void EnviarTarjeta(Servicios& e, int tarjeta);
// 416 for the colour of every connection entry 1..ultimoIndice that holds one.
void ActualizarTarjetasTodos(Servicios& e, int destino, int ultimoIndice);
// 417 for every card the colour holds.
void EnviarTodasLasTarjetas(Servicios& e, int color);

// Sorts dice highest first.
void OrdenarVector(std::vector<short>& v);
// Troops each side loses: the dice of both sides, sorted, compared in pairs
// while both have one; ties go to the defender.
struct Perdidas {
    int ataque = 0;
    int defensa = 0;
};
Perdidas CompararDados(const std::vector<short>& ataque, const std::vector<short>& defensa);

// A follow-up move (mode 0) is accepted only into the country the active
// player has just conquered, from the country that conquered it, until his
// next attack or the end of his turn.
void OlvidarConquista();

} // namespace mdlAcciones
