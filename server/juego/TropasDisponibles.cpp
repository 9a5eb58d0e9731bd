/*
 * Fills the Tropas_Disponibles pools for the round a game is in and packs one colour's pools into
 * a message. sTropasDisponibles picks the rule by round type, and the recount works from two
 * queries over all colours instead of asking for each one. The writes here are all UPDATEs, so the
 * rows must already exist, as InscribirJugador leaves them; a null Con_Id marks the free pool.
 */
#include "TropasDisponibles.h"

#include "Catalogo.h"
#include "ConsultasJuego.h"
#include "mdlInterfase.h"

#include <algorithm>
#include <array>
#include <map>

namespace mdlServidor {

using namespace mdlInterfase;

namespace {

using Reglas::OpcPrimeraRonda;
using Reglas::OpcSegundaRonda;

void FijarLibre(int partida, int color, int cantidad)
{
    EjecutarComando(QStringLiteral("UPDATE Tropas_Disponibles SET Tdi_Cantidad = ? "
                                   "WHERE Par_Id = ? AND Col_Id = ? AND Con_Id IS NULL"),
                    {cantidad, partida, color});
}

// Continents each colour of the game holds whole, read for all of them at once.
std::map<int, QList<int>> ContinentesCompletos(int partida)
{
    // A continent is whole when the colour's country count in it equals the continent's total, so
    // the join drops partial holdings.
    Recordset rs = EjecutarConsulta(
        QStringLiteral("SELECT vj.Col_Id, vj.Con_Id FROM Vw_Paises_x_Continente_x_Jugador vj "
                       "JOIN Vw_Paises_x_Continente vc ON vc.Con_Id = vj.Con_Id AND vc.Paises = vj.Paises "
                       "WHERE vj.Par_Id = ? ORDER BY vj.Col_Id, vj.Con_Id"),
        adOpenForwardOnly, {partida});
    std::map<int, QList<int>> continentes;
    for (; !rs.Eof(); rs.MoveNext())
        continentes[rs.Valor(0).toInt()].append(rs.Valor(1).toInt());
    return continentes;
}

// The number of countries each colour of the game holds; a colour without any has no entry.
std::map<int, int> PaisesPorColor(int partida)
{
    Recordset rs = EjecutarConsulta(
        QStringLiteral("SELECT Col_Id, COUNT(*) FROM Tropas WHERE Par_Id = ? GROUP BY Col_Id"), adOpenForwardOnly,
        {partida});
    std::map<int, int> paises;
    for (; !rs.Eof(); rs.MoveNext())
        paises[rs.Valor(0).toInt()] = rs.Valor(1).toInt();
    return paises;
}

// The free pool is half the countries rounded down, but at least 3: 17 countries give 8, 5 give 3,
// and a colour without countries also gets 3. Only continents held whole are written; the other
// pools keep their value, which the action round sets to 0.
void RondaDeRecuento(int partida)
{
    std::array<int, CantidadContinentes + 1> bonus{};
    for (int k = 1; k <= CantidadContinentes; ++k)
        bonus[k] = OpcionEntera(partida, OpcBonusContinente + k);
    const std::map<int, int> paises = PaisesPorColor(partida);
    const std::map<int, QList<int>> completos = ContinentesCompletos(partida);
    for (const int color : ColoresJugadores(partida)) {
        const auto n = paises.find(color);
        FijarLibre(partida, color, std::max(3, (n == paises.end() ? 0 : n->second) / 2));
        const auto enteros = completos.find(color);
        if (enteros == completos.end())
            continue;
        for (const int k : enteros->second) {
            // bonus has no slot beyond CantidadContinentes, so other ids are skipped rather than
            // read out of bounds.
            if (k < 1 || k > CantidadContinentes)
                continue;
            EjecutarComando(QStringLiteral("UPDATE Tropas_Disponibles SET Tdi_Cantidad = ? "
                                           "WHERE Par_Id = ? AND Col_Id = ? AND Con_Id = ?"),
                            {bonus[k], partida, color, k});
        }
    }
}

} // namespace

void sTropasDisponibles(int partida)
{
    const int tipo = DatoPartida(ColumnaPartida::RondaTipo, partida);
    switch (tipo) {
    case RondaInicio: {
        const int ronda = DatoPartida(ColumnaPartida::RondaNro, partida);
        // Round 1 has its own amount; any other round of this type uses the second option.
        const int v = OpcionEntera(partida, ronda == 1 ? OpcPrimeraRonda : OpcSegundaRonda);
        EjecutarComando(QStringLiteral("UPDATE Tropas_Disponibles SET Tdi_Cantidad = ? "
                                       "WHERE Par_Id = ? AND Con_Id IS NULL"),
                        {v, partida});
        break;
    }
    case RondaAccion:
        // With no condition on Con_Id, this clears the continent pools as well as the free one.
        EjecutarComando(QStringLiteral("UPDATE Tropas_Disponibles SET Tdi_Cantidad = 0 WHERE Par_Id = ?"), {partida});
        break;
    case RondaRecuento:
        RondaDeRecuento(partida);
        break;
    default:
        break;
    }
}

// Field 0 is the colour, field 1 the free pool and field k + 1 continent k, so continent 3 lands
// in field 4. A pool without a row leaves its field empty.
QString MensajeTropasDisponibles(int partida, int color)
{
    // Each pool goes to its own field by continent, whatever order the rows have.
    QStringList campos(CantidadContinentes + 2);
    campos[0] = QString::number(color);
    Recordset rs = EjecutarConsulta(QStringLiteral("SELECT Con_Id, Tdi_Cantidad FROM Tropas_Disponibles "
                                                   "WHERE Par_Id = ? AND Col_Id = ?"),
                                    adOpenForwardOnly, {partida, color});
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant con = rs.Valor(0);
        const int k = con.isNull() ? 0 : con.toInt();
        if (k >= 0 && k <= CantidadContinentes)
            campos[k + 1] = TextoCampo(rs.Valor(1));
    }
    return Catalogo::Armar(Catalogo::Sentido::DelServidor, Catalogo::InformarTropasDisponibles, campos);
}

} // namespace mdlServidor
