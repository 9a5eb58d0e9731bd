/*
 * Wraps one named Qt connection to an SQLite file and turns failures to open it or to run a
 * statement into ErrorDatos. Ejecutar, Valor and Columna all go through Correr, which prepares,
 * binds and runs one statement. EjecutarGuion cuts a script into statements and runs them one by
 * one through Ejecutar. After Cerrar the object has no connection name left, so no further
 * statement may be run on it.
 */
#include "Sql.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace zorvgen {

Conexion::Conexion(const QString& archivo) : archivo_(archivo)
{
    // Qt keeps connections in a registry by name, so the counter gives each object a name of its
    // own and two can be open at once.
    static int contador = 0;
    nombre_ = QStringLiteral("zorvgen%1").arg(++contador);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre_);
    db.setDatabaseName(archivo);
    if (!db.open())
        throw ErrorDatos(QStringLiteral("cannot open %1: %2").arg(archivo, db.lastError().text()));
}

Conexion::~Conexion()
{
    Cerrar();
}

void Conexion::Cerrar()
{
    // An empty name marks a closed connection, which lets the destructor run after an explicit
    // Cerrar.
    if (nombre_.isEmpty())
        return;
    // The handle is a temporary that is gone by the next line, as removeDatabase expects no handle
    // still in use. The false keeps Qt from opening the connection again.
    QSqlDatabase::database(nombre_, false).close();
    QSqlDatabase::removeDatabase(nombre_);
    nombre_.clear();
}

QSqlQuery Conexion::Correr(const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(QSqlDatabase::database(nombre_, false));
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    // A failed prepare skips exec, so lastError still describes the step that failed.
    ok = ok && q.exec();
    if (!ok)
        throw ErrorDatos(QStringLiteral("%1: %2 in: %3").arg(archivo_, q.lastError().text(), sql.simplified()));
    return q;
}

void Conexion::Ejecutar(const QString& sql, const QVariantList& valores)
{
    Correr(sql, valores);
}

QVariant Conexion::Valor(const QString& sql, const QVariantList& valores)
{
    QSqlQuery q = Correr(sql, valores);
    return q.next() ? q.value(0) : QVariant();
}

QVariantList Conexion::Columna(const QString& sql, const QVariantList& valores)
{
    QSqlQuery q = Correr(sql, valores);
    QVariantList columna;
    while (q.next())
        columna.append(q.value(0));
    return columna;
}

void Conexion::EjecutarGuion(const QString& guion)
{
    // Comments go first because a semicolon inside one would cut a statement in two. The text is
    // cut without regard to quotes, so string literals in a script must hold neither "--" nor a
    // semicolon.
    static const QRegularExpression comentario(QStringLiteral("--[^\n]*"));
    static const QRegularExpression abreCuerpo(QStringLiteral("\\bBEGIN\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression cierraCuerpo(QStringLiteral("\\bEND\\s*;$"), QRegularExpression::CaseInsensitiveOption);
    QString sentencia;
    for (const QString& pedazo : QString(guion).remove(comentario).split(u';')) {
        sentencia += pedazo + u';';
        const QString completa = sentencia.trimmed();
        if (completa == QStringLiteral(";")) {
            sentencia.clear();
            continue;
        }
        // "CREATE TRIGGER t ... BEGIN DELETE FROM a; END;" is cut after "a". The first piece has
        // BEGIN but does not close with END, so it waits; the next piece completes it and the
        // whole runs as one statement.
        if (completa.contains(abreCuerpo) && !completa.contains(cierraCuerpo))
            continue;
        Ejecutar(completa);
        sentencia.clear();
    }
}

} // namespace zorvgen
