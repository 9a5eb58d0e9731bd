/*
 * Reads the board from the database into a DatosMapa and the grid: countries, continents, map
 * cells, counters, borders and player colours. The countries are loaded first because every later
 * table is checked against them. Any bad value throws an ErrorEjecucion, and the caller's grid is
 * replaced only once everything has been read, so a failed load leaves it as it was.
 */
#include "BaseMapa.h"

#include "BaseDatos.h"
#include "Errores.h"
#include "Reglas.h"

namespace {

using mdlInterfase::ErrorEjecucion;

// Marked noreturn so that the checks below can call it and go on as if the value were good.
[[noreturn]] void Falla(long numero, const QString& descripcion)
{
    throw ErrorEjecucion(numero, descripcion, QStringLiteral("Cliente.zorv"));
}

// "#RRGGBB" as the 0x00BBGGRR value the colour tables hold.
std::uint32_t ColorBGR(const mdlInterfase::Recordset& rs, const char* columna)
{
    const QString texto = rs.Valor(QString::fromLatin1(columna)).toString();
    bool ok = texto.size() == 7 && texto.startsWith(u'#');
    const std::uint32_t rgb = ok ? texto.mid(1).toUInt(&ok, 16) : 0;
    if (!ok)
        Falla(mdlInterfase::ErrTiposNoCoinciden, QStringLiteral("Color no válido: ") + texto);
    // Swaps the red and blue bytes: "#FF8000" is read as 0xFF8000 and returned as 0x0080FF.
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

int Entero(const mdlInterfase::Recordset& rs, const char* columna)
{
    const QVariant v = rs.Valor(QString::fromLatin1(columna));
    bool ok = false;
    const int n = v.toInt(&ok);
    // Null is tested apart from the conversion, because a null value can convert to 0 without an
    // error.
    if (v.isNull() || !ok)
        Falla(mdlInterfase::ErrTiposNoCoinciden, QStringLiteral("No coinciden los tipos (") + QString::fromLatin1(columna) + u')');
    return n;
}

} // namespace

DatosMapa LeerBaseMapa(Rejilla& rejilla, int maximoPaises)
{
    using mdlInterfase::EjecutarConsulta;
    DatosMapa d;
    mdlInterfase::Recordset paises = EjecutarConsulta(QStringLiteral("SELECT Pas_Id, Pas_Nombre FROM Paises"));
    const int filas = paises.RecordCount();
    // The grid keeps the country of a cell in one byte, so no id above 255 could be stored.
    if (filas > 255)
        Falla(mdlInterfase::ErrDesbordamiento, QStringLiteral("Desbordamiento"));
    // One entry more than the rows, so that ids index the lists directly and entry 0 is spare.
    d.nombres.assign(static_cast<size_t>(filas) + 1, QString());
    d.continentes.assign(d.nombres.size(), 0);
    // The negative cell marks a country whose counter has not been read; the check after the
    // Fichas query looks for it.
    d.celdasFicha.assign(d.nombres.size(), QPoint(-1, -1));
    for (; !paises.Eof(); paises.MoveNext()) {
        const int id = Entero(paises, "Pas_Id");
        // A row with id 0 or less is no country of the board, though it still counts in filas.
        if (id <= 0)
            continue;
        if (id > filas || id > maximoPaises)
            Falla(mdlInterfase::ErrSubindice, QStringLiteral("El país %1 no tiene lugar en el tablero").arg(id));
        const QVariant nombre = paises.Valor(QStringLiteral("Pas_Nombre"));
        if (nombre.isNull())
            Falla(mdlInterfase::ErrUsoNull, QStringLiteral("Uso no válido de Null"));
        d.nombres[static_cast<size_t>(id)] = nombre.toString();
        // This is the highest id, not the number of countries. Ids may have gaps, and a gap keeps
        // an empty name.
        d.ultimoPais = std::max(d.ultimoPais, id);
    }
    // Turns an id from another table into an index, or throws if no country has it. An empty name
    // counts as no country, so this works only after the names are loaded.
    auto pais = [&](int id) {
        if (id < 1 || id >= static_cast<int>(d.nombres.size()) || d.nombres[static_cast<size_t>(id)].isEmpty())
            Falla(mdlInterfase::ErrSubindice, QStringLiteral("El país %1 no existe").arg(id));
        return static_cast<size_t>(id);
    };

    mdlInterfase::Recordset continentes = EjecutarConsulta(QStringLiteral("SELECT Pas_Id, Con_Id FROM Paises WHERE Pas_Id > 0"));
    for (; !continentes.Eof(); continentes.MoveNext())
        d.continentes[pais(Entero(continentes, "Pas_Id"))] = Entero(continentes, "Con_Id");

    // The cells go into an emptied copy, because a row further on may still throw.
    Rejilla nueva = rejilla;
    nueva.Vaciar();
    mdlInterfase::Recordset mapa = EjecutarConsulta(QStringLiteral("SELECT * FROM Mapa"));
    for (; !mapa.Eof(); mapa.MoveNext()) {
        const int x = Entero(mapa, "Map_X");
        const int y = Entero(mapa, "Map_Y");
        const int id = Entero(mapa, "Pas_Id");
        // Checked before the cast to a byte, which would turn 256 into 0, a cell of no country.
        if (id < 0 || id > 255)
            Falla(mdlInterfase::ErrDesbordamiento, QStringLiteral("Desbordamiento"));
        // The picture is painted from the grid: a cell of no country would show nothing.
        if (id != 0)
            pais(id);
        nueva.matMapa(x, y) = static_cast<std::uint8_t>(id);
    }

    mdlInterfase::Recordset fichas = EjecutarConsulta(QStringLiteral("SELECT Pas_Id, Fic_Columna, Fic_Fila FROM Fichas"));
    for (; !fichas.Eof(); fichas.MoveNext())
        d.celdasFicha[pais(Entero(fichas, "Pas_Id"))] = QPoint(Entero(fichas, "Fic_Columna"), Entero(fichas, "Fic_Fila"));
    // Gaps in the ids are skipped by their empty name; a named country must have received its cell
    // above.
    for (int id = 1; id <= d.ultimoPais; ++id)
        if (!d.nombres[static_cast<size_t>(id)].isEmpty() && d.celdasFicha[static_cast<size_t>(id)].x() < 0)
            Falla(mdlInterfase::ErrSubindice, QStringLiteral("El país %1 no tiene ficha").arg(id));

    mdlInterfase::Recordset limites = EjecutarConsulta(QStringLiteral("SELECT Pas_Id_Desde, Pas_Id_Hasta FROM Limites"));
    for (; !limites.Eof(); limites.MoveNext())
        d.limites.emplace_back(static_cast<int>(pais(Entero(limites, "Pas_Id_Desde"))),
                               static_cast<int>(pais(Entero(limites, "Pas_Id_Hasta"))));
    mdlInterfase::Recordset colores =
        EjecutarConsulta(QStringLiteral("SELECT Col_Id, Col_Ficha, Col_Texto FROM Colores WHERE Col_Id BETWEEN 1 AND 6"));
    // The query lets through only ids 1 to 6, which keeps the index in range. The count of rows
    // then shows whether a colour is absent.
    int pintados = 0;
    for (; !colores.Eof(); colores.MoveNext(), ++pintados) {
        const auto c = static_cast<size_t>(Entero(colores, "Col_Id"));
        d.coloresFicha[c] = ColorBGR(colores, "Col_Ficha");
        d.coloresTexto[c] = ColorBGR(colores, "Col_Texto");
    }
    if (pintados != Reglas::CantidadColores)
        Falla(mdlInterfase::ErrSubindice, QStringLiteral("Faltan colores de jugador"));
    // The last step, reached only when no check has thrown.
    rejilla = nueva;
    return d;
}
