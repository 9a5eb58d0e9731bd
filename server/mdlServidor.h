#pragma once
// The server's module: its shared state, and through the headers below the
// services every server routine uses (connections and sending, the keep-alive
// probe, the log and error report, the name tables, the options, the window).
// Everything runs on the window thread.
#include "Bitacora.h"
#include "Catalogo.h"
#include "Conexiones.h"
#include "Despacho.h"
#include "Lobby.h"
#include "Nombres.h"
#include "Opciones.h"
#include "Partidas.h"
#include "Reglas.h"
#include "Sondeo.h"
#include "VistaServidor.h"
#include "mdlInterfase.h"

#include <QString>
#include <QStringList>

namespace mdlServidor {

// The refusal every administrator-only request gives to anybody else.
inline const QString kNoEsAdministrador =
    QStringLiteral("Usted no es el Administrador y no tiene permisos para realizar la acción especificada.");
// The refusal of a request whose values lie outside their ranges.
inline const QString kValorFueraDeRango = QString::fromUtf8(Reglas::TextoValorFueraDeRango);

enum EstadoServidor : long {
    EsperandoAdm = 0,
    ConfigurandoServidor = 1,
    EsperandoJugadores = 2,
    EjecutandoPartida = 3,
};

constexpr int kPuertoPorDefecto = 5479;

// The game every rule routine reads and writes; 0 until one is created or loaded.
extern long intPartidaActual;
extern long lngEstadoServidor;
extern const QStringList vecEstadosServidor;
// The administrator's socket (1 at start).
extern int intIndiceAdm;
// The sender of the message being handled. The dispatcher sets it and passes
// the same value to the routine; a keep-alive wait restores it when it ends.
extern int intIndiceActual;
// Seconds left in the turn; 9999 while no turn timer has run.
extern short intTiempoRestante;

// Hands one message to its routine; the sender is captured here and passed on.
void DistribuirMensaje(int remitente, int codigo, const QStringList& campos);
// Hands on what a closed connection left to wait for its readers (its chat
// lines and its requests for the connection table), as said by that colour.
void DistribuirDeAusente(int color, int codigo, const QStringList& campos);
// The routine of every request code, called with the sender and the named fields.
using DespachoServidor = Catalogo::Despacho<Catalogo::Sentido::AlServidor, int>;
const DespachoServidor& TablaDeDespacho();

// Calls into the game engine and the game actions, wired in the dispatcher file.
void AlIniciarServidor();             // start-up, before listening: the turn-state matrix
void TickTurno();                     // each tick of the turn timer
void AlCargarPartida();               // a saved game became the current one
void ResincronizarConexion(int indice); // replay of the whole game to one connection

} // namespace mdlServidor
