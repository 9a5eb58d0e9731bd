/*
 * Opens one SQLite file read only under a connection name built from the file name, and turns
 * query results into plain lists of values. Valor and Limites both go through Filas, which reports
 * failing SQL as a test failure and then gives no rows.
 */
#include "BaseLectura.h"

#include "Soporte.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace datos {

BaseLectura::BaseLectura(const QString& archivo) : conexion_(QStringLiteral("lectura-") + archivo)
{
    // addDatabase replaces a connection of the same name, so two objects for the same file must
    // not live at once.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion_);
    db.setDatabaseName(QDir(soporte::CarpetaDatos()).filePath(archivo));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open())
        ADD_FAILURE() << "cannot open " << archivo.toStdString() << ": " << db.lastError().text().toStdString();
}

BaseLectura::~BaseLectura()
{
    // The temporary handle dies with this statement; Qt wants no handle in use when the name is
    // removed.
    QSqlDatabase::database(conexion_, false).close();
    QSqlDatabase::removeDatabase(conexion_);
}

std::vector<QVariantList> BaseLectura::Filas(const QString& sql) const
{
    QSqlQuery q(QSqlDatabase::database(conexion_, false));
    std::vector<QVariantList> filas;
    if (!q.exec(sql)) {
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return filas;
    }
    while (q.next()) {
        QVariantList fila;
        for (int i = 0; i < q.record().count(); ++i)
            fila.append(q.value(i));
        filas.push_back(fila);
    }
    return filas;
}

QVariant BaseLectura::Valor(const QString& sql) const
{
    // Without rows the result is an invalid QVariant: isNull is true and toInt gives 0.
    const auto filas = Filas(sql);
    return filas.empty() ? QVariant() : filas.front().value(0);
}

std::set<Frontera> BaseLectura::Limites() const
{
    std::set<Frontera> limites;
    for (const QVariantList& f : Filas(QStringLiteral("SELECT Pas_Id_Desde, Pas_Id_Hasta FROM Limites")))
        limites.emplace(f[0].toInt(), f[1].toInt());
    return limites;
}

} // namespace datos
