/*
 * Rejects a world that breaks the rules of the board or the game, and derives from an accepted one
 * the country of each grid cell and the list of borders. Validar runs the checks in a fixed order
 * because later ones rely on earlier ones: looking up a country by id needs the numbering, the
 * regions and borders need the decoded cells, and the connection and mission checks need the
 * borders. The first broken rule throws ErrorDatos, so the caller gets either a complete Derivado
 * or an exception.
 */
#include "Comprobaciones.h"

#include "Grafo.h"
#include "Reglas.h"
#include "Validacion.h"

#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <set>

namespace zorvgen {
namespace {

// Taken from Reglas rather than written again, so a change of the rule there also reaches these
// checks.
constexpr int kContinenteContado = Reglas::ContinenteLimitrofesContado;
constexpr int kContinenteExcluido = Reglas::ContinenteLimitrofesExcluido;
constexpr int kMinimoLimitrofes = Reglas::MinimoLimitrofes;
constexpr int kMaximoLimitrofes = Reglas::MaximoLimitrofes;  // above this the bordering objective accepts no chain
constexpr int kMinimoCartas = 30;      // six hands of five
// Limits a single option only; combinations need their own test. 999 minutes would be 59940
// seconds, beyond the 32767 a turn may last.
constexpr int kTopeCantidad = 999;     // the options dialog takes three digits

// Texts travel in messages and log lines: no framing or quoting characters.
void ComprobarTexto(const QString& texto, const QString& que, int largoMaximo)
{
    if (texto.isEmpty())
        throw ErrorDatos(QStringLiteral("%1 is empty").arg(que));
    // A text made only of blanks is caught here as well, since trimming empties it while the
    // original is not empty.
    if (texto.trimmed() != texto)
        throw ErrorDatos(QStringLiteral("%1 '%2' has blanks at its ends").arg(que, texto));
    // The size counts UTF-16 units, so a character outside the basic plane takes two.
    if (texto.size() > largoMaximo)
        throw ErrorDatos(QStringLiteral("%1 '%2' is longer than %3 characters").arg(que, texto).arg(largoMaximo));
    for (const QChar c : texto) {
        // The control category also covers tabs and line breaks inside the text.
        if (mdlInterfase::EsCaracterReservado(c) || c.category() == QChar::Other_Control)
            throw ErrorDatos(QStringLiteral("%1 '%2' contains the forbidden character '%3'").arg(que, texto, c));
    }
}

// The ids must be exactly 1..n in order (or 0..n when the table starts at 0).
template <typename T>
void ComprobarNumeracion(const std::vector<T>& filas, int primero, const QString& que)
{
    // Starting at 1, the row at index 2 must have id 3. A gap, a repeat or a swapped pair all fail
    // the same comparison, and passing lets later code find a row at a fixed offset from its id.
    // An empty table passes, so the callers check the size themselves.
    for (size_t i = 0; i < filas.size(); ++i) {
        if (filas[i].id != primero + static_cast<int>(i))
            throw ErrorDatos(QStringLiteral("%1 must be numbered from %2 without gaps: found %3 where %4 belongs")
                                 .arg(que).arg(primero).arg(filas[i].id).arg(primero + static_cast<int>(i)));
    }
}

// Reads the country at index id - 1 without a range check, so call it only once the numbering is
// verified and with an id that exists.
QString NombrePais(const Mundo& m, int id)
{
    return QStringLiteral("country %1 '%2'").arg(id).arg(m.territorios[static_cast<size_t>(id - 1)].nombre);
}

// Serves both the continents and the colours; the element type must be usable as a Nombrado. The
// fixed six matches the 1..6 ranges that the country and mission checks test against.
template <class T> void ComprobarNombrados(const std::vector<T>& filas, const QString& que)
{
    if (filas.size() != 6)
        throw ErrorDatos(QStringLiteral("there must be exactly six %1, found %2").arg(que).arg(filas.size()));
    ComprobarNumeracion(filas, 1, que);
    for (const Nombrado& f : filas)
        ComprobarTexto(f.nombre, QStringLiteral("the name of %1 %2").arg(que).arg(f.id), 40);
}

// The boards paint tokens from these values: "#" and six hexadecimal digits.
void ComprobarPaleta(const std::vector<Color>& colores)
{
    // Anchored at both ends and limited to capitals: #FFCC00 passes, #ffcc00 and #FC0 do not.
    static const QRegularExpression rgb(QStringLiteral("^#[0-9A-F]{6}$"));
    for (const Color& c : colores)
        for (const QString& valor : {c.ficha, c.texto})
            if (!rgb.match(valor).hasMatch())
                throw ErrorDatos(QStringLiteral("colour %1 has the paint '%2'; it must be #RRGGBB in capitals").arg(c.id).arg(valor));
}

void ComprobarTerritorios(const Mundo& m)
{
    // With exactly kPaises countries numbered from 1, a later test for 1..kPaises is enough to
    // prove that an id exists.
    if (m.territorios.size() != static_cast<size_t>(kPaises))
        throw ErrorDatos(QStringLiteral("the world has %1 countries; the board has places for exactly %2")
                             .arg(m.territorios.size()).arg(kPaises));
    // Must come before the loop, whose messages look countries up by their id.
    ComprobarNumeracion(m.territorios, 1, QStringLiteral("the countries"));
    std::map<QChar, int> caracteres;
    std::map<QString, int> nombres;
    for (const Territorio& t : m.territorios) {
        const QString que = QStringLiteral("the name of country %1").arg(t.id);
        ComprobarTexto(t.nombre, que, 20);
        // The sea is tested first, then the insertion itself detects a repeat. Unique characters
        // are what let LeerGrilla turn a cell back into one country.
        if (t.caracter == kMar || !caracteres.emplace(t.caracter, t.id).second)
            throw ErrorDatos(QStringLiteral("%1 uses the grid character '%2', which is the sea or another country's")
                                 .arg(NombrePais(m, t.id), t.caracter));
        // Case folding makes names that differ only in capitals count as equal. A failed insertion
        // keeps the first entry, so the message can name the country that took the name earlier.
        if (!nombres.emplace(t.nombre.toCaseFolded(), t.id).second)
            throw ErrorDatos(QStringLiteral("%1 has the same name as country %2").arg(NombrePais(m, t.id)).arg(nombres[t.nombre.toCaseFolded()]));
        if (t.continente < 1 || t.continente > 6)
            throw ErrorDatos(QStringLiteral("%1 lies on continent %2, which is not 1..6").arg(NombrePais(m, t.id)).arg(t.continente));
        if (t.figura < 1 || t.figura > 4)
            throw ErrorDatos(QStringLiteral("the card of %1 has figure %2, which is not 1..4").arg(NombrePais(m, t.id)).arg(t.figura));
    }
}

// Returns the cells row after row, so column c of row f is at f * kColumnas + c. ComprobarRegiones
// uses the same layout to go from an index back to a column and row.
std::vector<int> LeerGrilla(const Mundo& m)
{
    if (m.grilla.size() != kFilas)
        throw ErrorDatos(QStringLiteral("the grid has %1 rows, expected %2").arg(m.grilla.size()).arg(kFilas));
    std::map<QChar, int> pais;
    for (const Territorio& t : m.territorios)
        pais[t.caracter] = t.id;
    std::vector<int> celdas;
    for (int fila = 0; fila < kFilas; ++fila) {
        const QString& linea = m.grilla[fila];
        if (linea.size() != kColumnas)
            throw ErrorDatos(QStringLiteral("grid row %1 has %2 cells, expected %3").arg(fila).arg(linea.size()).arg(kColumnas));
        for (int columna = 0; columna < kColumnas; ++columna) {
            const QChar c = linea[columna];
            if (c == kMar) {
                // 0 can stand for the sea because country ids start at 1.
                celdas.push_back(0);
                continue;
            }
            // Uses find because operator[] would add the unknown character with id 0 and turn a
            // typing error into sea.
            const auto it = pais.find(c);
            if (it == pais.end())
                throw ErrorDatos(QStringLiteral("grid cell (%1,%2) holds '%3', which is no country's character").arg(columna).arg(fila).arg(c));
            celdas.push_back(it->second);
        }
    }
    return celdas;
}

// Cells of one country that touch side by side belong to one region.
void ComprobarRegiones(const Mundo& m, const Derivado& d)
{
    // Holds -1 for a cell not reached yet, otherwise the index of the cell its region was started
    // from.
    std::vector<int> region(d.celdas.size(), -1);
    std::map<int, int> regiones;
    for (int inicio = 0; inicio < static_cast<int>(d.celdas.size()); ++inicio) {
        const int pais = d.celdas[static_cast<size_t>(inicio)];
        if (pais == 0 || region[static_cast<size_t>(inicio)] >= 0)
            continue;
        // A country cell that no earlier fill reached starts a new region, so a country drawn in
        // two separate pieces ends with a count of 2.
        ++regiones[pais];
        std::vector<int> pendientes{inicio};
        // Cells are marked when they are put on the list, not when taken off, so none is added
        // twice.
        region[static_cast<size_t>(inicio)] = inicio;
        while (!pendientes.empty()) {
            const int celda = pendientes.back();
            pendientes.pop_back();
            // Splits the index back into its position: with rows of 10 cells, cell 23 would be
            // column 3 of row 2.
            const int columna = celda % kColumnas, fila = celda / kColumnas;
            // Only the four sides count; cells that meet at a corner do not join a region.
            const std::pair<int, int> lados[] = {{columna - 1, fila}, {columna + 1, fila}, {columna, fila - 1}, {columna, fila + 1}};
            for (const auto& [c, f] : lados) {
                // The column test matters as much as the row test: column -1 would otherwise
                // compute the index of the last cell of the row above.
                if (c < 0 || c >= kColumnas || f < 0 || f >= kFilas)
                    continue;
                const size_t vecina = static_cast<size_t>(f * kColumnas + c);
                if (d.celdas[vecina] == pais && region[vecina] < 0) {
                    region[vecina] = inicio;
                    pendientes.push_back(static_cast<int>(vecina));
                }
            }
        }
    }
    for (const Territorio& t : m.territorios) {
        // A country never met in the scan has no entry, and operator[] supplies 0 for it.
        if (regiones[t.id] == 0)
            throw ErrorDatos(QStringLiteral("%1 has no cells in the grid").arg(NombrePais(m, t.id)));
        if (regiones[t.id] > 1)
            throw ErrorDatos(QStringLiteral("%1 has %2 separate regions in the grid").arg(NombrePais(m, t.id)).arg(regiones[t.id]));
        // The range tests come first so that Celda is asked only about positions inside the grid.
        if (t.fichaColumna < 0 || t.fichaColumna >= kColumnas || t.fichaFila < 0 || t.fichaFila >= kFilas
            || d.Celda(t.fichaColumna, t.fichaFila) != t.id)
            throw ErrorDatos(QStringLiteral("the token cell (%1,%2) of %3 is not one of its cells")
                                 .arg(t.fichaColumna).arg(t.fichaFila).arg(NombrePais(m, t.id)));
    }
}

// Neighbouring cells of two countries make a border; the sea links add the rest.
std::set<std::pair<int, int>> DerivarFronteras(const Mundo& m, const Derivado& d)
{
    // Each border is stored once with the smaller id first, so meeting 7 beside 3 and later 3
    // beside 7 leaves the single pair 3-7.
    std::set<std::pair<int, int>> fronteras;
    const auto agregar = [&](int a, int b) {
        // Drops contact with the sea and between cells of the same country.
        if (a != 0 && b != 0 && a != b)
            fronteras.insert(std::minmax(a, b));
    };
    for (int fila = 0; fila < kFilas; ++fila) {
        for (int columna = 0; columna < kColumnas; ++columna) {
            // Looking only right and down visits each pair of touching cells once; looking left
            // and up would only repeat them.
            if (columna + 1 < kColumnas)
                agregar(d.Celda(columna, fila), d.Celda(columna + 1, fila));
            if (fila + 1 < kFilas)
                agregar(d.Celda(columna, fila), d.Celda(columna, fila + 1));
        }
    }
    // Links are gathered apart from the grid borders so that the two mistakes get different
    // messages: repeating a border of the grid, or listing a link twice.
    std::set<std::pair<int, int>> enlaces;
    for (const EnlaceMaritimo& e : m.enlaces) {
        const QString que = QStringLiteral("the sea link %1-%2").arg(e.desde).arg(e.hasta);
        if (e.desde < 1 || e.desde > kPaises || e.hasta < 1 || e.hasta > kPaises)
            throw ErrorDatos(QStringLiteral("%1 names a country that does not exist").arg(que));
        if (e.desde == e.hasta)
            throw ErrorDatos(QStringLiteral("%1 joins a country to itself").arg(que));
        // Ordering the ends makes 7-3 the same link as 3-7. The result holds references into e,
        // which lives until the end of the iteration.
        const auto par = std::minmax(e.desde, e.hasta);
        if (fronteras.count(par))
            throw ErrorDatos(QStringLiteral("%1 repeats a border the grid already has").arg(que));
        if (!enlaces.insert(par).second)
            throw ErrorDatos(QStringLiteral("%1 is listed twice").arg(que));
    }
    fronteras.insert(enlaces.begin(), enlaces.end());
    return fronteras;
}

void ComprobarConexiones(const Mundo& m, const std::set<std::pair<int, int>>& fronteras)
{
    // Borders come as one-way pairs, so each is entered under both countries to allow walking it
    // in either direction.
    Vecinos vecinos;
    for (const auto& [a, b] : fronteras) {
        vecinos[a].insert(b);
        vecinos[b].insert(a);
    }
    std::set<int> todos;
    std::map<int, std::set<int>> porContinente;
    for (const Territorio& t : m.territorios) {
        // An isolated country has no entry yet; operator[] creates an empty one, which is what the
        // test looks for.
        if (vecinos[t.id].empty())
            throw ErrorDatos(QStringLiteral("%1 has no neighbour").arg(NombrePais(m, t.id)));
        todos.insert(t.id);
        porContinente[t.continente].insert(t.id);
    }
    // One neighbour table serves both connection tests; only the set of countries changes, the
    // whole world here and a single continent below.
    if (!Conexo(todos, vecinos))
        throw ErrorDatos(QStringLiteral("the world is not connected by its borders"));
    for (const Nombrado& c : m.continentes) {
        // Tested before the connection so that an empty continent gets its own message.
        if (porContinente[c.id].empty())
            throw ErrorDatos(QStringLiteral("continent %1 '%2' has no country").arg(c.id).arg(c.nombre));
        if (!Conexo(porContinente[c.id], vecinos))
            throw ErrorDatos(QStringLiteral("continent %1 '%2' is not connected by its own borders").arg(c.id).arg(c.nombre));
    }
}

// There is one card per country, so the number of countries is the size of the deck.
void ComprobarMazo(const Mundo& m)
{
    if (m.territorios.size() < static_cast<size_t>(kMinimoCartas))
        throw ErrorDatos(QStringLiteral("the deck has %1 cards, at least %2 are needed").arg(m.territorios.size()).arg(kMinimoCartas));
    std::map<int, int> porFigura;
    for (const Territorio& t : m.territorios)
        ++porFigura[t.figura];
    // Figure 4 is accepted on a card but has no minimum here.
    for (int figura = 1; figura <= 3; ++figura) {
        if (porFigura[figura] < 3)
            throw ErrorDatos(QStringLiteral("figure %1 is on %2 cards; three equal figures need at least 3").arg(figura).arg(porFigura[figura]));
    }
}

// Is there a chain of three different countries, bordering one after the other,
// outside the counted and the excluded continent?
bool HayCadenaFuera(const Mundo& m, const std::set<std::pair<int, int>>& fronteras)
{
    Vecinos vecinos;
    // Indexes by id - 1, so the ids in the borders must already be known to exist.
    const auto fuera = [&](int id) {
        const int c = m.territorios[static_cast<size_t>(id - 1)].continente;
        return c != kContinenteContado && c != kContinenteExcluido;
    };
    for (const auto& [a, b] : fronteras) {
        // Both ends must lie outside, otherwise a chain could pass through a country of the two
        // barred continents.
        if (fuera(a) && fuera(b)) {
            vecinos[a].insert(b);
            vecinos[b].insert(a);
        }
    }
    // A chain of three exists exactly when some country, its middle, has two neighbours. With
    // borders 10-11 and 11-12, country 11 holds {10, 12}; being a set, it cannot count the same
    // end twice.
    return std::any_of(vecinos.begin(), vecinos.end(), [](const auto& v) { return v.second.size() >= 2; });
}

void ComprobarMisiones(const Mundo& m, const std::set<std::pair<int, int>>& fronteras)
{
    // Numbering from 0 makes a mission's id its index, so comparing with the table size below is
    // enough to tell whether a row's mission exists.
    ComprobarNumeracion(m.misiones, 0, QStringLiteral("the missions"));
    // An empty table passes the numbering check, hence this separate test.
    if (m.misiones.empty())
        throw ErrorDatos(QStringLiteral("mission 0 is missing"));
    for (const Nombrado& mi : m.misiones)
        ComprobarTexto(mi.nombre, QStringLiteral("the text of mission %1").arg(mi.id), 150);

    // Countries per continent: the ceiling for the counts the objectives ask for, and later the
    // test of the bordering objective.
    std::map<int, int> porContinente;
    for (const Territorio& t : m.territorios)
        ++porContinente[t.continente];

    // The pointers refer to rows inside the world, which is const and outlives this function.
    std::map<int, std::vector<const Objetivo*>> filas;
    std::set<int> ids;
    bool hayLimitrofes = false;
    for (const Objetivo& o : m.objetivos) {
        const QString que = QStringLiteral("objective row %1 of mission %2").arg(o.id).arg(o.mision);
        if (!ids.insert(o.id).second)
            throw ErrorDatos(QStringLiteral("%1 repeats the row id %2").arg(que).arg(o.id));
        if (o.mision < 0 || o.mision >= static_cast<int>(m.misiones.size()))
            throw ErrorDatos(QStringLiteral("%1 belongs to no mission").arg(que));
        filas[o.mision].push_back(&o);
        // A row that names a colour may carry nothing else, so it skips the tests on count, flag
        // and continent.
        if (o.color) {
            if (*o.color < 1 || *o.color > 6)
                throw ErrorDatos(QStringLiteral("%1 destroys colour %2, which is not 1..6").arg(que).arg(*o.color));
            if (o.continente || o.cantidad || o.limitrofes)
                throw ErrorDatos(QStringLiteral("%1 mixes a colour to destroy with other conditions").arg(que));
            continue;
        }
        // Every other row is valued by its count: without one it would divide by zero.
        if (!o.cantidad || *o.cantidad < 1)
            throw ErrorDatos(QStringLiteral("%1 asks for no number of countries").arg(que));
        // The flag is either absent or S; there is no value that spells out a no.
        if (o.limitrofes) {
            if (*o.limitrofes != QStringLiteral("S"))
                throw ErrorDatos(QStringLiteral("%1 has the bordering flag '%2'; it must be S").arg(que, *o.limitrofes));
            hayLimitrofes = true;
        }
        if (o.continente) {
            if (*o.continente < 1 || *o.continente > 6)
                throw ErrorDatos(QStringLiteral("%1 names continent %2, which is not 1..6").arg(que).arg(*o.continente));
            // An objective must be attainable: asking for 5 countries of a continent that has 4 is
            // refused. Without a continent the limit is the whole world.
            if (*o.cantidad > porContinente[*o.continente])
                throw ErrorDatos(QStringLiteral("%1 asks for %2 countries of continent %3, which has %4")
                                     .arg(que).arg(*o.cantidad).arg(*o.continente).arg(porContinente[*o.continente]));
        } else if (*o.cantidad > kPaises) {
            throw ErrorDatos(QStringLiteral("%1 asks for %2 countries; the world has %3").arg(que).arg(*o.cantidad).arg(kPaises));
        }
    }

    // Second pass, now by mission, because these rules depend on all the rows of a mission
    // together.
    std::map<int, int> destruyen; // colour -> its destroy mission
    int sinColor = 0;
    for (const Nombrado& mi : m.misiones) {
        const auto& suyas = filas[mi.id];
        // A mission without rows has no entry in the map; operator[] creates an empty list for it.
        if (suyas.empty())
            throw ErrorDatos(QStringLiteral("mission %1 has no objective row; it would be met at once").arg(mi.id));
        const bool destruye = std::any_of(suyas.begin(), suyas.end(), [](const Objetivo* o) { return o->color.has_value(); });
        if (!destruye) {
            // Mission 0 is left out of the count that must reach six.
            sinColor += mi.id > 0 ? 1 : 0;
            continue;
        }
        // The deal judges a mission by its first row and falls back on the row that
        // names a colour: only single-row missions may name one.
        if (mi.id == 0 || suyas.size() != 1)
            throw ErrorDatos(QStringLiteral("mission %1 destroys a colour but is not a single-row mission above 0").arg(mi.id));
        // The mission has exactly one row here and one of its rows names a colour, so both the
        // first row and its colour are present.
        const int color = *suyas.front()->color;
        if (!destruyen.emplace(color, mi.id).second)
            throw ErrorDatos(QStringLiteral("colour %1 has two destroy missions, %2 and %3").arg(color).arg(destruyen[color]).arg(mi.id));
    }
    // Repeats were refused above, so passing this loop leaves exactly one destroy mission per
    // colour.
    for (int color = 1; color <= 6; ++color) {
        if (!destruyen.count(color))
            throw ErrorDatos(QStringLiteral("colour %1 has no destroy mission").arg(color));
    }
    // Together with the six destroy missions and mission 0, this means at least 13 missions.
    if (sinColor < 6)
        throw ErrorDatos(QStringLiteral("only %1 missions above 0 destroy no colour; at least 6 are needed").arg(sinColor));
    // These demands on the map apply only when some objective row carries the bordering flag; a
    // world without one may have any count on that continent.
    if (hayLimitrofes) {
        const int europa = porContinente[kContinenteContado];
        if (europa < kMinimoLimitrofes || europa > kMaximoLimitrofes)
            throw ErrorDatos(QStringLiteral("the bordering objective needs %1 to %2 countries on continent %3, which has %4")
                                 .arg(kMinimoLimitrofes).arg(kMaximoLimitrofes).arg(kContinenteContado).arg(europa));
        if (!HayCadenaFuera(m, fronteras))
            throw ErrorDatos(QStringLiteral("the bordering objective needs a chain of three countries outside continents %1 and %2")
                                 .arg(kContinenteContado).arg(kContinenteExcluido));
    }
}

void ComprobarOpciones(const Mundo& m)
{
    enum class Forma { Numero, Eleccion };
    struct Regla {
        Forma forma;
        QStringList valores; // the values a choice may take
    };
    const Regla numero{Forma::Numero, {}};
    // The complete list of options: an id outside it is refused, and each id in it must receive a
    // value. A new option therefore needs an entry here as well as a row in the data.
    const std::map<int, Regla> reglas = {
        {1, numero}, {2, numero}, {10, numero}, {11, numero}, {12, {Forma::Eleccion, {"R", "F"}}}, {20, numero},
        {21, numero}, {22, numero}, {23, numero}, {24, numero}, {25, numero}, {26, numero},
        {30, {Forma::Eleccion, {"S", "N"}}}, {31, {Forma::Eleccion, {"M", "C"}}}, {32, numero}, {40, numero},
        {50, numero}, {51, numero}, {52, numero}, {53, numero},
    };
    std::map<int, QString> valores;
    for (const Opcion& o : m.opciones) {
        const QString que = QStringLiteral("option %1").arg(o.id);
        const auto regla = reglas.find(o.id);
        if (regla == reglas.end())
            throw ErrorDatos(QStringLiteral("%1 is not one of the game's options").arg(que));
        if (!valores.emplace(o.id, o.valor).second)
            throw ErrorDatos(QStringLiteral("%1 is listed twice").arg(que));
        // The limit of three characters also keeps the number conversion below from overflowing.
        ComprobarTexto(o.valor, QStringLiteral("the value of %1").arg(que), 3);
        ComprobarTexto(o.descripcion, QStringLiteral("the description of %1").arg(que), 80);
        if (regla->second.forma == Forma::Eleccion) {
            if (!regla->second.valores.contains(o.valor))
                throw ErrorDatos(QStringLiteral("%1 is '%2'; it must be one of %3").arg(que, o.valor, regla->second.valores.join(u' ')));
            continue;
        }
        // all_of would accept an empty value, but the text check above has already refused it.
        // Signs, blanks and decimal points fail; leading zeros pass.
        const bool digitos = std::all_of(o.valor.begin(), o.valor.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (!digitos || o.valor.toInt() > kTopeCantidad)
            throw ErrorDatos(QStringLiteral("%1 is '%2'; it must be a number 0..%3").arg(que, o.valor).arg(kTopeCantidad));
    }
    // The reverse of the unknown-option test. Once it passes, the reads by id below cannot create
    // an empty entry that would count as 0.
    for (const auto& [id, regla] : reglas) {
        if (!valores.count(id))
            throw ErrorDatos(QStringLiteral("option %1 has no default value").arg(id));
    }
    // The turn runs option 1 minutes plus option 2 seconds, counted in 16 bits.
    if (valores[1].toInt() * 60 + valores[2].toInt() > 32767)
        throw ErrorDatos(QStringLiteral("options 1 and 2 make a turn longer than 32767 seconds"));
    // The general rule allows 0 to 999, but this count must also be attainable on the board.
    const int comun = valores[32].toInt();
    if (comun < 1 || comun > kPaises)
        throw ErrorDatos(QStringLiteral("option 32 asks for %1 countries; it must be 1..%2").arg(comun).arg(kPaises));
    if (valores[40].toInt() < 1)
        throw ErrorDatos(QStringLiteral("option 40 puts no troop on the dealt countries"));
}

} // namespace

Derivado Validar(const Mundo& mundo)
{
    ComprobarNombrados(mundo.continentes, QStringLiteral("continents"));
    ComprobarNombrados(mundo.colores, QStringLiteral("colours"));
    ComprobarPaleta(mundo.colores);
    ComprobarTerritorios(mundo);
    // The cells must be filled in before the next two calls, which read the grid through d; the
    // borders are added only after the last check.
    Derivado d;
    d.celdas = LeerGrilla(mundo);
    ComprobarRegiones(mundo, d);
    const auto fronteras = DerivarFronteras(mundo, d);
    ComprobarConexiones(mundo, fronteras);
    ComprobarMazo(mundo);
    ComprobarMisiones(mundo, fronteras);
    ComprobarOpciones(mundo);
    // The set is already sorted and free of repeats, so the list keeps the order and the
    // smaller-id-first form that EscribirMapa expands into both directions.
    d.fronteras.assign(fronteras.begin(), fronteras.end());
    return d;
}

} // namespace zorvgen
