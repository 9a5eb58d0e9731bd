#pragma once
// What the game actions need from the running server. The host fills it from
// its connection table, its turn-state matrix and its senders; tests fill it
// with recorders. The requesting connection is always passed explicitly.
#include "EstadoTurno.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace mdlAcciones {

struct Servicios {
    std::function<int()> partida;                          // id of the current game
    std::function<int(int indice)> indiceAColor;           // 0 when the connection holds none
    std::function<int(int color)> colorAIndice;            // 0 when no connection holds it
    std::function<void(int indice, const QString& mensaje)> enviar; // indice 0 = every open connection
    std::function<void(int indice, const QString& texto, int codigo)> enviarError;
    // The turn-state matrix, with the turn state the game's row stores: true
    // when the action may run now; on false the refusal has already gone to
    // the requester.
    std::function<bool(int accion, int indice, const QVariant& estadoGuardado)> validarProximoEstado;
    std::function<void(int accion)> establecerProximoEstado; // inside the request's transaction
    std::function<void(int color, int destino)> informarTropasDisponibles; // 406
    std::function<void(const QString& linea)> guardarLog;
    std::function<void()> sembrarDados;                    // reseeds before each battle
};

using mdlServidor::AccionTurno;
using mdlServidor::AccAgregarTropas;
using mdlServidor::AccAtacar;
using mdlServidor::AccMover;
using mdlServidor::AccTomarTarjeta;
using mdlServidor::AccCobrarTarjeta;
using mdlServidor::AccCanjearTarjetas;

} // namespace mdlAcciones
