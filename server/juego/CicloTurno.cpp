/*
 * Moves a game through its start, its rounds and its turns. The state lives in the database, which
 * each step updates and reads again, while messages, log lines, timer orders and the next state
 * are collected in Salida. IniciarPartida sets up the first round; FinTurno checks for a victory,
 * passes the turn on, calls IniciarRonda when the circle is complete, and ends with
 * AnunciarTurnoNuevo.
 */
#include "CicloTurno.h"

#include "Catalogo.h"
#include "ConsultasJuego.h"
#include "EstadoTurno.h"
#include "MensajesJuego.h"
#include "Mision.h"
#include "Reparto.h"
#include "TropasDisponibles.h"
#include "mdlInterfase.h"

namespace mdlServidor {

using namespace mdlInterfase;

namespace {

const QString kModulo = QStringLiteral("mdlServidor");

void InformarTropasTodos(int partida, Salida& s)
{
    // Everybody is told the troops of each colour, not just their own.
    for (const int color : ColoresJugadores(partida))
        s.Todos(MensajeTropasDisponibles(partida, color));
}

void Victoria(int partida, int color, bool comun, Salida& s)
{
    // Stores the winner in the game's row and tells everybody; the state and the turn are left as
    // they are.
    const QString texto = TextoVictoria(partida, color, comun);
    EjecutarComando(QStringLiteral("UPDATE Partidas SET Par_Jug_Ganador = ? WHERE Par_Id = ?"), {color, partida});
    s.Todos(Catalogo::AlCliente(Catalogo::MisionCumplida, color, texto));
}

bool Gano(int partida, int color, bool& comun)
{
    // Stays false unless CumplioMision returns true, so a check that is cut short does not count
    // as a victory.
    bool cumplio = false;
    Atrapar(QStringLiteral("CumplioMision"), kModulo, [&] { cumplio = CumplioMision(partida, color, comun); });
    return cumplio;
}

} // namespace

void LogTurno(int color, Salida& s)
{
    s.log.append(QStringLiteral("Ha comenzado el turno del jugador ") + ConsultarNombreColor(color));
}

// Each deal comes before the messages that describe it: countries before the map, the round before
// its order, missions before they are sent, troops before they are announced. Swapping a pair
// would send what the database held before.
void IniciarPartida(int partida, const QList<int>& coloresConectados, Salida& s)
{
    s.Todos(MensajeInicioPartida());
    s.log.append(QStringLiteral("Ha comenzado la partida."));
    sRepartirPaises(partida);
    for (const QString& m : MensajesMapa(partida))
        s.Todos(m);
    sEstablecerRonda(partida);
    s.nuevoEstado = EstAgregando;
    s.Todos(MensajeRonda(partida));
    sRepartirMisiones(partida);
    QList<int> enviadas;
    for (const int color : coloresConectados) {
        // Colours of 0 or less are passed over and repeated ones served once: {3, 0, 3, 5} sends a
        // mission to 3 and to 5. Missions go to their own colour only, never to everybody.
        if (color <= 0 || enviadas.contains(color))
            continue;
        enviadas.append(color);
        const QString mision = MensajeMision(partida, color);
        if (!mision.isEmpty())
            s.AColor(color, mision);
    }
    s.Todos(MensajeTipoRonda(partida));
    sTropasDisponibles(partida);
    InformarTropasTodos(partida, s);
}

void AnunciarTurnoNuevo(int partida, Salida& s)
{
    // The same figure goes into the announcement and into the timer's length, so both start from
    // one value.
    const int segundos = SegundosTurnoNuevo(partida);
    s.Todos(MensajeInicioTurno(partida, segundos));
    s.iniciarTimer = DuracionTimerTurno(partida, segundos);
}

void IniciarRonda(int partida, Salida& s)
{
    const int n = DatoPartida(ColumnaPartida::RondaNro, partida) + 1;
    // Rounds 1 and 2 are opening rounds; from then on odd ones are action and even ones recount: 3
    // action, 4 recount, 5 action.
    const int tipo = n <= 2 ? RondaInicio : (n % 2 == 1 ? RondaAccion : RondaRecuento);
    EjecutarComando(QStringLiteral("UPDATE Partidas SET Par_Ronda_Nro = ?, Par_Ronda_Tipo = ? WHERE Par_Id = ?"),
                    {n, tipo, partida});
    if (tipo == RondaAccion)
        EjecutarComando(QStringLiteral("UPDATE Tropas SET Tro_Fijos = 0 WHERE Par_Id = ?"), {partida});
    // The first player rotates only on recount rounds and only if the option's first character is
    // R or r, so the action round that follows keeps the same first player.
    if (tipo == RondaRecuento &&
        OpcionTexto(partida, OpcTipoRonda).left(1).toUpper().trimmed() == QStringLiteral("R")) {
        // The player after the current first one becomes first: with the order 2, 5, 1 and 2
        // first, 5 is next. The EXISTS condition leaves the row alone when the first colour has no
        // player, where the subquery would give NULL.
        EjecutarComando(QStringLiteral("UPDATE Partidas SET Par_Ronda_Primero = "
                                       "(SELECT j.Jug_Prox_Ronda FROM Jugadores j "
                                       "WHERE j.Par_Id = Partidas.Par_Id AND j.Col_Id = Partidas.Par_Ronda_Primero) "
                                       "WHERE Par_Id = ? AND EXISTS (SELECT 1 FROM Jugadores j "
                                       "WHERE j.Par_Id = Partidas.Par_Id AND j.Col_Id = Partidas.Par_Ronda_Primero)"),
                        {partida});
        s.Todos(MensajeRonda(partida));
    }
    s.Todos(MensajeTipoRonda(partida));
    sTropasDisponibles(partida);
    InformarTropasTodos(partida, s);
}

void FinTurno(int partida, bool porTiempo, Salida& s)
{
    // Set before anything else, so that a victory, which returns early, also stops the turn's
    // timer.
    s.detenerTimer = true;
    // Each skip of a player without countries is one more pass; a game where
    // nobody holds a country would never find a next player.
    int pasadas = 8 * static_cast<int>(ColoresJugadores(partida).size()) + 8;
    // Each pass ends one player's turn and hands it to the next. The first is the turn really
    // being ended; later ones (`interno`) end the turns of players without countries. With 3
    // players 32 passes are allowed before the error is thrown.
    for (bool interno = false;; interno = true) {
        if (--pasadas < 0)
            throw ErrorEjecucion(ErrSubindice, QStringLiteral("Ningún jugador tiene países"));
        const int activo = ColorActivo(partida);
        int tipo = DatoPartida(ColumnaPartida::RondaTipo, partida);
        // Missions are checked only in action rounds and before the turn moves on, so a winner's
        // turn is neither confirmed as ended nor followed by another.
        if (tipo == RondaAccion) {
            bool comun = false;
            if (Gano(partida, activo, comun)) {
                Victoria(partida, activo, comun, s);
                return;
            }
            EjecutarComando(QStringLiteral("UPDATE Partidas SET Par_Activo_Conquistas = 0 WHERE Par_Id = ?"),
                            {partida});
        }
        int proximo = EnteroConsulta(
            QStringLiteral("SELECT Jug_Prox_Ronda FROM Jugadores WHERE Par_Id = ? AND Col_Id = ?"), {partida, activo});
        // Coming back to the first player means everybody has played, so a new round starts. It
        // may change both the first player and the round's type, hence both are read again.
        if (proximo == DatoPartida(ColumnaPartida::RondaPrimero, partida)) {
            IniciarRonda(partida, s);
            proximo = DatoPartida(ColumnaPartida::RondaPrimero, partida);
            tipo = DatoPartida(ColumnaPartida::RondaTipo, partida);
        }
        // Only the player whose turn was ended gets the confirmation, with -1 if time ran out and
        // 0 otherwise; skipped players get none.
        if (!interno)
            s.AColor(activo, Catalogo::AlCliente(Catalogo::ConfirmarFinTurno, porTiempo ? -1 : 0));
        EjecutarComando(
            QStringLiteral("UPDATE Partidas SET Par_Activo_Ronda = ?, Par_Activo_Conquistas = 0 WHERE Par_Id = ?"),
            {proximo, partida});
        const int estado = EstablecerProximoEstado(partida, tipo == RondaAccion ? AccInicioTurnoAccion : AccInicioTurno);
        // A negative result leaves the state in Salida as it was.
        if (estado >= 0)
            s.nuevoEstado = estado;
        LogTurno(proximo, s);
        // A player with no countries is already the active one in the database at this point, so
        // the next pass ends that turn and moves on.
        if (PaisesDeColor(partida, proximo) > 0) {
            AnunciarTurnoNuevo(partida, s);
            return;
        }
    }
}

} // namespace mdlServidor
