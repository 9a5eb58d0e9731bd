// Exchanging three cards of the hand for troops in the free pool (420).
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
// Troops earned by the n-th exchange of a player: options 50, 51 and 52 for the
// first three, then option 52 plus (n - 2) times option 53. The fourth thus
// earns the increment twice, not once (4, 7, 10, 20, 25 with the defaults),
// as the game has always counted it.
int BonusCanje(int partida, int n)
{
    using namespace Reglas;
    // The first three bonuses are consecutive options, so exchange n reads the first option plus n
    // - 1.
    if (n <= 3)
        return mdlServidor::OpcionEntera(partida, OpcBonusCanje1 + n - 1);
    // With the defaults the third bonus is 10 and the increment 5, so n = 4 gives 10 + 2 * 5 = 20
    // and n = 5 gives 10 + 3 * 5 = 25.
    return Entero16(mdlServidor::OpcionEntera(partida, OpcBonusCanje1 + 2) +
                    (n - 2) * mdlServidor::OpcionEntera(partida, OpcBonusCanjeIncremento));
}
} // namespace

// Checks that the three cards are the player's and form a valid set, then raises his exchange
// count, adds the bonus and removes the cards in one transaction, so no card is spent without its
// troops. Clients are told only after the commit.
void CanjearTarjeta(Servicios& e, int indice, int pais1, int pais2, int pais3)
{
    Atrapar(QStringLiteral("sCanjearTarjeta"), kModulo, [&] {
        Transaccion t;
        // Unlike an attack, this passes no round test and no text for a wrong round, only the
        // turn's text and the action.
        const int color = ColorHabilitado(
            e, indice, {QStringLiteral("Imposible Canjear Tarjeta dado que no es su turno. "), {}, {}, AccCanjearTarjetas});
        if (color == 0)
            return;
        const int partida = e.partida();
        // IN matches a row once however often its country is named, so naming one card twice
        // cannot stand for two. Cards of other players or games are left out, which makes a count
        // below three the test of ownership.
        Recordset figuras = EjecutarConsulta(
            QStringLiteral("SELECT t.Fig_Id FROM Jugadores_Tarjetas jt JOIN Tarjetas t ON t.Tar_Id = jt.Tar_Id "
                           "WHERE jt.Par_Id = ? AND jt.Col_Id = ? AND t.Pas_Id IN (?, ?, ?) ORDER BY t.Pas_Id"),
            adOpenKeyset, {partida, color, pais1, pais2, pais3});
        if (figuras.RecordCount() < 3)
            return Rechazar(e, indice,
                            QStringLiteral("Imposible canjear las tarjetas. Debe seleccionar tres tarjetas que sean suyas"));
        int f[3];
        // Reads exactly three rows, which the count check above guarantees.
        for (int& x : f) {
            x = Entero16(figuras.Valor(0));
            figuras.MoveNext();
        }
        if (!Reglas::TernaCanjeable(f[0], f[1], f[2]))
            return Rechazar(e, indice,
                            QStringLiteral("Imposible canjear las tarjetas. Debe seleccionar tres tarjetas con la misma "
                                           "figura o bien tres tarjetas con figuras distintas."));

        // The stored number counts exchanges already made, so this one is that plus 1: a stored 0
        // makes it the first. The same n picks the bonus, is written back and goes out to the
        // clients.
        const int n = Entero16(EjecutarConsultaValor(
                          QStringLiteral("SELECT Jug_Nro_Canje FROM Jugadores WHERE Par_Id = ? AND Col_Id = ?"),
                          {partida, color})) +
                      1;
        const int bonus = BonusCanje(partida, n);
        EjecutarComando(QStringLiteral("UPDATE Jugadores SET Jug_Nro_Canje = ? WHERE Par_Id = ? AND Col_Id = ?"),
                        {n, partida, color});
        // The row whose Con_Id is null is the free pool; the bonus is added to what it already
        // holds.
        EjecutarComando(QStringLiteral("UPDATE Tropas_Disponibles SET Tdi_Cantidad = Tdi_Cantidad + ? "
                                       "WHERE Par_Id = ? AND Col_Id = ? AND Con_Id IS NULL"),
                        {bonus, partida, color});
        // The cards go back to the deck, collected or not.
        EjecutarComando(QStringLiteral("DELETE FROM Jugadores_Tarjetas WHERE Par_Id = ? AND Col_Id = ? AND Tar_Id IN "
                                       "(SELECT Tar_Id FROM Tarjetas WHERE Pas_Id IN (?, ?, ?))"),
                        {partida, color, pais1, pais2, pais3});
        t.Confirmar();
        // The acknowledgement goes to the requester alone, while the new hand size and exchange
        // count are sent with destination 0.
        e.enviar(indice, Catalogo::AlCliente(Catalogo::AckCanjearTarjeta, pais1, pais2, pais3));
        e.informarTropasDisponibles(color, 0);
        ActualizarTarjetasJugador(e, color, 0);
        e.enviar(0, Catalogo::AlCliente(Catalogo::ActualizarCanjesJugador, color, n));
        e.guardarLog(QStringLiteral("El jugador ") + ConsultarNombreColor(color) + QStringLiteral(" canjeó las tarjetas de ") +
                     NombrePais(pais1) + QStringLiteral(", ") + NombrePais(pais2) + QStringLiteral(", ") + NombrePais(pais3));
    });
}

} // namespace mdlAcciones
