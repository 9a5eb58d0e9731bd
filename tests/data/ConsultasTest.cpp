// The statements the programs run on the generated files, through the programs'
// own database access: the word-for-word ones of the client, the virtual player
// and the server's name tables, and the server's game statements in their SQLite
// form on a copy of the server file.
#include "BaseLectura.h"
#include "Soporte.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>

using namespace mdlInterfase;

namespace {

// Countries have ids 1 to 50. Queries on the whole Paises table expect 51 rows, because row 0 is a
// placeholder with an empty name.
constexpr int kPaises = 50;

// Fixture for statements run directly on the generated files. A test opens a file with Abrir;
// TearDown closes whatever is still connected and then requires that errores has stayed empty, so
// a test fails on a recorded error even when its own checks pass.
class SoloLectura : public ::testing::Test {
protected:
    // Has to return void, because ASSERT_TRUE leaves the enclosing function with a plain return.
    void Abrir(const char* archivo) { ASSERT_TRUE(conectarBaseDatos(QString::fromLatin1(archivo), ModoBaseDatos::SoloLectura, soporte::CarpetaDatos())); }
    void TearDown() override
    {
        // Tests that go through several files disconnect after each one, so the connection may
        // already be gone here.
        if (BaseDatosConectada())
            desconectarBaseDatos();
        EXPECT_EQ(errores.size(), 0u);
    }
    soporte::RegistroErrores errores;
};

// One statement with the exact number of rows and columns its recordset must report.
struct Literal {
    const char* archivo;
    const char* sql;
    int filas;
    int columnas;
};

TEST_F(SoloLectura, LasConsultasLiteralesDevuelvenLasFilasQueSeEsperan)
{
    // The Paises counts include row 0, hence 51. Mapa has 2244 rows although the grid has 101 x 51
    // = 5151 cells, since cells of sea have no row.
    const Literal casos[] = {
        {"Servidor.zorv", "SELECT Col_Nombre FROM Colores ORDER BY Col_Id", 6, 1},
        {"Servidor.zorv", "SELECT Pas_Nombre FROM Paises ORDER BY Pas_Id", kPaises + 1, 1},
        {"Servidor.zorv", "SELECT Con_Nombre FROM Continentes ORDER BY Con_Id", 6, 1},
        {"Cliente.zorv", "SELECT Pas_Id, Pas_Nombre FROM Paises", kPaises + 1, 2},
        {"Cliente.zorv", "SELECT * FROM Mapa", 2244, 3},
        {"Virtual.zorv", "SELECT Pas_Id, Pas_Nombre, Con_Id FROM Paises", kPaises + 1, 3},
    };
    for (const Literal& c : casos) {
        SCOPED_TRACE(std::string(c.archivo) + ": " + c.sql);
        Abrir(c.archivo);
        Recordset rs = EjecutarConsulta(QString::fromLatin1(c.sql), adOpenKeyset);
        EXPECT_EQ(rs.RecordCount(), c.filas);
        EXPECT_EQ(rs.CantidadColumnas(), c.columnas);
        // No value may be Null in any row, so the placeholder country needs an empty text as its
        // name and not a missing one.
        for (; !rs.Eof(); rs.MoveNext()) {
            for (int i = 0; i < rs.CantidadColumnas(); ++i)
                EXPECT_FALSE(rs.Valor(i).isNull());
        }
        // Each case opens its own file, so this connection ends before the next Abrir.
        desconectarBaseDatos();
    }
}

// Position in the list stands for the id. That holds only while ids run from 0 without gaps and
// the rows are sorted by Pas_Id: leave out row 0 and Patagonia, id 1, would slide to entry 0.
TEST_F(SoloLectura, LaTablaDeNombresDelServidorTieneElPaisKEnLaEntradaK)
{
    Abrir("Servidor.zorv");
    Recordset rs = EjecutarConsulta(QStringLiteral("SELECT Pas_Nombre FROM Paises ORDER BY Pas_Id"));
    QStringList nombres;
    RecordsetAVector(rs, 0, nombres);
    ASSERT_EQ(nombres.size(), kPaises + 1);
    // QString treats a null and an empty string as equal, so this checks only that the name has no
    // characters.
    EXPECT_EQ(nombres[0], QString());
    EXPECT_EQ(nombres[1], QStringLiteral("Patagonia"));
    EXPECT_EQ(nombres[50], QStringLiteral("Australia Oriental"));
}

// Columns are looked up by name, so SELECT * may return them in any order. Each row must be a land
// cell: x from 0 to 100, y from 0 to 50 and a country from 1 to 50.
TEST_F(SoloLectura, ElMapaDelClienteSeLeePorNombreDeColumna)
{
    Abrir("Cliente.zorv");
    Recordset rs = EjecutarConsulta(QStringLiteral("SELECT * FROM Mapa"));
    int enBorde = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const int x = rs.Valor(QStringLiteral("Map_X")).toInt(), y = rs.Valor(QStringLiteral("Map_Y")).toInt();
        const int p = rs.Valor(QStringLiteral("Pas_Id")).toInt();
        EXPECT_TRUE(x >= 0 && x <= 100 && y >= 0 && y <= 50 && p >= 1 && p <= kPaises);
        // The comparison adds 1 or 0. The corner cell (100, 50) meets both conditions and still
        // counts once.
        enBorde += x == 100 || y == 50;
    }
    EXPECT_GT(enBorde, 0) << "the edge column repeats the land of column 99";
}

// Both map programs build their neighbour lists from this text; the virtual player
// breaks ties by row order, so it must be the same fixed order in both.
TEST_F(SoloLectura, LosVecinosVienenEnOrdenDeIdYSonLosMismosEnClienteYJugadorVirtual)
{
    // porArchivo[a][p] keeps the neighbours of country p in file a in the order in which the rows
    // arrived, which is what the final comparison is about.
    std::map<int, std::vector<int>> porArchivo[2];
    const char* archivos[] = {"Cliente.zorv", "Virtual.zorv"};
    // The server's borders serve as the reference for the other two files. The check goes one way:
    // a neighbour the server lacks is caught here, while the full sets are compared in the content
    // tests.
    const std::set<datos::Frontera> limites = datos::BaseLectura(QStringLiteral("Servidor.zorv")).Limites();
    for (int a = 0; a < 2; ++a) {
        Abrir(archivos[a]);
        for (int p = 1; p <= kPaises; ++p) {
            // There is no ORDER BY, so the order tested is the one the table itself yields. Adding
            // one would make the is_sorted check below meaningless.
            Recordset rs = EjecutarConsulta(QStringLiteral("SELECT Pas_Id_Hasta FROM Limites WHERE Pas_Id_Desde = ") + QString::number(p));
            for (; !rs.Eof(); rs.MoveNext())
                porArchivo[a][p].push_back(rs.Valor(0).toInt());
            // operator[] creates an empty list for a country without rows, so a missing country
            // shows up as a failure here.
            EXPECT_FALSE(porArchivo[a][p].empty()) << p;
            EXPECT_TRUE(std::is_sorted(porArchivo[a][p].begin(), porArchivo[a][p].end())) << p;
            for (int v : porArchivo[a][p])
                EXPECT_TRUE(limites.count({p, v}));
        }
        desconectarBaseDatos();
    }
    // Vectors are equal only with the same elements in the same order, so this compares row order
    // as well as content.
    EXPECT_EQ(porArchivo[0], porArchivo[1]);
}

// The six counts must add up to 50. A country outside continents 1 to 6 would make the sum too
// small, and the placeholder row placed inside one of them would make it 51.
TEST_F(SoloLectura, ElJugadorVirtualCuentaLosPaisesDeCadaContinente)
{
    Abrir("Virtual.zorv");
    int total = 0;
    for (int c = 1; c <= 6; ++c) {
        const int n = EjecutarConsultaValor(QStringLiteral("SELECT COUNT(*) FROM Paises WHERE Con_Id = ") + QString::number(c)).toInt();
        EXPECT_GE(n, 1) << c;
        total += n;
    }
    EXPECT_EQ(total, kPaises);
}

// The server's statements on a game, on a copy of the file opened as the server opens it.
class PartidaEnServidor : public ::testing::Test {
protected:
    // Each test gets a fresh fixture and so its own copy in its own folder. Writes do not reach
    // the generated file, and game ids start again from 1 in every test.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        soporte::CopiarBaseDatos(QStringLiteral("Servidor.zorv"), dir.path());
        ASSERT_TRUE(conectarBaseDatos(QStringLiteral("Servidor.zorv"), ModoBaseDatos::Escritura, dir.path()));
    }
    void TearDown() override
    {
        // The connection is closed before dir is destroyed, because the temporary folder is
        // deleted with the fixture and the database file lies in it.
        desconectarBaseDatos();
        EXPECT_EQ(errores.size(), 0u);
    }
    // toInt turns Null into 0. A check that must tell the two apart has to call
    // EjecutarConsultaValor and use isNull.
    int Contar(const QString& sql, const QVariantList& valores = {}) { return EjecutarConsultaValor(sql, valores).toInt(); }

    // A new "@ACTUAL@" game with the default options, as the new-game routine writes it.
    int NuevaPartida()
    {
        // The delete has to come before the id is computed. With game 1 as the only one, the table
        // is empty afterwards and IFNULL(MAX, 0) + 1 gives 1 again; run the other way round, the
        // new game would get 2.
        EjecutarComando(QStringLiteral("DELETE FROM Partidas WHERE Par_Nombre = '@ACTUAL@'"));
        const int id = Contar(QStringLiteral("SELECT IFNULL(MAX(Par_Id), 0) + 1 FROM Partidas"));
        EjecutarComando(QStringLiteral("INSERT INTO Partidas (Par_Id, Par_Nombre, Par_Fecha_Creacion, Par_Fecha_Actu) VALUES (?, '@ACTUAL@', ?, ?)"),
                        {id, QStringLiteral("2026-12-15"), QStringLiteral("2026-12-15")});
        // Game 0 holds the default options. They are copied under the new id, so later changes to
        // a game leave the defaults as they were.
        EjecutarComando(QStringLiteral("INSERT INTO Opciones (Par_Id, Opc_Id, Opc_Valor) SELECT ?, Opc_Id, Opc_Valor FROM Opciones WHERE Par_Id = 0"), {id});
        return id;
    }
    // A registration: the player and his seven troop pools.
    void Alta(int partida, int color, const QString& nombre)
    {
        EjecutarComando(QStringLiteral("INSERT INTO Jugadores (Par_Id, Jug_Nombre, Col_Id, Jug_Tipo, Jug_Nro_Canje) VALUES (?, ?, ?, 'N', 0)"),
                        {partida, nombre, color});
        // One pool for each of the six rows of Continentes. The insert after it adds the seventh
        // without naming Con_Id, which leaves it Null: that is the free pool, not tied to a
        // continent.
        EjecutarComando(QStringLiteral("INSERT INTO Tropas_Disponibles (Col_Id, Par_Id, Con_Id, Tdi_Cantidad) SELECT ?, ?, Con_Id, 0 FROM Continentes"),
                        {color, partida});
        EjecutarComando(QStringLiteral("INSERT INTO Tropas_Disponibles (Col_Id, Par_Id, Tdi_Cantidad) VALUES (?, ?, 0)"), {color, partida});
    }

    QTemporaryDir dir;
    soporte::RegistroErrores errores;
};

// Fills every table that depends on a game, then creates the game again. The delete in
// NuevaPartida names only Partidas, so the rows of the other tables must disappear along with it,
// or the new game with the same id would inherit them.
TEST_F(PartidaEnServidor, UnaPartidaNuevaReusaElIdDeLaAnteriorSinDejarNadaDeElla)
{
    EXPECT_EQ(NuevaPartida(), 1) << "an empty table gives id 1";
    Alta(1, 3, QStringLiteral("Ana"));
    // Alta has filled Jugadores and Tropas_Disponibles; these two inserts give the other two
    // tables of the loop below a row to lose.
    EjecutarComando(QStringLiteral("INSERT INTO Tropas (Par_Id, Pas_Id, Col_Id, Tro_Cantidad, Tro_Fijos) VALUES (1, 5, 3, 1, 0)"));
    EjecutarComando(QStringLiteral("INSERT INTO Jugadores_Tarjetas (Par_Id, Col_Id, Tar_Id, Jut_Cobrada) VALUES (1, 3, 5, 'N')"));
    EXPECT_EQ(NuevaPartida(), 1) << "the working game of the highest id is replaced under the same id";
    for (const char* tabla : {"Jugadores", "Tropas", "Tropas_Disponibles", "Jugadores_Tarjetas"})
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Par_Id = 1").arg(QString::fromLatin1(tabla))), 0) << tabla;
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Opciones WHERE Par_Id = 1")), 20);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Opciones WHERE Par_Id = 0")), 20) << "the defaults stay";
    // The insert in NuevaPartida does not set this column, so it must start as Null.
    EXPECT_TRUE(EjecutarConsultaValor(QStringLiteral("SELECT Par_Jug_Ganador FROM Partidas WHERE Par_Id = 1")).isNull());
}

TEST_F(PartidaEnServidor, UnJugadorTieneSieteReservasYLasPierdeAlDarseDeBaja)
{
    const int p = NuevaPartida();
    Alta(p, 2, QStringLiteral("Ana"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Tropas_Disponibles WHERE Par_Id = ? AND Col_Id = 2"), {p}), 7);
    // Contar would also give 0 for a Null. The next check excludes that, so the two together
    // require a stored 0 as the default.
    EXPECT_EQ(Contar(QStringLiteral("SELECT Jug_Eliminado_Por FROM Jugadores WHERE Par_Id = ? AND Col_Id = 2"), {p}), 0);
    EXPECT_FALSE(EjecutarConsultaValor(QStringLiteral("SELECT Jug_Eliminado_Por FROM Jugadores WHERE Par_Id = ? AND Col_Id = 2"), {p}).isNull());
    // A second free pool would be summed and debited twice.
    EXPECT_THROW(EjecutarComando(QStringLiteral("INSERT INTO Tropas_Disponibles (Col_Id, Par_Id, Tdi_Cantidad) VALUES (2, ?, 0)"), {p}), ErrorEjecucion);
    // Alta has already made the pool of continent 4, so this row is a duplicate. Both inserts are
    // tried because a plain UNIQUE key in SQLite treats Nulls as different from each other: it
    // would refuse this row but let a second free pool in.
    EXPECT_THROW(EjecutarComando(QStringLiteral("INSERT INTO Tropas_Disponibles (Col_Id, Par_Id, Con_Id, Tdi_Cantidad) VALUES (2, ?, 4, 0)"), {p}), ErrorEjecucion);
    // The troop report lists the free pool first, then continents 1 to 6.
    Recordset rs = EjecutarConsulta(QStringLiteral("SELECT Con_Id FROM Tropas_Disponibles WHERE Par_Id = ? AND Col_Id = 2 ORDER BY Con_Id"), adOpenKeyset, {p});
    // SQLite sorts Null before any number, which puts the free pool on top without a special case.
    EXPECT_TRUE(rs.Valor(0).isNull());
    // The pools must go with the player. If they stayed, the second Alta below would fail on the
    // same rule that refused the duplicates above.
    EjecutarComando(QStringLiteral("DELETE FROM Jugadores WHERE Par_Id = ? AND Col_Id = 2"), {p});
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Tropas_Disponibles WHERE Par_Id = ?"), {p}), 0);
    Alta(p, 2, QStringLiteral("Ana"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Tropas_Disponibles WHERE Par_Id = ? AND Col_Id = 2"), {p}), 7);
}

TEST_F(PartidaEnServidor, LosNombresSeComparanYOrdenanSinMirarMayusculas)
{
    const int p = NuevaPartida();
    Alta(p, 1, QStringLiteral("Ana"));
    // LIKE in SQLite ignores the case of ASCII letters by itself. The = in the next check follows
    // the collation of the column, so only that one shows that the column compares names without
    // regard to case.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Jugadores WHERE Par_Id = ? AND Jug_Nombre LIKE ? ESCAPE '\\'"), {p, QStringLiteral("ANA")}), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Jugadores WHERE Par_Id = ? AND Jug_Nombre = ?"), {p, QStringLiteral("aNa")}), 1);
    for (const char* nombre : {"beta", "Alfa", "GAMMA"}) {
        EjecutarComando(QStringLiteral("INSERT INTO Partidas (Par_Id, Par_Nombre, Par_Fecha_Creacion, Par_Fecha_Actu) "
                                       "SELECT IFNULL(MAX(Par_Id), 0) + 1, ?, '2026-12-01', '2026-12-02' FROM Partidas"),
                        {QString::fromLatin1(nombre)});
    }
    // The date is put in front of the name but the rows are sorted by name alone, which is why an
    // entry of the 15th can precede those of the 2nd.
    Recordset rs = EjecutarConsulta(QStringLiteral("SELECT IFNULL(strftime('%Y-%m-%d', Par_Fecha_Actu), '') || IFNULL(Par_Nombre, '') "
                                                   "FROM Partidas WHERE Par_Id > 0 ORDER BY Par_Nombre"));
    QStringList lista;
    RecordsetAVector(rs, 0, lista);
    // A binary order would put GAMMA before beta, as capitals come first in ASCII. The @ sorts
    // before the letters either way, so the working game heads the list.
    EXPECT_EQ(lista, QStringList({"2026-12-15@ACTUAL@", "2026-12-02Alfa", "2026-12-02beta", "2026-12-02GAMMA"}));
    // The result of trim carries no column collation, so NOCASE has to be written out. "  alfa "
    // is trimmed to "alfa" and matches "Alfa": one row deleted.
    EXPECT_EQ(EjecutarComando(QStringLiteral("DELETE FROM Partidas WHERE trim(Par_Nombre) = trim(?) COLLATE NOCASE AND Par_Id > 0"),
                              {QStringLiteral("  alfa ")}),
              1);
}

TEST_F(PartidaEnServidor, LaListaDeOpcionesVaEnOrdenDeIdConIdBarraValor)
{
    const int p = NuevaPartida();
    // Without ORDER BY the rows come in the order the table gives. The first and last pairs
    // checked below, ids 1 and 53, depend on that being the order of the ids.
    Recordset rs = EjecutarConsulta(QStringLiteral("SELECT Opc_Id || '|' || IFNULL(Opc_Valor, '') FROM Opciones WHERE Par_Id = ?"), adOpenKeyset, {p});
    QStringList pares;
    RecordsetAVector(rs, 0, pares);
    ASSERT_EQ(pares.size(), 20);
    EXPECT_EQ(pares.first(), QStringLiteral("1|3"));
    EXPECT_EQ(pares.last(), QStringLiteral("53|5"));
    // An update for an option id that does not exist changes no row and reports 0; it is not an
    // error.
    EXPECT_EQ(EjecutarComando(QStringLiteral("UPDATE Opciones SET Opc_Valor = ? WHERE Par_Id = ? AND Opc_Id = ?"), {QStringLiteral("7"), p, 999}), 0);
}

TEST_F(PartidaEnServidor, QuienOcupaUnContinenteEnteroCoincideConLaVista)
{
    const int p = NuevaPartida();
    Alta(p, 1, QStringLiteral("Ana"));
    Alta(p, 2, QStringLiteral("Beto"));
    // Colour 1 holds Oceanía (46..50) and one country of Asia; colour 2 the rest.
    for (int pais = 1; pais <= kPaises; ++pais) {
        // Colour 1 gets countries 45 to 50: 45 is the one in Asia, the other five are Oceanía.
        // Every country has exactly one owner.
        EjecutarComando(QStringLiteral("INSERT INTO Tropas (Par_Id, Pas_Id, Col_Id, Tro_Cantidad, Tro_Fijos) VALUES (?, ?, ?, 1, 0)"),
                        {p, pais, pais >= 45 ? 1 : 2});
    }
    Recordset cuenta = EjecutarConsulta(QStringLiteral("SELECT Con_Id, Paises FROM Vw_Paises_x_Continente_x_Jugador "
                                                       "WHERE Par_Id = ? AND Col_Id = 1 ORDER BY Con_Id"),
                                        adOpenKeyset, {p});
    ASSERT_EQ(cuenta.RecordCount(), 2) << "one row per continent where the colour holds a country";
    // Ordered by Con_Id, Asia (4) comes first with one country, then Oceanía (6) with five.
    EXPECT_EQ(cuenta.Valor(1).toInt(), 1);
    cuenta.MoveNext();
    EXPECT_EQ(cuenta.Valor(1).toInt(), 5);
    // A continent is held whole when the colour's count equals the continent's total. For colour
    // 1, Oceanía matches with 5 = 5, while its single country in Asia falls short.
    const QString enteros = QStringLiteral(
        "SELECT vj.Con_Id FROM Vw_Paises_x_Continente_x_Jugador vj, Vw_Paises_x_Continente vc "
        "WHERE vc.Con_Id = vj.Con_Id AND vc.Paises = vj.Paises AND vj.Par_Id = ? AND vj.Col_Id = ? ORDER BY vj.Con_Id");
    Recordset uno = EjecutarConsulta(enteros, adOpenKeyset, {p, 1});
    ASSERT_EQ(uno.RecordCount(), 1);
    EXPECT_EQ(uno.Valor(0).toInt(), 6);
    // Colour 2 lacks only country 45 in Asia and has nothing in Oceanía, so continents 1, 2, 3 and
    // 5 remain.
    EXPECT_EQ(EjecutarConsulta(enteros, adOpenKeyset, {p, 2}).RecordCount(), 4) << "all but Asia and Oceanía";
}

TEST_F(PartidaEnServidor, LasReservasSeLeenYDescuentanPorElContinenteDelPais)
{
    const int p = NuevaPartida();
    Alta(p, 4, QStringLiteral("Ana"));
    // No continent is named, so all seven pools are set to 5, 35 troops in total.
    EjecutarComando(QStringLiteral("UPDATE Tropas_Disponibles SET Tdi_Cantidad = 5 WHERE Par_Id = ? AND Col_Id = 4"), {p});
    // The two tables are not joined on a column, but p.Pas_Id = ? picks a single country, so the
    // pool is not counted several times. The result is 5 and not 35, because Con_Id IS NULL keeps
    // the free pool only.
    const QVariant libre = EjecutarConsultaValor(QStringLiteral("SELECT SUM(td.Tdi_Cantidad) FROM Tropas_Disponibles td, Paises p "
                                                                "WHERE td.Par_Id = ? AND td.Col_Id = ? AND td.Con_Id IS NULL AND p.Pas_Id = ?"),
                                                 {p, 4, 17});
    EXPECT_EQ(libre.toInt(), 5);
    // Country 17 lies in Europa: only that pool is debited.
    EXPECT_EQ(EjecutarComando(QStringLiteral("UPDATE Tropas_Disponibles SET Tdi_Cantidad = Tdi_Cantidad - ? "
                                             "WHERE Par_Id = ? AND Col_Id = ? AND Con_Id = (SELECT Con_Id FROM Paises WHERE Pas_Id = ?)"),
                              {2, p, 4, 17}),
              1);
    // 5 - 2 = 3 in the pool of Europa, and 35 - 2 = 33 over all seven: the second sum shows that
    // no other pool was touched.
    EXPECT_EQ(Contar(QStringLiteral("SELECT Tdi_Cantidad FROM Tropas_Disponibles WHERE Par_Id = ? AND Col_Id = 4 AND Con_Id = 5"), {p}), 3);
    EXPECT_EQ(Contar(QStringLiteral("SELECT SUM(Tdi_Cantidad) FROM Tropas_Disponibles WHERE Par_Id = ? AND Col_Id = 4"), {p}), 33);
}

TEST_F(PartidaEnServidor, LasCartasLibresYElCanjeSeLeenPorElPaisDeLaCarta)
{
    const int p = NuevaPartida();
    Alta(p, 1, QStringLiteral("Ana"));
    for (int tarjeta : {3, 4, 5})
        EjecutarComando(QStringLiteral("INSERT INTO Jugadores_Tarjetas (Par_Id, Col_Id, Tar_Id, Jut_Cobrada) VALUES (?, 1, ?, 'N')"), {p, tarjeta});
    // A card is free when nobody in this game holds it: 50 - 3 = 47. The game id belongs inside
    // the subquery, since the same card may be held in another saved game.
    EXPECT_EQ(EjecutarConsulta(QStringLiteral("SELECT Tar_Id FROM Tarjetas t WHERE NOT EXISTS "
                                              "(SELECT 1 FROM Jugadores_Tarjetas jt WHERE jt.Par_Id = ? AND jt.Tar_Id = t.Tar_Id)"),
                               adOpenKeyset, {p})
                  .RecordCount(),
              kPaises - 3);
    // The exchange names countries and not cards, so it goes through Tarjetas. The test counts on
    // cards 3, 4 and 5 showing countries 3, 4 and 5.
    Recordset figuras = EjecutarConsulta(QStringLiteral("SELECT t.Fig_Id FROM Jugadores_Tarjetas jt JOIN Tarjetas t ON t.Tar_Id = jt.Tar_Id "
                                                        "WHERE jt.Par_Id = ? AND jt.Col_Id = ? AND t.Pas_Id IN (?, ?, ?) ORDER BY t.Pas_Id"),
                                         adOpenKeyset, {p, 1, 3, 4, 5});
    EXPECT_EQ(figuras.RecordCount(), 3);
    EXPECT_EQ(EjecutarComando(QStringLiteral("DELETE FROM Jugadores_Tarjetas WHERE Par_Id = ? AND Col_Id = ? AND Tar_Id IN "
                                             "(SELECT Tar_Id FROM Tarjetas WHERE Pas_Id IN (?, ?, ?))"),
                              {p, 1, 3, 4, 5}),
              3);
}

TEST_F(PartidaEnServidor, LaPrimeraRondaPasaAlSiguienteSoloCuandoElJugadorExiste)
{
    const int p = NuevaPartida();
    Alta(p, 1, QStringLiteral("Ana"));
    // Colour 1 hands over to colour 4, but no player of colour 4 is registered. The first rotation
    // can therefore succeed and the second has no row to start from.
    EjecutarComando(QStringLiteral("UPDATE Jugadores SET Jug_Prox_Ronda = 4 WHERE Par_Id = ? AND Col_Id = 1"), {p});
    // The new first player is read from the row of the present one. When that row is missing the
    // subquery yields Null, and without the EXISTS condition the update would store it.
    const QString rotar = QStringLiteral(
        "UPDATE Partidas SET Par_Ronda_Primero = (SELECT j.Jug_Prox_Ronda FROM Jugadores j "
        "WHERE j.Par_Id = Partidas.Par_Id AND j.Col_Id = Partidas.Par_Ronda_Primero) "
        "WHERE Par_Id = ? AND EXISTS (SELECT 1 FROM Jugadores j WHERE j.Par_Id = Partidas.Par_Id AND j.Col_Id = Partidas.Par_Ronda_Primero)");
    EjecutarComando(QStringLiteral("UPDATE Partidas SET Par_Ronda_Primero = 1 WHERE Par_Id = ?"), {p});
    EXPECT_EQ(EjecutarComando(rotar, {p}), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT Par_Ronda_Primero FROM Partidas WHERE Par_Id = ?"), {p}), 4);
    EXPECT_EQ(EjecutarComando(rotar, {p}), 0) << "colour 4 has no row: nothing is written, never a Null";
    EXPECT_EQ(Contar(QStringLiteral("SELECT Par_Ronda_Primero FROM Partidas WHERE Par_Id = ?"), {p}), 4);
}

// The file holds every saved game: what a turn reads for one player, one
// country or one round searches its rows by index. Walking all the games'
// rows, or an index the engine builds for one statement, grows with the file.
TEST_F(PartidaEnServidor, LasLecturasDeUnTurnoBuscanPorIndice)
{
    // A statement and the beginnings of the plan steps it may use although they walk rows or build
    // an index. An empty list allows none.
    struct Caso {
        const char* sql;
        // The only walks allowed: over a view's few rows and the six continents.
        QStringList permitidos;
    };
    const Caso casos[] = {
        {"SELECT Con_Id, Tdi_Cantidad FROM Tropas_Disponibles WHERE Par_Id = ? AND Col_Id = ?", {}},
        {"UPDATE Tropas_Disponibles SET Tdi_Cantidad = 0 WHERE Par_Id = ?", {}},
        {"SELECT vj.Col_Id, vj.Con_Id FROM Vw_Paises_x_Continente_x_Jugador vj "
         "JOIN Vw_Paises_x_Continente vc ON vc.Con_Id = vj.Con_Id AND vc.Paises = vj.Paises "
         "WHERE vj.Par_Id = ? ORDER BY vj.Col_Id, vj.Con_Id",
         {QStringLiteral("SCAN vj"), QStringLiteral("SCAN c"), QStringLiteral("SEARCH vc USING AUTOMATIC")}},
        {"SELECT Col_Id, COUNT(*) FROM Tropas WHERE Par_Id = ? GROUP BY Col_Id", {}},
        {"SELECT t.Pas_Id, t.Col_Id, t.Tro_Cantidad, t.Tro_Fijos, p.Pas_Nombre FROM Tropas t "
         "LEFT JOIN Paises p ON p.Pas_Id = t.Pas_Id WHERE t.Par_Id = ? AND t.Pas_Id IN (?, ?)",
         {}},
        {"SELECT Par_Activo_Ronda, Par_Ronda_Tipo, Par_Activo_Estado FROM Partidas WHERE Par_Id = ?", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        const QString sql = QString::fromLatin1(c.sql);
        // Binds the value 1 to each question mark, for instance twice for the first statement. The
        // values need not match any row: EXPLAIN QUERY PLAN only describes the steps, so the
        // UPDATE changes nothing.
        Recordset plan = EjecutarConsulta(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, adOpenKeyset,
                                          QVariantList(sql.count(u'?'), 1));
        // A plan without steps would skip the loop and pass with nothing checked.
        ASSERT_FALSE(plan.Eof());
        for (; !plan.Eof(); plan.MoveNext()) {
            // Searches through a stored index are skipped. An automatic index appears in a step
            // that begins with SEARCH, so that word is looked for anywhere in the text and not
            // only at its start.
            const QString paso = plan.Valor(QStringLiteral("detail")).toString();
            if (!paso.startsWith(QStringLiteral("SCAN ")) && !paso.contains(QStringLiteral("AUTOMATIC")))
                continue;
            EXPECT_TRUE(std::any_of(c.permitidos.begin(), c.permitidos.end(),
                                    [&](const QString& p) { return paso.startsWith(p); }))
                << paso.toStdString();
        }
    }
}

} // namespace
