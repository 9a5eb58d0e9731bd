// Taking a card after a conquest (415), collecting a card's bonus (418) and
// the senders of hand counts and of single cards.
#include "Acciones.h"
#include "Consultas.h"
#include "ConsultasJuego.h"
#include "Turno.h"

#include "Catalogo.h"
#include "Reglas.h"
#include "mdlInterfase.h"

namespace mdlAcciones {

using namespace mdlInterfase;
using mdlServidor::ConsultarNombreColor;

namespace {
constexpr int kLimiteMano = Reglas::TarjetasPorMano;

// Counts cards whether their bonus has been collected or not, since Jut_Cobrada is not part of the
// condition.
int CartasEnMano(int partida, int color)
{
    return Entero16(EjecutarConsultaValor(
        QStringLiteral("SELECT COUNT(*) FROM Jugadores_Tarjetas WHERE Par_Id = ? AND Col_Id = ?"), {partida, color}));
}

// Handed to ColorHabilitado as the round test of both TomarTarjeta and CobrarTarjeta.
bool RondaDeAccion(int tipo)
{
    return tipo == 1;
}
} // namespace

// Sends how many cards the colour holds and not which ones, so the message can go to other players
// too; destino 0 reaches every open connection.
void ActualizarTarjetasJugador(Servicios& e, int color, int destino)
{
    Atrapar(QStringLiteral("sActualizarTarjetasJugador"), kModulo,
            [&] { e.enviar(destino, Catalogo::AlCliente(Catalogo::ActualizarTarjetasJugadores, color, CartasEnMano(e.partida(), color))); });
}

// The recipient is not a parameter: the holder is looked up from the card itself, and a card that
// nobody holds in this game sends nothing.
void EnviarTarjeta(Servicios& e, int tarjeta)
{
    Atrapar(QStringLiteral("sEnviarTarjeta"), kModulo, [&] {
        Recordset rs = EjecutarConsulta(
            QStringLiteral("SELECT t.Pas_Id, t.Fig_Id, jt.Jut_Cobrada, jt.Col_Id FROM Jugadores_Tarjetas jt "
                           "JOIN Tarjetas t ON t.Tar_Id = jt.Tar_Id WHERE jt.Par_Id = ? AND jt.Tar_Id = ?"),
            adOpenForwardOnly, {e.partida(), tarjeta});
        if (rs.Eof())
            return;
        // A hand is never shown to anybody but its holder.
        const int indice = e.colorAIndice(Entero16(rs.Valor(3)));
        // colorAIndice gives 0 when the holder is not connected, and enviar takes 0 as every open
        // connection. Without this test the card of an absent player would be shown to everybody.
        if (indice > 0)
            e.enviar(indice, Catalogo::AlCliente(Catalogo::MostrarTarjeta, rs.Valor(0), rs.Valor(1), rs.Valor(2)));
    });
}

void ActualizarTarjetasTodos(Servicios& e, int destino, int ultimoIndice)
{
    Atrapar(QStringLiteral("sActualizarTarjetasTodos"), kModulo, [&] {
        // Walks the connection indexes from 1 to ultimoIndice inclusive. Connections without a
        // colour are skipped, so the counts sent are those of connected players.
        for (int i = 1; i <= ultimoIndice; ++i)
            if (const int color = e.indiceAColor(i); color > 0)
                ActualizarTarjetasJugador(e, color, destino);
    });
}

void EnviarTodasLasTarjetas(Servicios& e, int color)
{
    Atrapar(QStringLiteral("sEnviarTodasLasTarjetas"), kModulo, [&] {
        Recordset rs = EjecutarConsulta(QStringLiteral("SELECT Tar_Id FROM Jugadores_Tarjetas WHERE Par_Id = ? AND "
                                                       "Col_Id = ? ORDER BY Tar_Id"),
                                        adOpenForwardOnly, {e.partida(), color});
        // EnviarTarjeta queries again for each card and finds the holder itself, so the cards
        // reach the connection that holds this colour at that moment.
        for (; !rs.Eof(); rs.MoveNext())
            EnviarTarjeta(e, Entero16(rs.Valor(0)));
    });
}

// Draws a random card among those nobody holds in this game. The conquest and hand checks come
// first, then the draw and the INSERT; the count and the card are sent once the transaction is
// committed.
void TomarTarjeta(Servicios& e, int indice)
{
    Atrapar(QStringLiteral("sTomarTarjeta"), kModulo, [&] {
        Transaccion t;
        const int color = ColorHabilitado(e, indice,
                                          {QStringLiteral("Imposible Tomar Tarjeta dado que no es su turno. "), RondaDeAccion,
                                           QStringLiteral("No es posible Tomar Tarjeta en una ronda que no sea de Acción."),
                                           AccTomarTarjeta});
        if (color == 0)
            return;
        const int partida = e.partida();
        const int conquistas = Entero16(EjecutarConsultaValor(
            QStringLiteral("SELECT Par_Activo_Conquistas FROM Partidas WHERE Par_Id = ?"), {partida}));
        const int canjes = Entero16(EjecutarConsultaValor(
            QStringLiteral("SELECT Jug_Nro_Canje FROM Jugadores WHERE Par_Id = ? AND Col_Id = ?"), {partida, color}));
        // From the fourth exchange on, one conquest is not enough.
        if (canjes > 3 && conquistas < 2)
            return Rechazar(e, indice,
                            QStringLiteral("No es posible Tomar Tarjeta sin haber conquistado al menos dos países."), 1);
        // The two tests part at 3 and 4 exchanges. A player with 3 exchanges and 1 conquest
        // passes; with 4 exchanges and 1 conquest the test above refuses, and 2 conquests are
        // needed.
        if (canjes <= 3 && conquistas < 1)
            return Rechazar(e, indice, QStringLiteral("No es posible Tomar Tarjeta sin haber conquistado al menos un país."),
                            1);
        // The test is >= because a card is about to be added: a hand already at the limit has no
        // room for it.
        if (CartasEnMano(partida, color) >= kLimiteMano)
            return Rechazar(e, indice,
                            QStringLiteral("No es posible Tomar Tarjeta. No puede tener más de %1 tarjetas.").arg(kLimiteMano),
                            0);

        // A card is free when no player of this game has it, collected or not. The recordset is a
        // keyset because the draw needs RecordCount, which an ADO forward-only recordset reports
        // as -1.
        Recordset libres = EjecutarConsulta(
            QStringLiteral("SELECT Tar_Id FROM Tarjetas t WHERE NOT EXISTS (SELECT 1 FROM Jugadores_Tarjetas jt "
                           "WHERE jt.Par_Id = ? AND jt.Tar_Id = t.Tar_Id) ORDER BY Tar_Id"),
            adOpenKeyset, {partida});
        if (libres.Eof())
            return Rechazar(e, indice, QStringLiteral("No es posible Tomar Tarjeta. No quedan tarjetas en el mazo."));
        // The Eof test above guarantees at least one row, so the upper bound is not negative. With
        // 5 free cards the offset is asked for between 0 and 4; an offset of 2 skips two rows and
        // takes the third lowest Tar_Id.
        const int elegida = Aleatorio(0, libres.RecordCount() - 1);
        for (int i = 0; i < elegida; ++i)
            libres.MoveNext();
        const int tarjeta = Entero16(libres.Valor(0));
        // The card starts as 'N', not collected; CobrarTarjeta later turns it to 'S'.
        EjecutarComando(QStringLiteral("INSERT INTO Jugadores_Tarjetas (Par_Id, Col_Id, Tar_Id, Jut_Cobrada) "
                                       "VALUES (?, ?, ?, 'N')"),
                        {partida, color, tarjeta});
        // Must come before Confirmar, so that the new turn state and the card are stored together
        // or not at all.
        e.establecerProximoEstado(AccTomarTarjeta);
        t.Confirmar();
        // The new count goes to everybody, while the card itself goes to its holder through
        // EnviarTarjeta. Both read the database again, so they come after the INSERT.
        ActualizarTarjetasJugador(e, color, 0);
        EnviarTarjeta(e, tarjeta);
        e.guardarLog(QStringLiteral("El jugador ") + ConsultarNombreColor(color) + QStringLiteral(" tomó tarjeta."));
    });
}

// Collecting needs two things at once: the card in the player's hand and the country it names
// under his colour. The bonus is then added to that country as fixed troops and the card is marked
// so that it pays once.
void CobrarTarjeta(Servicios& e, int indice, int pais)
{
    Atrapar(QStringLiteral("sCobrarTarjeta"), kModulo, [&] {
        Transaccion t;
        const int color = ColorHabilitado(
            e, indice,
            {QStringLiteral("Imposible Cobrar Tarjeta dado que no es su turno. "), RondaDeAccion,
             QStringLiteral("No es posible Cobrar una Tarjeta en una ronda que no sea de Acción."), AccCobrarTarjeta});
        if (color == 0)
            return;
        const int partida = e.partida();
        const QString noLePertenece = QStringLiteral(
            "No es posible Cobrar la Tarjeta ya que el país al cual se refiere la tarjeta no le pertenece.");
        if (!PaisEnRango(pais))
            return Rechazar(e, indice, noLePertenece);
        // The player's colour is part of the condition, so a card in another hand is not found. A
        // Null result gets the same refusal as a country owned by somebody else.
        const QVariant cobrada = EjecutarConsultaValor(
            QStringLiteral("SELECT jt.Jut_Cobrada FROM Jugadores_Tarjetas jt JOIN Tarjetas t ON t.Tar_Id = jt.Tar_Id "
                           "WHERE jt.Par_Id = ? AND jt.Col_Id = ? AND t.Pas_Id = ?"),
            {partida, color, pais});
        // Read before the card's result is judged, so a country without a row in this game raises
        // an error even when the player does not hold its card.
        const EstadoPais estado = LeerPais(partida, pais);
        if (cobrada.isNull() || estado.dueno != color)
            return Rechazar(e, indice, noLePertenece);
        // Trimmed and upper-cased first, so a padded or lower-case mark also counts as collected.
        if (cobrada.toString().trimmed().toUpper() == QStringLiteral("S"))
            return Rechazar(e, indice, QStringLiteral("No es posible Cobrar la Tarjeta ya que la misma ya fue cobrada."));

        const int bonus = mdlServidor::OpcionEntera(partida, Reglas::OpcTarjetaPropia);
        // With 4 troops, 1 of them fixed, and a bonus of 2, the country ends with 6 troops and 3
        // fixed: the free ones stay at 3.
        const int tropas = Entero16(estado.tropas + bonus);
        Entero16(estado.fijos + bonus); // both sums must fit in 16 bits before anything is written
        // The colour can be left out of this condition because the query above found the card in
        // this player's hand within the same transaction.
        EjecutarComando(QStringLiteral("UPDATE Jugadores_Tarjetas SET Jut_Cobrada = 'S' WHERE Par_Id = ? AND "
                                       "Tar_Id = (SELECT Tar_Id FROM Tarjetas WHERE Pas_Id = ?)"),
                        {partida, pais});
        // The bonus troops stay where they were collected for the rest of the round.
        EjecutarComando(QStringLiteral("UPDATE Tropas SET Tro_Cantidad = ?, Tro_Fijos = Tro_Fijos + ? "
                                       "WHERE Par_Id = ? AND Pas_Id = ?"),
                        {tropas, bonus, partida, pais});
        e.establecerProximoEstado(AccCobrarTarjeta);
        t.Confirmar();
        // Carries the country's new total and not the bonus, so a client can replace its figure
        // without adding anything.
        e.enviar(0, Catalogo::AlCliente(Catalogo::AckCobrarTarjeta, pais, color, tropas));
        e.guardarLog(QStringLiteral("El Jugador ") + ConsultarNombreColor(color) + QStringLiteral(" cobró tarjeta del país ") +
                     estado.nombre);
    });
}

} // namespace mdlAcciones
