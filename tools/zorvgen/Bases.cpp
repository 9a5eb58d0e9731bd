/*
 * Fills three SQLite files from a world and the data derived from it. EscribirBases names each
 * output, its schema files and a callback that calls the row writers that output needs.
 * EscribirBase does the common work: it builds a temporary file, runs the schemas, calls the
 * callback inside one transaction, checks the result and moves it into place. Any failure it
 * detects is thrown as ErrorDatos, and up to the final move the earlier file at the destination
 * stays as it was.
 */
#include "Bases.h"

#include "Sql.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <functional>

namespace zorvgen {
namespace {

QString LeerEsquema(const QString& carpetaDatos, const QString& nombre)
{
    QFile archivo(QDir(carpetaDatos).filePath(QStringLiteral("esquema/") + nombre));
    if (!archivo.open(QIODevice::ReadOnly))
        throw ErrorDatos(QStringLiteral("cannot read esquema/%1").arg(nombre));
    return QString::fromUtf8(archivo.readAll());
}

// An absent value becomes a null variant that still has the integer type, so it stays distinct
// from a real 0.
QVariant Nulo(const std::optional<int>& v)
{
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Int));
}

// The countries with the placeholder row 0, and both directions of every border.
void EscribirMapa(Conexion& db, const Mundo& m, const Derivado& d)
{
    db.Ejecutar(QStringLiteral("INSERT INTO Paises (Pas_Id, Pas_Nombre, Con_Id) VALUES (0, '', 0)"));
    for (const Territorio& t : m.territorios)
        db.Ejecutar(QStringLiteral("INSERT INTO Paises (Pas_Id, Pas_Nombre, Con_Id) VALUES (?, ?, ?)"), {t.id, t.nombre, t.continente});
    // Derived borders hold each pair once, smaller id first, so adding the reverse of each cannot
    // produce a duplicate row.
    std::vector<std::pair<int, int>> dirigidas;
    for (const auto& [a, b] : d.fronteras) {
        dirigidas.emplace_back(a, b);
        dirigidas.emplace_back(b, a);
    }
    // Groups the rows by origin country: borders 1-2 and 1-3 expand to 1-2, 2-1, 1-3, 3-1 and are
    // inserted as 1-2, 1-3, 2-1, 3-1.
    std::sort(dirigidas.begin(), dirigidas.end());
    for (const auto& [desde, hasta] : dirigidas)
        db.Ejecutar(QStringLiteral("INSERT INTO Limites (Pas_Id_Desde, Pas_Id_Hasta) VALUES (?, ?)"), {desde, hasta});
}

// Called after EscribirMapa on the same connection, since the cards repeat the country ids written
// there.
void EscribirFijosServidor(Conexion& db, const Mundo& m)
{
    for (const Nombrado& c : m.continentes)
        db.Ejecutar(QStringLiteral("INSERT INTO Continentes (Con_Id, Con_Nombre) VALUES (?, ?)"), {c.id, c.nombre});
    for (const Color& c : m.colores)
        db.Ejecutar(QStringLiteral("INSERT INTO Colores (Col_Id, Col_Nombre) VALUES (?, ?)"), {c.id, c.nombre});
    // One card per country, numbered as its country.
    for (const Territorio& t : m.territorios)
        db.Ejecutar(QStringLiteral("INSERT INTO Tarjetas (Tar_Id, Pas_Id, Fig_Id) VALUES (?, ?, ?)"), {t.id, t.id, t.figura});
    for (const Nombrado& mi : m.misiones)
        db.Ejecutar(QStringLiteral("INSERT INTO Misiones (Mis_Id, Mis_Desc) VALUES (?, ?)"), {mi.id, mi.nombre});
    for (const Objetivo& o : m.objetivos) {
        // A row that destroys a colour has only the colour set; its continent, count and bordering
        // flag go in as nulls.
        db.Ejecutar(QStringLiteral("INSERT INTO Misiones_Objetivos (Mob_Id, Mis_Id, Con_Id, Col_Id, Mob_Cant_Paises, Mob_Limitrofes) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {o.id, o.mision, Nulo(o.continente), Nulo(o.color), Nulo(o.cantidad),
                     o.limitrofes ? QVariant(*o.limitrofes) : QVariant(QMetaType(QMetaType::QString))});
    }
    // Works on a copy because the world is const. The checks refuse missing and repeated options
    // but not unordered ones, so the sort fixes the row order here.
    std::vector<Opcion> opciones = m.opciones;
    std::sort(opciones.begin(), opciones.end(), [](const Opcion& a, const Opcion& b) { return a.id < b.id; });
    for (const Opcion& o : opciones)
        db.Ejecutar(QStringLiteral("INSERT INTO Opciones (Par_Id, Opc_Id, Opc_Valor, Opc_Desc) VALUES (0, ?, ?, ?)"),
                    {o.id, o.valor, o.descripcion});
}

// The continents and the colours with their paint, for the boards of the client
// and the computer player.
void EscribirPaleta(Conexion& db, const Mundo& m)
{
    for (const Nombrado& c : m.continentes)
        db.Ejecutar(QStringLiteral("INSERT INTO Continentes (Con_Id, Con_Nombre) VALUES (?, ?)"), {c.id, c.nombre});
    for (const Color& c : m.colores)
        db.Ejecutar(QStringLiteral("INSERT INTO Colores (Col_Id, Col_Nombre, Col_Ficha, Col_Texto) VALUES (?, ?, ?, ?)"),
                    {c.id, c.nombre, c.ficha, c.texto});
}

// The hit grid reaches one column and one row past the map: they repeat the last ones.
void EscribirGrilla(Conexion& db, const Mundo& m, const Derivado& d)
{
    for (int x = 0; x <= kColumnas; ++x) {
        for (int y = 0; y <= kFilas; ++y) {
            // At x = kColumnas the clamp reads column kColumnas - 1, so the extra edge never
            // indexes outside the cells; y works the same way.
            const int pais = d.Celda(std::min(x, kColumnas - 1), std::min(y, kFilas - 1));
            // Sea cells are 0 and get no row, so a position absent from Mapa belongs to no
            // country.
            if (pais != 0)
                db.Ejecutar(QStringLiteral("INSERT INTO Mapa (Map_X, Map_Y, Pas_Id) VALUES (?, ?, ?)"), {x, y, pais});
        }
    }
    for (const Territorio& t : m.territorios)
        db.Ejecutar(QStringLiteral("INSERT INTO Fichas (Pas_Id, Fic_Columna, Fic_Fila) VALUES (?, ?, ?)"),
                    {t.id, t.fichaColumna, t.fichaFila});
}

// Same sources, same bytes: no dates, a fixed page size, compacted at the end.
void EscribirBase(const QString& destino, const QStringList& esquemas, const QString& carpetaDatos,
                  const std::function<void(Conexion&)>& llenar)
{
    const QString temporal = destino + QStringLiteral(".tmp");
    // A run that failed may have left its temporary file, whose tables would clash with the
    // schema.
    QFile::remove(temporal);
    {
        // The connection lives only inside this block, so it is gone before the file is renamed.
        Conexion db(temporal);
        // SQLite applies a page size to a database that is still empty, so this must come before
        // the schemas.
        db.Ejecutar(QStringLiteral("PRAGMA page_size = 4096"));
        db.Ejecutar(QStringLiteral("PRAGMA journal_mode = DELETE"));
        // SQLite ignores this setting inside a transaction, so it has to precede BEGIN.
        db.Ejecutar(QStringLiteral("PRAGMA foreign_keys = ON"));
        for (const QString& esquema : esquemas)
            db.EjecutarGuion(LeerEsquema(carpetaDatos, esquema));
        db.Ejecutar(QStringLiteral("BEGIN"));
        llenar(db);
        db.Ejecutar(QStringLiteral("COMMIT"));
        // The check yields one row per broken reference. It runs after COMMIT, but a failure still
        // touches only the temporary file.
        if (db.Valor(QStringLiteral("SELECT COUNT(*) FROM pragma_foreign_key_check")).toInt() != 0)
            throw ErrorDatos(QStringLiteral("%1: a row refers to a row that does not exist").arg(destino));
        if (db.Valor(QStringLiteral("PRAGMA integrity_check")).toString() != QStringLiteral("ok"))
            throw ErrorDatos(QStringLiteral("%1 failed its integrity check").arg(destino));
        // SQLite refuses VACUUM inside a transaction, hence its place after COMMIT.
        db.Ejecutar(QStringLiteral("VACUUM"));
    }
    // QFile::rename does not replace an existing file, so the earlier one must go first.
    QFile::remove(destino);
    if (!QFile::rename(temporal, destino))
        throw ErrorDatos(QStringLiteral("cannot write %1").arg(destino));
}

} // namespace

void EscribirBases(const Mundo& mundo, const Derivado& derivado, const QString& carpetaDatos, const QString& carpetaSalida)
{
    if (!QDir().mkpath(carpetaSalida))
        throw ErrorDatos(QStringLiteral("cannot create %1").arg(carpetaSalida));
    const QDir salida(carpetaSalida);
    // The server's tables all come from a single schema file; the other two outputs start from the
    // shared mapa.sql.
    EscribirBase(salida.filePath(QStringLiteral("Servidor.zorv")), {QStringLiteral("servidor.sql")}, carpetaDatos, [&](Conexion& db) {
        EscribirMapa(db, mundo, derivado);
        EscribirFijosServidor(db, mundo);
    });
    EscribirBase(salida.filePath(QStringLiteral("Cliente.zorv")), {QStringLiteral("mapa.sql"), QStringLiteral("cliente.sql")},
                 carpetaDatos, [&](Conexion& db) {
                     EscribirMapa(db, mundo, derivado);
                     EscribirPaleta(db, mundo);
                     EscribirGrilla(db, mundo, derivado);
                 });
    // Same map and palette as the client's, but without the hit grid and the token cells.
    EscribirBase(salida.filePath(QStringLiteral("Virtual.zorv")), {QStringLiteral("mapa.sql")}, carpetaDatos,
                 [&](Conexion& db) {
                     EscribirMapa(db, mundo, derivado);
                     EscribirPaleta(db, mundo);
                 });
}

} // namespace zorvgen
