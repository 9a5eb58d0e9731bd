#pragma once
// The options of a game and the games themselves: new, loaded, listed, saved
// and deleted.
#include "Catalogo.h"

#include <QString>

namespace mdlServidor {

void sRecibirOpciones(int remitente, const Catalogo::Pedido::EnviarOpciones& m);
void sRecibirOpcionesDefault(int remitente, const Catalogo::Pedido::EnviarOpcionesDefault& m);
void sEnviarOpciones(int destino, int indicador);
void sEnviarOpcionesDefault(int destino);

void sPartidaNueva(int remitente);
void sPartidaGuardada(int remitente, const QString& nombre);
void sEnviarPartidasGuardadas(int remitente, int lista);
void sEliminarPartida(int remitente, const QString& nombre);
void sGuardarPartida(int remitente, const QString& nombre, bool responder);

} // namespace mdlServidor
