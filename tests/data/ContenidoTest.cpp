// The fixed data of the three generated files, against the rules the programs
// place on it and against each other.
#include "BaseLectura.h"
#include "Fuentes.h"
#include "zorvgen/Grafo.h"

#include <gtest/gtest.h>

#include <map>

using namespace datos;

namespace {

constexpr int kPaises = 50;
// Size of the map source in characters. The client's grid has one column and one row more, so its
// indexes run up to and including these values.
constexpr int kColumnas = 100;
constexpr int kFilas = 50;

using zorvgen::Vecinos;

// Stores each pair in its own direction only, so the graph is two-way because Limites holds both
// (a, b) and (b, a). A country without borders gets no entry.
Vecinos VecinosDe(const std::set<Frontera>& limites)
{
    Vecinos v;
    for (const auto& [a, b] : limites)
        v[a].insert(b);
    return v;
}

// An empty set is a missing one, not a connected one.
bool Conexo(const std::set<int>& nodos, const Vecinos& vecinos)
{
    return !nodos.empty() && zorvgen::Conexo(nodos, vecinos);
}

// Rejects empty text, blanks at either end and the characters | # ' and @. The bar, for example,
// stands between id and value in the server's option list, where a text containing it could not be
// told apart.
bool TextoDeMensaje(const QString& t)
{
    return !t.isEmpty() && t.trimmed() == t && !t.contains(u'|') && !t.contains(u'#') && !t.contains(u'\'') && !t.contains(u'@');
}

std::set<int> PaisesDeContinente(const BaseLectura& b, int continente)
{
    std::set<int> ids;
    for (const QVariantList& f : b.Filas(QStringLiteral("SELECT Pas_Id FROM Paises WHERE Con_Id = %1").arg(continente)))
        ids.insert(f[0].toInt());
    return ids;
}

// The client's hit grid, 101 x 51 cells, 0 for sea.
std::vector<std::vector<int>> GrillaCliente()
{
    // Indexed column first, g[x][y]. Cells without a row in Mapa keep the initial 0.
    std::vector<std::vector<int>> g(kColumnas + 1, std::vector<int>(kFilas + 1, 0));
    BaseLectura cliente(QStringLiteral("Cliente.zorv"));
    for (const QVariantList& f : cliente.Filas(QStringLiteral("SELECT Map_X, Map_Y, Pas_Id FROM Mapa"))) {
        const int x = f[0].toInt(), y = f[1].toInt();
        EXPECT_TRUE(x >= 0 && x <= kColumnas && y >= 0 && y <= kFilas) << x << "," << y;
        // EXPECT_TRUE records a bad cell but lets the loop go on, so the range is tested again
        // before writing into the vectors.
        if (x >= 0 && x <= kColumnas && y >= 0 && y <= kFilas)
            g[x][y] = f[2].toInt();
    }
    return g;
}

TEST(Paises, IdsDeCeroACincuentaConLaFilaCeroYLasMismasFilasEnLosTresArchivos)
{
    std::vector<std::vector<QVariantList>> porArchivo;
    for (const char* archivo : kArchivos) {
        SCOPED_TRACE(archivo);
        BaseLectura b(QString::fromLatin1(archivo));
        const auto filas = b.Filas(QStringLiteral("SELECT Pas_Id, Pas_Nombre, Con_Id FROM Paises ORDER BY Pas_Id"));
        // An assertion, because the checks below index rows 0 to 50. Failing it ends the test, so
        // the comparisons of porArchivo[0] to [2] run only when all three files have been read.
        ASSERT_EQ(filas.size(), size_t{kPaises + 1});
        // toString gives an empty string for Null as well, so the name must be shown to be present
        // before it is compared.
        EXPECT_FALSE(filas[0][1].isNull());
        EXPECT_EQ(filas[0][1].toString(), QString());
        EXPECT_EQ(filas[0][2].toInt(), 0) << "the placeholder must stay out of every continent";
        std::set<QString> nombres;
        for (int i = 0; i <= kPaises; ++i) {
            EXPECT_EQ(filas[i][0].toInt(), i);
            if (i == 0)
                continue;
            const QString nombre = filas[i][1].toString();
            EXPECT_TRUE(TextoDeMensaje(nombre) && nombre.size() <= 20) << nombre.toStdString();
            // insert reports false for a name already in the set. Names are case-folded first, so
            // two that differ only in capitals count as repeated.
            EXPECT_TRUE(nombres.insert(nombre.toCaseFolded()).second) << nombre.toStdString();
            EXPECT_GE(filas[i][2].toInt(), 1);
            EXPECT_LE(filas[i][2].toInt(), 6);
        }
        porArchivo.push_back(filas);
    }
    EXPECT_EQ(porArchivo[0], porArchivo[1]);
    EXPECT_EQ(porArchivo[0], porArchivo[2]);
}

TEST(Servidor, SeisContinentesYSeisColoresEnSuOrden)
{
    BaseLectura s(QStringLiteral("Servidor.zorv"));
    // SQLite returns 64-bit integers while these literals are int; QVariant compares numbers by
    // value, so the rows can be compared whole.
    const std::vector<QVariantList> continentes = {{1, "África"}, {2, "América del Norte"}, {3, "América del Sur"},
                                                   {4, "Asia"},   {5, "Europa"},            {6, "Oceanía"}};
    EXPECT_EQ(s.Filas(QStringLiteral("SELECT Con_Id, Con_Nombre FROM Continentes ORDER BY Con_Id")), continentes);
    // The colours the client draws for ids 1..6.
    const std::vector<QVariantList> colores = {{1, "Negro"}, {2, "Magenta"},  {3, "Rojo"},
                                               {4, "Azul"},  {5, "Amarillo"}, {6, "Verde"}};
    EXPECT_EQ(s.Filas(QStringLiteral("SELECT Col_Id, Col_Nombre FROM Colores ORDER BY Col_Id")), colores);
}

TEST(Paleta, ElClienteYElJugadorVirtualPintanLasFichasComoDicenLasFuentes)
{
    // Fill and text of each colour's tokens, as the boards paint them.
    const std::vector<QVariantList> colores = {
        {1, "Negro", "#000000", "#FFFFFF"},    {2, "Magenta", "#FF00FF", "#FFFFFF"}, {3, "Rojo", "#FF0000", "#FFFFFF"},
        {4, "Azul", "#0000FF", "#FFFFFF"},     {5, "Amarillo", "#FFFF00", "#000000"}, {6, "Verde", "#00FF00", "#000000"}};
    // The server's continents are the reference for both boards, so the names are not spelled out
    // again here.
    const BaseLectura s(QStringLiteral("Servidor.zorv"));
    const auto continentes = s.Filas(QStringLiteral("SELECT Con_Id, Con_Nombre FROM Continentes ORDER BY Con_Id"));
    for (const char* archivo : {"Cliente.zorv", "Virtual.zorv"}) {
        BaseLectura b(QString::fromLatin1(archivo));
        EXPECT_EQ(b.Filas(QStringLiteral("SELECT Col_Id, Col_Nombre, Col_Ficha, Col_Texto FROM Colores ORDER BY Col_Id")),
                  colores) << archivo;
        EXPECT_EQ(b.Filas(QStringLiteral("SELECT Con_Id, Con_Nombre FROM Continentes ORDER BY Con_Id")), continentes)
            << archivo;
    }
}

TEST(Limites, SimetricosSinLazosNiRepetidosYLosMismosEnLosTresArchivos)
{
    BaseLectura s(QStringLiteral("Servidor.zorv"));
    const std::set<Frontera> limites = s.Limites();
    // Limites returns a set, which drops repeated rows. Only when the table has none are the two
    // counts equal.
    EXPECT_EQ(s.Valor(QStringLiteral("SELECT COUNT(*) FROM Limites")).toInt(), static_cast<int>(limites.size()));
    for (const auto& [a, b] : limites) {
        EXPECT_NE(a, b);
        EXPECT_TRUE(a >= 1 && a <= kPaises && b >= 1 && b <= kPaises) << a << "-" << b;
        EXPECT_TRUE(limites.count({b, a})) << a << "-" << b << " has no way back";
    }
    EXPECT_EQ(BaseLectura(QStringLiteral("Cliente.zorv")).Limites(), limites);
    EXPECT_EQ(BaseLectura(QStringLiteral("Virtual.zorv")).Limites(), limites);
}

// Each continent is tested using only its own countries, then the world with all of them. A
// continent whose parts touch only through a neighbouring continent must fail.
TEST(Limites, ElMundoYCadaContinenteEstanConectados)
{
    BaseLectura s(QStringLiteral("Servidor.zorv"));
    const Vecinos vecinos = VecinosDe(s.Limites());
    std::set<int> todos;
    for (int c = 1; c <= 6; ++c) {
        const std::set<int> paises = PaisesDeContinente(s, c);
        EXPECT_TRUE(Conexo(paises, vecinos)) << "continent " << c;
        todos.insert(paises.begin(), paises.end());
    }
    // The set merges the six continents, so 50 members mean that every country belongs to one of
    // them.
    EXPECT_EQ(todos.size(), size_t{kPaises});
    EXPECT_TRUE(Conexo(todos, vecinos));
}

TEST(Grilla, EsLaDelMapaFuenteConLaUltimaColumnaYFilaRepetidas)
{
    const auto g = GrillaCliente();
    const QStringList mapa = LineasFuente(QStringLiteral("mundo/mapa.txt"));
    ASSERT_EQ(mapa.size(), kFilas);
    const std::map<QChar, int> caracteres = CaracteresDePaises();
    for (int y = 0; y < kFilas; ++y) {
        ASSERT_EQ(mapa[y].size(), kColumnas);
        for (int x = 0; x < kColumnas; ++x) {
            const QChar c = mapa[y][x];
            // A dot is sea and a known character is its country. An unknown character gives -1, so
            // it fails the comparison instead of passing as sea.
            const int esperado = c == u'.' ? 0 : caracteres.count(c) ? caracteres.at(c) : -1;
            EXPECT_EQ(g[x][y], esperado) << "cell " << x << "," << y;
        }
    }
    // Column 100 repeats column 99. The extra row 50 has no source line, so min turns it into 49
    // and the corner (100, 50) must equal (99, 49).
    for (int y = 0; y <= kFilas; ++y)
        EXPECT_EQ(g[kColumnas][y], g[kColumnas - 1][std::min(y, kFilas - 1)]);
    for (int x = 0; x <= kColumnas; ++x)
        EXPECT_EQ(g[x][kFilas], g[std::min(x, kColumnas - 1)][kFilas - 1]);
}

TEST(Grilla, CadaPaisEsUnaSolaRegionYCadaCeldaNombraUnPaisQueExiste)
{
    const auto g = GrillaCliente();
    Vecinos lados; // cells of the same country side by side, cell = x * 1000 + y
    std::map<int, std::set<int>> celdas;
    // The repeated last column and row are left out, so only the 100 x 50 source cells count.
    for (int x = 0; x < kColumnas; ++x) {
        for (int y = 0; y < kFilas; ++y) {
            const int p = g[x][y];
            EXPECT_TRUE(p >= 0 && p <= kPaises) << p;
            if (p == 0)
                continue;
            // y stays below 50, so the number is unique for each cell: (12, 7) becomes 12007.
            celdas[p].insert(x * 1000 + y);
            // Looking right and down is enough to meet each pair of neighbours once, and the link
            // is stored both ways. Cells that touch only at a corner are not joined.
            if (x + 1 < kColumnas && g[x + 1][y] == p) {
                lados[x * 1000 + y].insert((x + 1) * 1000 + y);
                lados[(x + 1) * 1000 + y].insert(x * 1000 + y);
            }
            if (y + 1 < kFilas && g[x][y + 1] == p) {
                lados[x * 1000 + y].insert(x * 1000 + y + 1);
                lados[x * 1000 + y + 1].insert(x * 1000 + y);
            }
        }
    }
    // A country absent from the grid gets an empty set from operator[], which Conexo rejects.
    for (int p = 1; p <= kPaises; ++p)
        EXPECT_TRUE(Conexo(celdas[p], lados)) << "country " << p << " is missing or split";
}

TEST(Grilla, LosLimitesSonLosVecinosDeLaGrillaMasLosEnlacesMaritimos)
{
    const auto g = GrillaCliente();
    std::set<Frontera> vecinosGrilla;
    // Skips sea, which is 0, and cells of the same country. minmax puts the lower id first, so 7
    // beside 3 and 3 beside 7 are stored as the single pair (3, 7).
    const auto juntar = [&](int a, int b) {
        if (a && b && a != b)
            vecinosGrilla.insert(std::minmax(a, b));
    };
    for (int x = 0; x < kColumnas; ++x) {
        for (int y = 0; y < kFilas; ++y) {
            if (x + 1 < kColumnas)
                juntar(g[x][y], g[x + 1][y]);
            if (y + 1 < kFilas)
                juntar(g[x][y], g[x][y + 1]);
        }
    }
    std::set<Frontera> esperados;
    // The table holds every border in both directions, so each pair is expected twice.
    const auto ambos = [&](int a, int b) {
        esperados.insert({a, b});
        esperados.insert({b, a});
    };
    for (const auto& [a, b] : vecinosGrilla)
        ambos(a, b);
    for (const auto& [a, b] : EnlacesMaritimos()) {
        // Land pairs are stored lower id first, so this lookup relies on the sea links being
        // listed in the same order.
        EXPECT_FALSE(vecinosGrilla.count({a, b})) << "the sea link " << a << "-" << b << " repeats a land border";
        ambos(a, b);
    }
    EXPECT_EQ(BaseLectura(QStringLiteral("Cliente.zorv")).Limites(), esperados);
}

TEST(Grilla, LaFichaDeCadaPaisEstaEnUnaDeSusCeldas)
{
    const auto g = GrillaCliente();
    const auto fichas = BaseLectura(QStringLiteral("Cliente.zorv")).Filas(QStringLiteral("SELECT Pas_Id, Fic_Columna, Fic_Fila FROM Fichas ORDER BY Pas_Id"));
    ASSERT_EQ(fichas.size(), size_t{kPaises});
    for (const QVariantList& f : fichas) {
        const int x = f[1].toInt(), y = f[2].toInt();
        // Stricter than the grid's own range: a token may not stand on the repeated column 100 or
        // row 50. As an assertion it also guards the index below.
        ASSERT_TRUE(x >= 0 && x < kColumnas && y >= 0 && y < kFilas);
        EXPECT_EQ(g[x][y], f[0].toInt());
    }
}

TEST(Tarjetas, CincuentaEnPaisesDistintosConFigurasDeUnoACuatro)
{
    BaseLectura s(QStringLiteral("Servidor.zorv"));
    const auto cartas = s.Filas(QStringLiteral("SELECT Tar_Id, Pas_Id, Fig_Id FROM Tarjetas"));
    EXPECT_EQ(cartas.size(), size_t{kPaises});
    std::set<int> paises;
    std::map<int, int> porFigura;
    for (const QVariantList& c : cartas) {
        EXPECT_TRUE(paises.insert(c[1].toInt()).second) << "two cards on country " << c[1].toInt();
        EXPECT_TRUE(c[1].toInt() >= 1 && c[1].toInt() <= kPaises);
        ++porFigura[c[2].toInt()];
    }
    for (const auto& [figura, cuantas] : porFigura)
        EXPECT_TRUE(figura >= 1 && figura <= 4) << figura;
    // operator[] gives 0 for a figure that no card has, so a missing one fails too. Figure 4 is
    // allowed but needs no minimum.
    for (int figura = 1; figura <= 3; ++figura)
        EXPECT_GE(porFigura[figura], 3) << "three equal figures " << figura << " must be possible";
}

TEST(Misiones, CadaMisionTieneTextoYFilasYLasFilasSonDeUnaSolaClase)
{
    BaseLectura s(QStringLiteral("Servidor.zorv"));
    // Mission 0 must exist exactly once, and it takes part in the loops below like the others.
    ASSERT_EQ(s.Valor(QStringLiteral("SELECT COUNT(*) FROM Misiones WHERE Mis_Id = 0")).toInt(), 1);
    for (const QVariantList& m : s.Filas(QStringLiteral("SELECT Mis_Id, Mis_Desc FROM Misiones"))) {
        EXPECT_TRUE(TextoDeMensaje(m[1].toString())) << m[1].toString().toStdString();
        EXPECT_GE(s.Valor(QStringLiteral("SELECT COUNT(*) FROM Misiones_Objetivos WHERE Mis_Id = %1").arg(m[0].toInt())).toInt(), 1)
            << "mission " << m[0].toInt() << " would be met at once";
    }
    // The subquery counts the countries of the row's continent. With a Null Con_Id the comparison
    // is never true and the count is 0, so the last check takes kPaises as the limit for such
    // rows.
    for (const QVariantList& o : s.Filas(QStringLiteral(
             "SELECT Mob_Id, Con_Id, Col_Id, Mob_Cant_Paises, Mob_Limitrofes, "
             "(SELECT COUNT(*) FROM Paises p WHERE p.Con_Id = o.Con_Id AND p.Pas_Id > 0) FROM Misiones_Objetivos o"))) {
        SCOPED_TRACE(o[0].toInt());
        // A row either names a colour or asks for a number of countries, never both.
        if (!o[2].isNull()) {
            EXPECT_TRUE(o[1].isNull() && o[3].isNull() && o[4].isNull()) << "a destroy row sets only its colour";
            continue;
        }
        // Every other row is valued by its count.
        EXPECT_GE(o[3].toInt(), 1);
        EXPECT_TRUE(o[4].isNull() || o[4].toString() == QStringLiteral("S"));
        // A row cannot ask for more than there is: with five countries in Oceanía, a count of 6
        // there fails.
        EXPECT_LE(o[3].toInt(), o[1].isNull() ? kPaises : o[5].toInt());
    }
}

TEST(Misiones, ElRepartoHallaSeisMisionesSinColorYUnaDeDestruirPorColor)
{
    BaseLectura s(QStringLiteral("Servidor.zorv"));
    // DISTINCT, because a mission with several objective rows would otherwise be counted once for
    // each.
    const auto sinColor = s.Filas(QStringLiteral("SELECT DISTINCT m.Mis_Id FROM Misiones m JOIN Misiones_Objetivos o ON o.Mis_Id = m.Mis_Id "
                                                 "WHERE m.Mis_Id > 0 AND o.Col_Id IS NULL ORDER BY m.Mis_Id"));
    EXPECT_GE(sinColor.size(), size_t{6});
    for (int color = 1; color <= 6; ++color) {
        SCOPED_TRACE(color);
        // The fallback of the deal: the first row that names the colour seated next.
        const QVariant mision = s.Valor(QStringLiteral("SELECT Mis_Id FROM Misiones_Objetivos WHERE Col_Id = %1 ORDER BY Mob_Id LIMIT 1").arg(color));
        // A Null would turn into mission 0 through toInt, so it is stopped before the id is used.
        ASSERT_FALSE(mision.isNull());
        const auto filas = s.Filas(QStringLiteral("SELECT Con_Id, Col_Id, Mob_Cant_Paises, Mob_Limitrofes FROM Misiones_Objetivos "
                                                  "WHERE Mis_Id = %1 ORDER BY Mob_Id").arg(mision.toInt()));
        // The mission must consist of this one row; a second one would add another goal to
        // destroying the colour.
        ASSERT_EQ(filas.size(), size_t{1});
        EXPECT_GT(mision.toInt(), 0);
        EXPECT_EQ(filas[0][1].toInt(), color);
        EXPECT_EQ(s.Valor(QStringLiteral("SELECT COUNT(DISTINCT Mis_Id) FROM Misiones_Objetivos WHERE Col_Id = %1").arg(color)).toInt(), 1);
    }
    EXPECT_EQ(s.Valor(QStringLiteral("SELECT COUNT(*) FROM Misiones_Objetivos WHERE Mis_Id = 0 AND Col_Id IS NOT NULL")).toInt(), 0);
}

TEST(Opciones, LaPartidaCeroTieneUnValorParaCadaOpcion)
{
    BaseLectura s(QStringLiteral("Servidor.zorv"));
    const std::vector<int> ids = {1, 2, 10, 11, 12, 20, 21, 22, 23, 24, 25, 26, 30, 31, 32, 40, 50, 51, 52, 53};
    std::vector<int> leidos;
    for (const QVariantList& f : s.Filas(QStringLiteral("SELECT Opc_Id, Opc_Valor FROM Opciones WHERE Par_Id = 0"))) {
        leidos.push_back(f[0].toInt());
        EXPECT_TRUE(TextoDeMensaje(f[1].toString())) << f[0].toInt();
    }
    // The query has no ORDER BY, so this compares the order in which the table yields the options
    // as well as the ids. Twenty are expected, with gaps between the groups.
    EXPECT_EQ(leidos, ids) << "the rows come back in id order";
    EXPECT_EQ(s.Valor(QStringLiteral("SELECT COUNT(*) FROM Opciones WHERE Par_Id <> 0")).toInt(), 0);
    // Game 0 exists only as a set of options. With no row in Partidas, the first new game receives
    // id 1.
    EXPECT_EQ(s.Valor(QStringLiteral("SELECT COUNT(*) FROM Partidas")).toInt(), 0);
}

TEST(Vistas, PaisesPorContinenteNoCuentaLaFilaCeroYCoincideConElJugadorVirtual)
{
    BaseLectura s(QStringLiteral("Servidor.zorv"));
    BaseLectura vp(QStringLiteral("Virtual.zorv"));
    const auto filas = s.Filas(QStringLiteral("SELECT Con_Id, Paises FROM Vw_Paises_x_Continente ORDER BY Con_Id"));
    ASSERT_EQ(filas.size(), size_t{6});
    int total = 0;
    for (int c = 1; c <= 6; ++c) {
        // Rows are sorted by continent and there are six of them, so continent c sits at index c -
        // 1.
        EXPECT_EQ(filas[c - 1][0].toInt(), c);
        const int paises = filas[c - 1][1].toInt();
        EXPECT_GE(paises, 1);
        EXPECT_EQ(vp.Valor(QStringLiteral("SELECT COUNT(*) FROM Paises WHERE Con_Id = ") + QString::number(c)).toInt(), paises);
        total += paises;
    }
    EXPECT_EQ(total, kPaises);
    // The generated file has no games, so the view by player has nothing to count.
    EXPECT_TRUE(s.Filas(QStringLiteral("SELECT * FROM Vw_Paises_x_Continente_x_Jugador")).empty());
}

} // namespace
