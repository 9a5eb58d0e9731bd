/*
 * Decides whether a colour has won and gives the text of the goal it reached. CumplioMision tries
 * the common objective first, then the rows of the colour's own mission, which must hold together;
 * it stops at the first that fails. It reports through `comun` which way the game was won, and
 * TextoVictoria needs that same flag to choose its text. The checks only read, so they see the
 * board as the caller has left it.
 */
#include "Mision.h"

#include "ConsultasJuego.h"
#include "mdlInterfase.h"

namespace mdlServidor {

using namespace mdlInterfase;

namespace {

bool DestruyoColor(int partida, int color, int objetivo)
{
    const QVariant por = EjecutarConsultaValor(
        QStringLiteral("SELECT Jug_Eliminado_Por FROM Jugadores WHERE Par_Id = ? AND Col_Id = ?"), {partida, objetivo});
    // The stored colour must be `color` itself, so a target eliminated by somebody else does not
    // count. Null passes, which includes a target colour that has no row in this game.
    return por.isNull() || por.toInt() == color;
}

int PaisesEnContinente(int partida, int color, int continente)
{
    return EnteroConsulta(QStringLiteral("SELECT COUNT(*) FROM Tropas t JOIN Paises p ON p.Pas_Id = t.Pas_Id "
                                         "WHERE t.Par_Id = ? AND t.Col_Id = ? AND p.Con_Id = ?"),
                          {partida, color, continente});
}

// k countries on the counted continent, and a chain X-Y-Z of three different own
// bordering countries outside the excluded continent with at most k - 7 of them
// on the counted one (so none beyond nine is accepted).
bool CumpleLimitrofes(int partida, int color)
{
    const int k = PaisesEnContinente(partida, color, ContinenteLimitrofesContado);
    // Spares the large query when the counted continent alone already falls short.
    if (k < MinimoLimitrofes)
        return false;
    // The chain may use countries of the counted continent only while enough remain outside it:
    // with k = 8 one may be in the chain, leaving 7. X and Z are compared too, because a border
    // followed back would return to X. The comparisons in brackets add up as 0 or 1. The values
    // are bound by position, so they must keep the order of the question marks.
    const QVariant existe = EjecutarConsultaValor(
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM Tropas tx "
                       "JOIN Paises px ON px.Pas_Id = tx.Pas_Id "
                       "JOIN Limites l1 ON l1.Pas_Id_Desde = tx.Pas_Id "
                       "JOIN Tropas ty ON ty.Par_Id = tx.Par_Id AND ty.Col_Id = tx.Col_Id AND ty.Pas_Id = l1.Pas_Id_Hasta "
                       "JOIN Paises py ON py.Pas_Id = ty.Pas_Id "
                       "JOIN Limites l2 ON l2.Pas_Id_Desde = ty.Pas_Id "
                       "JOIN Tropas tz ON tz.Par_Id = tx.Par_Id AND tz.Col_Id = tx.Col_Id AND tz.Pas_Id = l2.Pas_Id_Hasta "
                       "JOIN Paises pz ON pz.Pas_Id = tz.Pas_Id "
                       "WHERE tx.Par_Id = ? AND tx.Col_Id = ? "
                       "AND tx.Pas_Id <> ty.Pas_Id AND ty.Pas_Id <> tz.Pas_Id AND tx.Pas_Id <> tz.Pas_Id "
                       "AND px.Con_Id <> ? AND py.Con_Id <> ? AND pz.Con_Id <> ? "
                       "AND (px.Con_Id = ?) + (py.Con_Id = ?) + (pz.Con_Id = ?) <= ? - ? "
                       "AND ? <= ?)"),
        {partida, color, ContinenteLimitrofesExcluido, ContinenteLimitrofesExcluido, ContinenteLimitrofesExcluido,
         ContinenteLimitrofesContado, ContinenteLimitrofesContado, ContinenteLimitrofesContado, k, MinimoLimitrofes, k,
         MinimoLimitrofes + 2});
    return existe.toInt() != 0;
}

} // namespace

bool CumplioMision(int partida, int color, bool& comun)
{
    // Set before anything can throw or return, so the caller does not keep an old value.
    comun = false;
    const int mision = Requerido(
        EjecutarConsultaValor(QStringLiteral("SELECT Mis_Id FROM Jugadores WHERE Par_Id = ? AND Col_Id = ?"),
                              {partida, color})).toInt();
    // Needs a mission number above 0, and reaching the number is enough: with the option at 30, 30
    // countries win. Being first, it takes precedence when the own mission is fulfilled as well.
    if (mision > 0 && PaisesDeColor(partida, color) >= OpcionEntera(partida, OpcObjetivoComun)) {
        comun = true;
        return true;
    }
    Recordset rs = EjecutarConsulta(QStringLiteral("SELECT Con_Id, Col_Id, Mob_Cant_Paises, Mob_Limitrofes "
                                                   "FROM Misiones_Objetivos WHERE Mis_Id = ? ORDER BY Mob_Id"),
                                    adOpenForwardOnly, {mision});
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant continente = rs.Valor(0);
        const QVariant destruir = rs.Valor(1);
        const QVariant cantidad = rs.Valor(2);
        const QVariant limitrofes = rs.Valor(3);
        if (!destruir.isNull() && !DestruyoColor(partida, color, destruir.toInt()))
            return false;
        // The number belongs to this continent, so it must be set; Null here is a run-time error
        // and not a goal of zero countries.
        if (!continente.isNull() &&
            PaisesEnContinente(partida, color, continente.toInt()) < Requerido(cantidad).toInt())
            return false;
        // The number is a total over the board only when it stands alone in the row. With 24 and
        // the other columns Null, 23 countries fail. Beside a continent it was already used above.
        if (!cantidad.isNull() && destruir.isNull() && continente.isNull() && limitrofes.isNull() &&
            PaisesDeColor(partida, color) < cantidad.toInt())
            return false;
        // The column works as a switch: being set asks for the bordering check, whatever its text
        // says.
        if (!limitrofes.isNull() && !CumpleLimitrofes(partida, color))
            return false;
    }
    return true;
}

QString TextoVictoria(int partida, int color, bool comun)
{
    // The number is read from the game's option, the same one CumplioMision compared with, so the
    // text matches the goal that was met.
    if (comun)
        return QStringLiteral("Conquistar ") + QString::number(OpcionEntera(partida, OpcObjetivoComun)) +
               QStringLiteral(" países correspondientes al objetivo común.");
    const QVariant texto = EjecutarConsultaValor(
        QStringLiteral("SELECT m.Mis_Desc FROM Jugadores j JOIN Misiones m ON m.Mis_Id = j.Mis_Id "
                       "WHERE j.Par_Id = ? AND j.Col_Id = ?"),
        {partida, color});
    // A colour without a player or mission gives Null here and ends in an error, not in an empty
    // victory text.
    return Requerido(texto).toString();
}

} // namespace mdlServidor
