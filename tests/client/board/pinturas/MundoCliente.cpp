/*
 * Reads a map database into memory through a read-only SQLite connection named after its path. The
 * countries are read first, because their highest number sizes both the continent table and the
 * token table; the hit grid and the borders are filled in between. If the file does not open, the
 * steps are skipped and the empty world is returned.
 */
#include "MundoCliente.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace prueba {

MundoCliente LeerMundo(const QString& ruta)
{
    const QString conexion = QStringLiteral("mundo-") + ruta;
    MundoCliente m;
    {
        // The database handle and the query live in this inner block so that both are gone before
        // removeDatabase, which Qt requires to be called with no open use of the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion);
        db.setDatabaseName(ruta);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT Pas_Id, Con_Id FROM Paises WHERE Pas_Id > 0"));
            while (q.next()) {
                const int id = q.value(0).toInt();
                // Rows may come in any order, so the table grows to the highest number seen:
                // country 50 makes 51 entries, with entry 0 for the sea.
                if (id >= static_cast<int>(m.mundo.continentes.size()))
                    m.mundo.continentes.resize(id + 1, 0);
                m.mundo.continentes[id] = q.value(1).toInt();
            }
            // The hit grid is 101 x 51: the last column and row repeat the ones before.
            m.mundo.columnas = 101;
            m.mundo.filas = 51;
            m.mundo.paises.assign(size_t(m.mundo.columnas) * m.mundo.filas, 0);
            q.exec(QStringLiteral("SELECT Map_X, Map_Y, Pas_Id FROM Mapa"));
            while (q.next())
                m.mundo.paises[size_t(q.value(1).toInt()) * m.mundo.columnas + q.value(0).toInt()] = q.value(2).toInt();
            q.exec(QStringLiteral("SELECT Pas_Id_Desde, Pas_Id_Hasta FROM Limites"));
            while (q.next())
                m.mundo.limites.push_back({q.value(0).toInt(), q.value(1).toInt()});
            m.fichas.assign(m.mundo.continentes.size(), QPoint());
            q.exec(QStringLiteral("SELECT Pas_Id, Fic_Columna, Fic_Fila FROM Fichas"));
            while (q.next())
                if (q.value(0).toInt() < static_cast<int>(m.fichas.size()))
                    m.fichas[q.value(0).toInt()] = {q.value(1).toInt(), q.value(2).toInt()};
        }
    }
    QSqlDatabase::removeDatabase(conexion);
    return m;
}

} // namespace prueba
