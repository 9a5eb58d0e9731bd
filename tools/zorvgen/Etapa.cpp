/*
 * Decides whether a staged server database may be replaced by the pristine one, and replaces it
 * when it may. When a staged file exists, EtaparServidor opens it as main, attaches the pristine
 * file as pristina and runs the queries across both on that one connection. Player data is looked
 * for first and ends the work, then a full comparison spares a needless copy. The attach has to
 * come before either test, because both name the pristina schema.
 */
#include "Etapa.h"

#include "Sql.h"

#include <filesystem>

namespace zorvgen {
namespace {

const char* const kTablasDePartidas[] = {"Partidas", "Jugadores", "Tropas", "Tropas_Disponibles", "Jugadores_Tarjetas"};

bool TieneTabla(Conexion& db, const QString& esquema, const QString& tabla)
{
    // A schema name cannot be a bound value, so it goes into the SQL text, while the table name is
    // bound.
    return db.Valor(QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_master WHERE type = 'table' AND name = ?").arg(esquema), {tabla})
               .toInt() > 0;
}

// Rows in one and not in the other, both ways.
bool Difieren(Conexion& db, const QString& consultaA, const QString& consultaB)
{
    // EXCEPT works on distinct rows and treats two nulls as equal. Both directions are needed:
    // with rows {1, 2} against {1, 2, 3} the first difference is empty and the second holds 3.
    return db.Valor(QStringLiteral("SELECT EXISTS (%1 EXCEPT %2) OR EXISTS (%2 EXCEPT %1)").arg(consultaA, consultaB)).toBool();
}

// What the players made: a game, or a default option the administrator changed.
QString DatosDeJugadores(Conexion& db)
{
    for (const char* tabla : kTablasDePartidas) {
        // Conexion raises on a failed statement, so a table that is absent must be skipped before
        // its rows are counted.
        if (TieneTabla(db, QStringLiteral("main"), QString::fromLatin1(tabla))
            && db.Valor(QStringLiteral("SELECT COUNT(*) FROM main.%1").arg(QString::fromLatin1(tabla))).toInt() > 0)
            return QStringLiteral("it holds games");
    }
    if (TieneTabla(db, QStringLiteral("main"), QStringLiteral("Opciones"))) {
        // Rows with Par_Id 0 are the defaults; a row with another Par_Id counts as a game even
        // when the tables above are empty.
        if (db.Valor(QStringLiteral("SELECT COUNT(*) FROM main.Opciones WHERE Par_Id <> 0")).toInt() > 0)
            return QStringLiteral("it holds games");
        if (Difieren(db, QStringLiteral("SELECT Opc_Id, Opc_Valor FROM main.Opciones WHERE Par_Id = 0"),
                     QStringLiteral("SELECT Opc_Id, Opc_Valor FROM pristina.Opciones WHERE Par_Id = 0")))
            return QStringLiteral("its default options were changed");
    }
    return QString();
}

bool IgualAPristina(Conexion& db)
{
    // The schemas are compared first because the row comparison below needs the same tables, with
    // the same columns, on both sides.
    const QString esquema = QStringLiteral("SELECT type, name, tbl_name, sql FROM %1.sqlite_master");
    if (Difieren(db, esquema.arg(QStringLiteral("main")), esquema.arg(QStringLiteral("pristina"))))
        return false;
    const QVariantList tablas = db.Columna(QStringLiteral("SELECT name FROM pristina.sqlite_master WHERE type = 'table' ORDER BY name"));
    for (const QVariant& tabla : tablas) {
        const QString filas = QStringLiteral("SELECT * FROM %1.") + tabla.toString();
        if (Difieren(db, filas.arg(QStringLiteral("main")), filas.arg(QStringLiteral("pristina"))))
            return false;
    }
    return true;
}

} // namespace

ResultadoEtapa EtaparServidor(const QString& pristina, const QString& etapada, QString& motivo)
{
    namespace fs = std::filesystem;
    const fs::path destino = etapada.toStdString();
    if (fs::exists(destino)) {
        // The connection lives only in this block, so it is closed before the file is replaced
        // below.
        Conexion db(etapada);
        db.Ejecutar(QStringLiteral("ATTACH DATABASE ? AS pristina"), {pristina});
        motivo = DatosDeJugadores(db);
        if (!motivo.isEmpty())
            return ResultadoEtapa::Conservada;
        if (IgualAPristina(db))
            return ResultadoEtapa::AlDia;
    }
    // The old file may leave a write-ahead log behind, which must not meet the new one.
    const fs::path temporal = destino.string() + ".tmp";
    // The copy goes to a temporary name in the same folder, so a copy that fails partway leaves
    // the staged file untouched. A leftover temporary file is overwritten.
    fs::copy_file(pristina.toStdString(), temporal, fs::copy_options::overwrite_existing);
    for (const char* resto : {"-wal", "-shm"})
        fs::remove(destino.string() + resto);
    fs::rename(temporal, destino);
    return ResultadoEtapa::Copiada;
}

} // namespace zorvgen
