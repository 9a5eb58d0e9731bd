/*
 * Loads three name lists from the database and serves colour and country names by id. Colours and
 * continents share a loader that fills entries 1 to 6, while countries are stored from 0 in query
 * order. Until a list is loaded, lookups in it give the empty text.
 */
#include "Nombres.h"

#include "Bitacora.h"
#include "Catalogo.h"
#include "mdlInterfase.h"

namespace mdlServidor {

QStringList vecNombresColores;
QStringList vecNombresPaises;
QStringList vecNombresContinentes;

namespace {

// Names 1..6 from a one-column query; a short table stops at its first missing row.
void CargarNombresSeis(const QString& rutina, const QString& sql, QStringList& destino)
{
    // Sized before the trap, so the list has its seven entries even if the query fails.
    destino = QStringList(7, QString());
    Atrapar(rutina, [&] {
        mdlInterfase::Recordset rs = mdlInterfase::EjecutarConsulta(sql);
        QStringList lista;
        mdlInterfase::RecordsetAVector(rs, 0, lista);
        for (int i = 1; i <= 6; ++i) {
            // With four rows, entries 1 to 4 are filled, the fifth pass throws, and 5 and 6 stay
            // empty.
            if (i - 1 >= lista.size() || rs.RecordCount() < i)
                throw mdlInterfase::ErrorEjecucion(mdlInterfase::ErrSubindice,
                                                   QStringLiteral("Subíndice fuera del intervalo"));
            destino[i] = lista[i - 1];
        }
    });
}

} // namespace

void CargarVectorColores()
{
    CargarNombresSeis(QStringLiteral("CargarVectorColores"), QStringLiteral("SELECT Col_Nombre FROM Colores ORDER BY Col_Id"),
                      vecNombresColores);
}

void CargarVectorPaises()
{
    vecNombresPaises.clear();
    Atrapar(QStringLiteral("CargarVectorPaises"), [] {
        mdlInterfase::Recordset rs =
            mdlInterfase::EjecutarConsulta(QStringLiteral("SELECT Pas_Nombre FROM Paises ORDER BY Pas_Id"));
        mdlInterfase::RecordsetAVector(rs, 0, vecNombresPaises);
        // Countries count from 0, so 50 rows make 49 the last one. A query that throws leaves the
        // catalogue's value untouched.
        Catalogo::EstablecerUltimoPais(static_cast<int>(vecNombresPaises.size()) - 1);
    });
}

void CargarVectorContinentes()
{
    CargarNombresSeis(QStringLiteral("CargarVectorContinentes"),
                      QStringLiteral("SELECT Con_Nombre FROM Continentes ORDER BY Con_Id"), vecNombresContinentes);
}

QString NombreColor(int color)
{
    return color >= 0 && color < vecNombresColores.size() ? vecNombresColores[color] : QString();
}

QString NombrePais(int pais)
{
    return pais >= 0 && pais < vecNombresPaises.size() ? vecNombresPaises[pais] : QString();
}

} // namespace mdlServidor
