/*
 * Connects the running server to the game rules. Starting a game and ending a turn write inside a
 * transaction and collect their effects in a Salida, which goes to Aplicar only after Confirmar,
 * so clients are not told of a change that failed to be stored. The senders read the current
 * game's rows, build a message and send it at once. Database work runs inside Atrapar blocks. The
 * turn timer and the remembered conquest live outside the rows, so loading, starting and ending a
 * turn must reset them here.
 */
#include "Juego.h"

#include "Acciones.h"
#include "CicloTurno.h"
#include "ConsultasJuego.h"
#include "MensajesJuego.h"
#include "Reparto.h"
#include "TimerTurno.h"
#include "TropasDisponibles.h"
#include "mdlServidor.h"

namespace mdlServidor {

using namespace mdlInterfase;

namespace {

int Partida()
{
    return static_cast<int>(intPartidaActual);
}

void MostrarEstado(int estado)
{
    MostrarEstadoJugadorActivo(TextoEstadoJugadorActivo(estado));
}

} // namespace

void Aplicar(const Salida& s)
{
    // The old timer stops before anything is sent and a new one starts last, so the sending does
    // not run under the previous turn's timer.
    if (s.detenerTimer)
        DesactivarTimer();
    for (const Envio& e : s.envios) {
        // `valor` is a colour or a connection index depending on `a`; the two must not be mixed
        // up, as both are plain numbers.
        if (e.a == Envio::A::Color)
            EnviarAColor(e.texto, e.valor);
        else
            EnviarMensaje(e.texto, e.valor);
    }
    for (const QString& linea : s.log)
        GuardarLog(linea);
    // A negative value means the step left the state alone. State 0 is a real state, so the test
    // has to include it; the timer field below follows the same convention.
    if (s.nuevoEstado >= 0)
        MostrarEstado(s.nuevoEstado);
    if (s.iniciarTimer >= 0)
        ActivarTimer(s.iniciarTimer);
}

void AlIniciarServidor()
{
    CargarMatrizEstados();
}

void AlCargarPartida()
{
    Atrapar(QStringLiteral("AlCargarPartida"), [] {
        // The timer and the conquest belong to the game that was open before. They are cleared
        // ahead of the database read, which throws if the stored state is Null.
        DesactivarTimer();
        mdlAcciones::OlvidarConquista();
        MostrarEstado(EstadoTurnoPartida(Partida()));
    });
}

void sIniciarPartida(int remitente)
{
    if (!EsAdministrador(remitente))
        return;
    Atrapar(QStringLiteral("sIniciarPartida"), [&] {
        // Everything is checked and written before the first message goes out,
        // so a start that cannot be completed leaves the lobby as it was.
        const QString rechazo = RechazoInicio(Partida(), lngEstadoServidor);
        // A refusal goes only to the requester, and no row has been touched yet.
        if (!rechazo.isEmpty()) {
            sEnviarError(rechazo, remitente);
            return;
        }
        QList<int> colores;
        // Connections are numbered from 1, and their order is kept because IniciarPartida hands
        // out missions by it.
        for (int i = 1; i <= intCantConexiones(); ++i)
            colores.append(IndiceAColor(i));
        // Two collections are used because the options must go out between the start messages and
        // the announcement of the first turn.
        Salida inicio;
        Salida turno;
        {
            Transaccion t;
            IniciarPartida(Partida(), colores, inicio);
            // Reads the rows IniciarPartida has just written, so it must come second and in the
            // same transaction.
            AnunciarTurnoNuevo(Partida(), turno);
            t.Confirmar();
        }
        mdlAcciones::OlvidarConquista();
        // Changed only after the commit: an exception above skips this line, so the server does
        // not claim to run a game that was not stored. It comes before the sending, so the state
        // is already right when the first message leaves.
        CambiarEstadoServidor(EjecutandoPartida);
        Aplicar(inicio);
        sEnviarOpciones(0, 0);
        // Adds the log line to `turno`, so it is written by the Aplicar below, after the start's
        // own lines.
        LogTurno(ColorActivo(Partida()), turno);
        Aplicar(turno);
    });
}

void sFinTurno(int remitente, bool porTiempo, bool interno)
{
    Atrapar(QStringLiteral("sFinTurno"), [&] {
        // Only a player's own request is checked for ownership of the turn; the timer and internal
        // calls may end it for whoever is active.
        const bool pedido = !porTiempo && !interno;
        if (lngEstadoServidor != EjecutandoPartida) {
            // No game runs: a request is refused, a leftover timer just stops.
            if (pedido)
                sEnviarError(RechazoAccion(lngEstadoServidor, 0, AccAgregarTropas), remitente);
            else
                DesactivarTimer();
            return;
        }
        Salida s;
        {
            // The check reads in the transaction the end of the turn writes in.
            Transaccion t;
            if (pedido && IndiceAColor(remitente) != ColorActivo(Partida())) {
                sEnviarError(QStringLiteral("Acción incorrecta. Imposible finalizar el turno dado que el mismo está "
                                            "en posesión de otro jugador. Intente resincronizarse."),
                             remitente);
                // Leaves before FinTurno and without Confirmar, so a request from the wrong colour
                // changes nothing.
                return;
            }
            try {
                FinTurno(Partida(), porTiempo, s);
                t.Confirmar();
            } catch (const ErrorEjecucion&) {
                // A failed end is not retried on every tick.
                DesactivarTimer();
                // Passed on so that the code after the transaction is skipped: no message is sent
                // and the remembered conquest is kept.
                throw;
            }
        }
        mdlAcciones::OlvidarConquista();
        Aplicar(s);
    });
}

bool ValidarProximoEstado(int accion, int indice, const QVariant& estadoGuardado)
{
    // Starts as a refusal, so a path that leaves the block early, such as a Null state, does not
    // permit the action.
    bool permitido = false;
    Atrapar(QStringLiteral("ValidarProximoEstado"), [&] {
        // With no game running the stored state is not looked at; 0 is a filler, since
        // RechazoAccion refuses on the server state first.
        const int estado = lngEstadoServidor == EjecutandoPartida ? Requerido(estadoGuardado).toInt() : 0;
        const QString rechazo = RechazoAccion(lngEstadoServidor, estado, accion);
        if (!rechazo.isEmpty()) {
            sEnviarError(rechazo, indice);
            return;
        }
        permitido = true;
    });
    return permitido;
}

void EstablecerProximoEstado(int accion)
{
    Atrapar(QStringLiteral("EstablecerProximoEstado"), [&] {
        const int nuevo = EstablecerProximoEstado(Partida(), accion);
        // -1 means that the table kept or refused the state, and then the window stays as it is.
        if (nuevo >= 0)
            MostrarEstado(nuevo);
    });
}

void sEnviarEstadoTurno(int indice)
{
    Atrapar(QStringLiteral("sEnviarEstadoTurno"), [&] {
        // The value depends on who receives it: while the active colour is attacking, its
        // connection gets 5 and the others get 3.
        EnviarMensaje(Catalogo::AlCliente(Catalogo::ActualizarEstadoTurno,
                                          EstadoClienteParaColor(Partida(), IndiceAColor(indice))),
                      indice);
    });
}

bool EsElJugadorActivo(int color)
{
    bool activo = false;
    // If the read fails, the answer stays false, so nobody is taken for the active player by
    // mistake.
    Atrapar(QStringLiteral("EsElJugadorActivo"), [&] { activo = ColorActivo(Partida()) == color; });
    return activo;
}

int GetTipoDeRondaActiva()
{
    // Stays 0 when the type cannot be read.
    int tipo = 0;
    Atrapar(QStringLiteral("GetTipoDeRondaActiva"), [&] { tipo = DatoPartida(ColumnaPartida::RondaTipo, Partida()); });
    return tipo;
}

void sActualizarMapa(int destino)
{
    Atrapar(QStringLiteral("sActualizarMapa"), [&] {
        for (const QString& m : MensajesMapa(Partida()))
            EnviarMensaje(m, destino);
    });
}

void sEnviarMision(int color)
{
    Atrapar(QStringLiteral("sEnviarMision"), [&] {
        const QString m = MensajeMision(Partida(), color);
        // A colour without a player or mission gives an empty message, which is not sent.
        if (!m.isEmpty())
            EnviarAColor(m, color);
    });
}

void sActualizarRonda(int destino)
{
    Atrapar(QStringLiteral("sActualizarRonda"), [&] { EnviarMensaje(MensajeRonda(Partida()), destino); });
}

void sConfirmarInicioPartida(int destino)
{
    Atrapar(QStringLiteral("sConfirmarInicioPartida"), [&] { EnviarMensaje(MensajeInicioPartida(), destino); });
}

void sInformarInicioTurno(bool nuevo, int destino)
{
    Atrapar(QStringLiteral("sInformarInicioTurno"), [&] {
        // With option 1 at 2 and option 2 at 10, a new turn announces 120 seconds and runs the
        // timer for 130. A resynchronisation with 70 left on the timer announces 60, and leaves
        // the timer running untouched.
        const int segundos =
            nuevo ? SegundosTurnoNuevo(Partida()) : SegundosResincronizacion(Partida(), intTiempoRestante);
        EnviarMensaje(MensajeInicioTurno(Partida(), segundos), destino);
        if (nuevo)
            ActivarTimer(DuracionTimerTurno(Partida(), segundos));
    });
}

void sInformarTipoRonda(int destino)
{
    Atrapar(QStringLiteral("sInformarTipoRonda"), [&] { EnviarMensaje(MensajeTipoRonda(Partida()), destino); });
}

void sInformarTropasDisponibles(int color, int destino)
{
    Atrapar(QStringLiteral("sInformarTropasDisponibles"),
            [&] { EnviarMensaje(MensajeTropasDisponibles(Partida(), color), destino); });
}

void sInformarTropasDisponiblesTodos(int destino)
{
    Atrapar(QStringLiteral("sInformarTropasDisponiblesTodos"), [&] {
        // The inner call has its own Atrapar block, and gives one message per colour.
        for (const int color : ColoresJugadores(Partida()))
            sInformarTropasDisponibles(color, destino);
    });
}

} // namespace mdlServidor
