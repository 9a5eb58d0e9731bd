// The game actions wired to the running server: its connection table, its
// senders, the engine's turn-state matrix and the window's label.
#include "sAcciones.h"

#include "Acciones.h"
#include "Catalogo.h"
#include "ConsultasJuego.h"
#include "EstadoTurno.h"
#include "Juego.h"
#include "MensajesJuego.h"
#include "Semilla.h"
#include "TropasDisponibles.h"
#include "mdlServidor.h"

namespace mdlServidor {

using namespace mdlInterfase;

namespace {

int Partida()
{
    return static_cast<int>(intPartidaActual);
}

// The table of functions is built on the first call and shared by the handlers below. It holds the
// function Partida and not its result, so an action started after the current game changes works
// on the new one.
mdlAcciones::Servicios& EntornoServidor()
{
    static mdlAcciones::Servicios e = [] {
        mdlAcciones::Servicios x;
        x.partida = Partida;
        x.indiceAColor = IndiceAColor;
        x.colorAIndice = ColorAIndice;
        // The arguments change places here: the actions give the connection first, EnviarMensaje
        // takes the text first. The error sender below does the same.
        x.enviar = [](int indice, const QString& texto) { EnviarMensaje(texto, indice); };
        x.enviarError = [](int indice, const QString& texto, int codigo) { sEnviarError(texto, indice, codigo); };
        x.validarProximoEstado = ValidarProximoEstado;
        // Runs inside the request's transaction: a failure undoes the whole request.
        x.establecerProximoEstado = [](int accion) {
            // A negative result means there is no new state to show, so the window's label keeps
            // its text.
            const int nuevo = EstablecerProximoEstado(Partida(), accion);
            if (nuevo >= 0)
                MostrarEstadoJugadorActivo(TextoEstadoJugadorActivo(nuevo));
        };
        x.informarTropasDisponibles = sInformarTropasDisponibles;
        x.guardarLog = GuardarLog;
        x.sembrarDados = SembrarAleatorio;
        return x;
    }();
    return e;
}

} // namespace

void sAgregarTropas(int remitente, int pais, int cantidad)
{
    mdlAcciones::AgregarTropas(EntornoServidor(), remitente, pais, cantidad);
}

void sAtacar(int remitente, int desde, int hasta)
{
    mdlAcciones::Atacar(EntornoServidor(), remitente, desde, hasta);
}

void sMover(int remitente, int origen, int destino, int cantidad, int modo)
{
    mdlAcciones::Mover(EntornoServidor(), remitente, origen, destino, cantidad, modo);
}

void sTomarTarjeta(int remitente)
{
    mdlAcciones::TomarTarjeta(EntornoServidor(), remitente);
}

void sCobrarTarjeta(int remitente, int pais)
{
    mdlAcciones::CobrarTarjeta(EntornoServidor(), remitente, pais);
}

void sCanjearTarjeta(int remitente, int pais1, int pais2, int pais3)
{
    mdlAcciones::CanjearTarjeta(EntornoServidor(), remitente, pais1, pais2, pais3);
}

void sActualizarTarjetasJugador(int color, int destino)
{
    mdlAcciones::ActualizarTarjetasJugador(EntornoServidor(), color, destino);
}

void sActualizarTarjetasTodos(int destino)
{
    // The number of connections is taken at the moment of the call and serves as the last index to
    // walk.
    mdlAcciones::ActualizarTarjetasTodos(EntornoServidor(), destino, intCantConexiones());
}

void sEnviarTodasLasTarjetas(int color)
{
    mdlAcciones::EnviarTodasLasTarjetas(EntornoServidor(), color);
}

// Replays the game to one connection as a series of separate messages. The colour is looked up
// once at the start and decides which of the player's own parts are included; without a running
// game the replay ends after the connections and the options.
void sResincronizar(int indice)
{
    Atrapar(QStringLiteral("sResincronizar"), [&] {
        const int color = IndiceAColor(indice);
        sConexionesActuales(indice);
        // Before a game runs there is no board, round or turn to replay: only
        // the options of the game being set up.
        if (lngEstadoServidor != EjecutandoPartida) {
            // Without a current game id there are no options to send.
            if (Partida() > 0)
                sEnviarOpciones(indice, 0);
            return;
        }
        sActualizarMapa(indice);
        // A connection without a colour has no mission, pools or hand, and the
        // others are told nothing about it.
        if (color > 0)
            sEnviarMision(color);
        sActualizarRonda(indice);
        sInformarTipoRonda(indice);
        sInformarTropasDisponiblesTodos(indice);
        // The destination is 0 and not indice: this player's pools go to every open connection,
        // while the call above sends the pools to the one being resynchronised.
        if (color > 0)
            sInformarTropasDisponibles(color, 0);
        // This sends the counts of the connected players' hands to the requester; the call below
        // adds the cards themselves, for the requester's own colour.
        sActualizarTarjetasTodos(indice);
        if (color > 0)
            sEnviarTodasLasTarjetas(color);
        sEnviarOpciones(indice, 0);
        sInformarInicioTurno(false, indice);
        sEnviarEstadoTurno(indice);
        {
            // The joins are inner ones, so a game with no winner stored gives no row and nothing
            // is sent. Once there is a winner, a player who reconnects is told who it was and
            // which mission was fulfilled.
            Recordset rs = EjecutarConsulta(
                QStringLiteral("SELECT p.Par_Jug_Ganador, m.Mis_Desc FROM Partidas p "
                               "JOIN Jugadores j ON j.Par_Id = p.Par_Id AND j.Col_Id = p.Par_Jug_Ganador "
                               "JOIN Misiones m ON m.Mis_Id = j.Mis_Id WHERE p.Par_Id = ?"),
                adOpenForwardOnly, {Partida()});
            if (!rs.Eof())
                EnviarMensaje(Catalogo::AlCliente(Catalogo::MisionCumplida, rs.Valor(0), rs.Valor(1)), indice);
        }
    });
}

} // namespace mdlServidor
