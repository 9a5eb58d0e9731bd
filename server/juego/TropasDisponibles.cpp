#include "TropasDisponibles.h"

#include "Catalogo.h"
#include "ConsultasJuego.h"
#include "mdlInterfase.h"

#include <algorithm>
#include <array>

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

// Continents the colour holds whole.
QList<int> ContinentesCompletos(int partida, int color)
{
    Recordset rs = EjecutarConsulta(
        QStringLiteral("SELECT vj.Con_Id FROM Vw_Paises_x_Continente_x_Jugador vj "
                       "JOIN Vw_Paises_x_Continente vc ON vc.Con_Id = vj.Con_Id AND vc.Paises = vj.Paises "
                       "WHERE vj.Par_Id = ? AND vj.Col_Id = ? ORDER BY vj.Con_Id"),
        adOpenForwardOnly, {partida, color});
    QList<int> continentes;
    for (; !rs.Eof(); rs.MoveNext())
        continentes.append(rs.Valor(0).toInt());
    return continentes;
}

void RondaDeRecuento(int partida)
{
    std::array<int, CantidadContinentes + 1> bonus{};
    for (int k = 1; k <= CantidadContinentes; ++k)
        bonus[k] = OpcionEntera(partida, OpcBonusContinente + k);
    for (const int color : ColoresJugadores(partida)) {
        FijarLibre(partida, color, std::max(3, PaisesDeColor(partida, color) / 2));
        for (const int k : ContinentesCompletos(partida, color)) {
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
        const int v = OpcionEntera(partida, ronda == 1 ? OpcPrimeraRonda : OpcSegundaRonda);
        EjecutarComando(QStringLiteral("UPDATE Tropas_Disponibles SET Tdi_Cantidad = ? "
                                       "WHERE Par_Id = ? AND Con_Id IS NULL"),
                        {v, partida});
        break;
    }
    case RondaAccion:
        EjecutarComando(QStringLiteral("UPDATE Tropas_Disponibles SET Tdi_Cantidad = 0 WHERE Par_Id = ?"), {partida});
        break;
    case RondaRecuento:
        RondaDeRecuento(partida);
        break;
    default:
        break;
    }
}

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
