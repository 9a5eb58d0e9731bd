#pragma once
// The server's shared state and the services every server routine uses:
// sending, addressing by colour, the log, the error report, the name tables and
// the options of the current game. Everything runs on the window thread.
#include "Catalogo.h"
#include "Despacho.h"
#include "mdlInterfase.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace mdlServidor {

inline const QString kModulo = QStringLiteral("mdlServidor");

// The refusal every administrator-only request gives to anybody else.
inline const QString kNoEsAdministrador =
    QStringLiteral("Usted no es el Administrador y no tiene permisos para realizar la acción especificada.");
// The refusal of a request whose values lie outside their ranges.
inline const QString kValorFueraDeRango = QStringLiteral("El pedido contiene un valor fuera de rango.");

enum EstadoServidor : long {
    EsperandoAdm = 0,
    ConfigurandoServidor = 1,
    EsperandoJugadores = 2,
    EjecutandoPartida = 3,
};

constexpr int kMaxConexiones = 32;
constexpr int kPuertoPorDefecto = 5479;
constexpr int kTiempoEsperaAYA = 5000;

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

// Names by id (entry 0 empty; countries in Pas_Id order from 0).
extern QStringList vecNombresColores;
extern QStringList vecNombresPaises;
extern QStringList vecNombresContinentes;

// Connections: socket indexes 1..intCantConexiones(); 0 addresses every open one.
int intCantConexiones();
bool SocketAbierto(int indice);
int IndiceAColor(int indice);
// The lowest socket that holds the colour, 0 when none does.
int ColorAIndice(int color);
void AsignarColor(int indice, int color);
// Closes a connection from the server's side; its leaving is handled afterwards
// like a close by the peer.
void CerrarConexion(int indice);

// Sends one wire text to a socket, or to every open socket with 0. A closed
// socket gets nothing; a failed send to one socket does not stop a broadcast.
void EnviarMensaje(const QString& texto, int indice);
// Sends to the holder of a colour; nothing when no socket holds it.
void EnviarAColor(const QString& texto, int color);
// A refusal (399) to one socket.
void sEnviarError(const QString& texto, int indice, int codigo = -1);
// True when the request comes from the administrator; otherwise refuses it.
bool EsAdministrador(int remitente);

void CambiarEstadoServidor(long estado);
// Probes one connection (202) and waits up to 5000 ms for its 203, handling other
// events meanwhile. Never call it with a transaction open.
bool estaVivo(int indice);
void sRecibirIAA(int indice);

void GuardarLog(const QString& texto);
void ReportErr(const QString& rutina, const QString& modulo, const QString& descripcion, long numero,
               const QString& origen);
// Runs a routine body under its error trap (module mdlServidor).
bool Atrapar(const QString& rutina, const std::function<void()>& cuerpo);

void CargarVectorColores();
void CargarVectorPaises();
void CargarVectorContinentes();
// A colour's or country's name from the name tables loaded at start-up, or the
// empty text for an id outside the table (the rules read theirs from the
// database: ConsultarNombreColor).
QString NombreColor(int color);
QString NombrePais(int pais);

// The text of an option of the current game (game 0, the defaults, before any
// game exists); empty when the row is missing or null.
QString ValorOpcion(int opcion);
// The same converted as a 16-bit number; raises a run-time error for the
// caller's trap when the text is not one.
int ValorOpcionEntero(int opcion);

// Shows the active player's turn state and the seconds left on the window.
void MostrarEstadoJugadorActivo(const QString& texto);
void MostrarTimer(int segundos);
// The turn timer: a tick every intervaloMs (0 stops it); each tick calls TickTurno.
void ProgramarTimerTurno(int intervaloMs);

// Hands one message to its routine; the sender is captured here and passed on.
void DistribuirMensaje(int remitente, int codigo, const QStringList& campos);
// The routine of every request code, called with the sender and the named fields.
using DespachoServidor = Catalogo::Despacho<Catalogo::Sentido::AlServidor, int>;
const DespachoServidor& TablaDeDespacho();

// Ends the program without asking (the window closes, every connection drops).
void TerminarServidor();
// Generation of a socket slot: it changes whenever a new connection takes the slot.
quint64 GeneracionConexion(int indice);

// Calls into the game engine and the game actions, wired in the dispatcher file.
void AlIniciarServidor();             // start-up, before listening: the turn-state matrix
void TickTurno();                     // each tick of the turn timer
void AlCargarPartida();               // a saved game became the current one
void ResincronizarConexion(int indice); // replay of the whole game to one connection

// Lobby, registration, options and saved games.
void sConfirmarAdm();
void sTipoPartida(int remitente, int tipo);
void sConexionesActuales(int destino);
void sAltaJugador(int remitente, int color, const QString& apodo);
void sConfirmarAlta(int remitente, int color, const QString& nombre, int resultado);
void sReconectarJugador(int remitente, int color);
void sEnviarMensajeChat(int remitente, const QString& texto);
void sBajaJugador(int indice);
void sCambiarAdm(int remitente, int color);
void sTraspasarAdm(int nuevoIndice);
void sBajarServidor(int remitente);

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
