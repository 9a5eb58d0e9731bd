/*
 * Builds the small SQLite map the tests run on, then loads it the way the player does. CrearMapa
 * writes the file and closes it, and AbrirMapa reopens it read only through mdlInterfase before
 * mdlVP loads it, so the writing must be finished first. Conexiones is independent of the map and
 * only assembles a #105 message.
 */
#include "JugadorPrueba.h"

#include "BaseDatos.h"
#include "Tablero.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace prueba {

void CrearMapa(const QString& carpeta, Mapa mapa)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mapa_prueba"));
        db.setDatabaseName(QDir(carpeta).filePath(QStringLiteral("Virtual.zorv")));
        db.open();
        db.transaction();
        QSqlQuery q(db);
        q.exec(QStringLiteral("CREATE TABLE Paises (Pas_Id INTEGER PRIMARY KEY, Pas_Nombre TEXT NOT NULL, Con_Id INTEGER NOT NULL)"));
        q.exec(QStringLiteral("CREATE TABLE Limites (Pas_Id_Desde INTEGER NOT NULL, Pas_Id_Hasta INTEGER NOT NULL)"));
        if (mapa != Mapa::SinPaises) {
            // Index 0 is a row too: country 0 in continent 0, beside the eight real ones.
            const int continentes[CantidadPaises + 1] = {0, 1, 1, 2, 2, 3, 4, 5, 6};
            for (int i = 0; i <= CantidadPaises; ++i)
                q.exec(QStringLiteral("INSERT INTO Paises VALUES (%1, '%2', %3)")
                           .arg(i)
                           .arg(mapa == Mapa::PaisSinNombre && i == 5 ? QString() : QStringLiteral("P%1").arg(i))
                           .arg(continentes[i]));
            const int limites[][2] = {{1, 2}, {1, 8}, {2, 3}, {2, 4}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}};
            // Each border becomes two rows, 18 in all; FronteraDeUnSentido drops only 6 to 5,
            // leaving 5 to 6 without its return.
            QList<std::pair<int, int>> filas;
            for (const auto& l : limites) {
                filas.append({l[0], l[1]});
                filas.append({l[1], l[0]});
            }
            std::sort(filas.begin(), filas.end());
            if (mapa == Mapa::FronteraDeUnSentido)
                filas.removeOne({6, 5});
            for (const auto& [desde, hasta] : filas)
                q.exec(QStringLiteral("INSERT INTO Limites VALUES (%1, %2)").arg(desde).arg(hasta));
        }
        db.commit();
        db.close();
    }
    // Runs after the inner block has destroyed db and q, because Qt requires that no handle still
    // uses a connection being removed.
    QSqlDatabase::removeDatabase(QStringLiteral("mapa_prueba"));
}

bool AbrirMapa(const QString& carpeta)
{
    CrearMapa(carpeta);
    if (!mdlInterfase::conectarBaseDatos(QStringLiteral("Virtual.zorv"), mdlInterfase::ModoBaseDatos::SoloLectura, carpeta))
        return false;
    return mdlVP::CargarMapa().isEmpty() && mdlVP::UltimoPais() == CantidadPaises;
}

QString Conexiones(const QStringList& apodos, const QList<int>& estados, int partida)
{
    // Short lists are padded by value(): {"@Adm"}, {1}, 1 gives #105|@Adm||||||1|0|0|0|0|0|1|.
    QString m = QStringLiteral("#105|");
    for (int c = 0; c < 6; ++c)
        m += apodos.value(c) + u'|';
    for (int c = 0; c < 6; ++c)
        m += QString::number(estados.value(c)) + u'|';
    return m + QString::number(partida) + u'|';
}

} // namespace prueba
