/*
 * Tests the country tables from loading to use: the map is read from small databases, then
 * neighbour lists, own countries, continent counts and percentages are taken from it, and
 * ValidarMapa judges broken maps. The tables are globals of mdlVP, so a test that loads several
 * maps must disconnect and reset between them. Failures do not reach the caller as exceptions
 * here; RegistroErrores collects the reports, and the tests check those together with what was
 * left in the tables. A list with no countries is {0}, not an empty vector.
 */
#include "MundoPrueba.h"
#include "Soporte.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>

using namespace mdlVP;
using prueba::ConMapa;
using prueba::ConMundo;

namespace {

// Records the calls to the view in the order they arrive, so tests can check both their number and
// their sequence. Country ids are widened to int, which makes failure messages print numbers
// instead of characters.
struct VistaGrabada : VistaTablero {
    std::vector<int> fichas;
    std::vector<std::pair<int, float>> valores;
    std::vector<std::pair<int, double>> porcentajes;
    void PrepararFicha(std::uint8_t pais) override { fichas.push_back(pais); }
    void MostrarValor(std::uint8_t pais, float valor) override { valores.push_back({pais, valor}); }
    void MostrarPorcentajeContinente(int k, double p) override { porcentajes.push_back({k, p}); }
};

} // namespace

TEST_F(ConMapa, CargaElMapaConSuFilaCero)
{
    Abrir(prueba::PaisesDelMundo(), prueba::LimitesDelMundo());
    VistaGrabada vista;
    // Must be set before the load, because cargarInfoMapa is what asks the view to prepare the
    // tokens. The fixture's TearDown removes the view again.
    EstablecerVista(&vista);
    soporte::RegistroErrores errores;
    cargarInfoMapa();
    EXPECT_EQ(errores.size(), 0u);
    ASSERT_EQ(vecPaises.size(), 51u);
    EXPECT_EQ(UltimoPais(), 50);
    // The database names row 0 "(ninguno)", but the load leaves that name out of the table.
    EXPECT_TRUE(vecPaises[0].Nombre.isEmpty());
    EXPECT_EQ(vecPaises[0].Continente, 0);
    EXPECT_EQ(vecPaises[17].Nombre, QStringLiteral("País 17"));
    EXPECT_EQ(vecPaises[17].Continente, 2);
    EXPECT_EQ(vecPaises[50].Continente, 6);
    ASSERT_EQ(vista.fichas.size(), 50u);  // no token for row 0
    EXPECT_EQ(vista.fichas.front(), 1);
    EXPECT_EQ(vista.fichas.back(), 50);
    const int totales[] = {9, 10, 8, 12, 7, 4};
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(PaisesDelContinente(k), totales[k - 1]) << k;
    EXPECT_EQ(PaisesDelContinente(0), 1);  // the placeholder row has continent 0
}

// Maps that break the rules: the failure is reported under cargarInfoMapa and
// the load stops where it met it.
TEST_F(ConMapa, UnMapaMalFormadoSeReportaYCortaLaCarga)
{
    struct Caso {
        const char* nombre;
        std::vector<prueba::FilaPais> paises;
        long numero;
        size_t tamano;      // of vecPaises afterwards
        int ultimoCargado;  // highest id that got its name
    };
    auto continente7 = prueba::PaisesDelMundo();
    // Row 0 comes first in the vector, so index 3 is the country with id 3.
    continente7[3].continente = 7;
    // The table gets one slot per row and the id is the index. Without row 0 there are 50 slots, 0
    // to 49, so id 50 does not fit. With id 51 the slot exists, yet the load still stops there and
    // leaves it unnamed. Continent 7 fails after the name of country 3 was stored, so 3 counts as
    // loaded. Ids 0 to 255 make 256 rows, which overflows before the table gets any size.
    std::vector<Caso> casos = {
        {"sin fila 0", prueba::PaisesDelMundo(50, false), mdlInterfase::ErrSubindice, 50, 49},
        {"id 51", prueba::PaisesDelMundo(51), mdlInterfase::ErrSubindice, 52, 50},
        {"continente 7", continente7, mdlInterfase::ErrSubindice, 51, 3},
        {"256 filas", prueba::PaisesDelMundo(255), mdlInterfase::ErrDesbordamiento, 0, 0},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // There is only one connection, so the previous map must be closed before the next is
        // opened.
        prueba::Desconectar();
        prueba::ReiniciarTablas();
        // A new file for each case, since CrearMapa creates its tables and would fail on a file
        // that already has them.
        const QString archivo = QStringLiteral("m%1.zorv").arg(++n);
        prueba::CrearMapa(dir_.filePath(archivo), c.paises, {});
        ASSERT_TRUE(mdlInterfase::conectarBaseDatos(archivo, mdlInterfase::ModoBaseDatos::SoloLectura, dir_.path()));
        soporte::RegistroErrores errores;
        cargarInfoMapa();
        ASSERT_EQ(errores.size(), 1u);
        EXPECT_EQ(errores.errores()[0].rutina, QStringLiteral("cargarInfoMapa"));
        EXPECT_EQ(errores.errores()[0].modulo, QStringLiteral("mdlVP"));
        EXPECT_EQ(errores.errores()[0].numero, c.numero);
        ASSERT_EQ(vecPaises.size(), c.tamano);
        // Checks both directions: ids up to the last loaded one have a name, and later ones have
        // none.
        for (size_t id = 1; id < vecPaises.size(); ++id)
            EXPECT_EQ(vecPaises[id].Nombre.isEmpty(), static_cast<int>(id) > c.ultimoCargado) << id;
    }
    // With no map every routine that walks the countries reports and gives nothing.
    soporte::RegistroErrores errores;
    // Relies on the 256-row case being last, because it leaves vecPaises empty.
    EXPECT_EQ(CantidadPaisesJugador(3), 0);
    // Starts with a country in it to show that the old content is replaced by {0} and not kept.
    ListaPaises lista = {7};
    CargarVectorConMisPaises(lista, 0);
    EXPECT_EQ(lista, ListaPaises{0});
    EXPECT_EQ(errores.size(), 2u);
}

TEST_F(ConMundo, ListasDeVecinosEnElOrdenDeLaBase)
{
    ListaPaises lista;
    CargarPaisesLimitrofes(lista, 5);
    EXPECT_EQ(lista, (ListaPaises{4, 6, 9, 2}));
    // A country without borders gives the single entry 0.
    CargarPaisesLimitrofes(lista, 50);
    EXPECT_EQ(lista, ListaPaises{0});

    // This variant puts the country itself first. With true it keeps only neighbours of that
    // country's own colour.
    vPaisesLimitrofes(5, lista, false);
    EXPECT_EQ(lista, (ListaPaises{5, 4, 6, 9, 2}));
    vPaisesLimitrofes(5, lista, true);  // 9 belongs to colour 2
    EXPECT_EQ(lista, (ListaPaises{5, 4, 6, 2}));
    // The filter compares with the colour of country 7, not with intMiColor: neighbour 6 has
    // colour 3 and drops out, while 8 has colour 2 and stays.
    vPaisesLimitrofes(7, lista, true);  // a foreign country and its own kind
    EXPECT_EQ(lista, (ListaPaises{7, 8}));
    // The country itself is always in the list, so no 0 is added when it has no neighbours.
    vPaisesLimitrofes(50, lista, false);
    EXPECT_EQ(lista, ListaPaises{50});
    // Country 2 is the only neighbour of 1, so recolouring it leaves 1 alone in the filtered list.
    vecPaises[2].Color = 4;
    vPaisesLimitrofes(1, lista, true);
    EXPECT_EQ(lista, ListaPaises{1});
}

TEST_F(ConMundo, PaisesPropiosYCuentaPorColor)
{
    ListaPaises lista;
    // Continent 0 means the whole map; another number limits the list to that continent.
    CargarVectorConMisPaises(lista, 0);
    EXPECT_EQ(lista, (ListaPaises{1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15}));
    CargarVectorConMisPaises(lista, 2);
    EXPECT_EQ(lista, (ListaPaises{10, 11, 12, 13, 14, 15}));
    CargarVectorConMisPaises(lista, 4);
    EXPECT_EQ(lista, ListaPaises{0});
    // The three colours add up to 12 + 10 + 28 = 50, so the placeholder row is not counted for any
    // of them.
    EXPECT_EQ(CantidadPaisesJugador(3), 12);
    EXPECT_EQ(CantidadPaisesJugador(2), 10);
    EXPECT_EQ(CantidadPaisesJugador(4), 28);
    EXPECT_EQ(CantidadPaisesJugador(6), 0);
}

TEST_F(ConMundo, CuentaPorContinenteYPorcentajes)
{
    const std::int16_t propios[] = {6, 6, 0, 0, 0, 0};
    // Half of each continent rounded down: 9 countries give 4 and 7 give 3.
    const std::int16_t mitades[] = {4, 5, 4, 6, 3, 2};
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(vecContinentes[k].Propios, propios[k - 1]) << k;
        EXPECT_EQ(vecContinentes[k].Mitad, mitades[k - 1]) << k;
    }
    VistaGrabada vista;
    EstablecerVista(&vista);
    MostrarPorcentajeCompletitudContinentes();
    ASSERT_EQ(vista.porcentajes.size(), 6u);
    // The comparison is exact, so the division comes before the multiplication; another order
    // could round differently.
    EXPECT_EQ(vista.porcentajes[0], (std::pair<int, double>{1, 6.0 / 9 * 100}));
    EXPECT_EQ(vista.porcentajes[1], (std::pair<int, double>{2, 60.0}));
    EXPECT_EQ(vista.porcentajes[2].second, 0.0);

    // A continent with no country: the percentage fails there and the rest is not shown.
    vecContinentes[4].Total = 0;
    // Drops the six entries of the first pass, so the count below covers only continents 1 to 3,
    // shown before the failure at 4.
    vista.porcentajes.clear();
    soporte::RegistroErrores errores;
    MostrarPorcentajeCompletitudContinentes();
    EXPECT_EQ(vista.porcentajes.size(), 3u);
    ASSERT_EQ(errores.size(), 1u);
    EXPECT_EQ(errores.errores()[0].numero, mdlInterfase::ErrDesbordamiento);  // 0 / 0
}

TEST_F(ConMapa, ValidarMapaNombraLaPrimeraReglaRota)
{
    struct Caso {
        const char* nombre;
        std::vector<prueba::FilaPais> paises;
        std::vector<std::pair<int, int>> limites;
        QString problema;
    };
    auto sinContinente6 = prueba::PaisesDelMundo();
    // Moves the four countries of continent 6 to 5, so the map keeps its 50 countries and only the
    // empty continent is wrong.
    for (auto& p : sinContinente6)
        if (p.continente == 6)
            p.continente = 5;
    auto sinNombre = prueba::PaisesDelMundo();
    sinNombre[12].nombre.clear();
    auto unSentido = prueba::LimitesDelMundo();
    // Removes the row 2 to 5, the very last one written, while 5 to 2 stays. The message therefore
    // names 5-2.
    unSentido.pop_back();
    auto duplicada = prueba::LimitesDelMundo();
    // The chain already contains 7 to 8. A repeated row is reported as an invalid border, with the
    // same message as a country bordering itself.
    duplicada.push_back({7, 8});
    auto propia = prueba::LimitesDelMundo();
    propia.push_back({9, 9});
    auto desdeCero = prueba::LimitesDelMundo();
    // Row 0 is only a placeholder, so a border that starts there breaks the map.
    desdeCero.push_back({0, 4});
    const std::vector<Caso> casos = {
        {"válido", prueba::PaisesDelMundo(), prueba::LimitesDelMundo(), QString()},
        {"continente vacío", sinContinente6, prueba::LimitesDelMundo(), QStringLiteral("El continente 6 no tiene países.")},
        {"sin nombre", sinNombre, prueba::LimitesDelMundo(), QStringLiteral("El país 12 no tiene nombre.")},
        {"un sentido", prueba::PaisesDelMundo(), unSentido, QStringLiteral("La frontera 5-2 no está en ambos sentidos.")},
        {"duplicada", prueba::PaisesDelMundo(), duplicada, QStringLiteral("La frontera 7-8 no es válida.")},
        {"consigo mismo", prueba::PaisesDelMundo(), propia, QStringLiteral("La frontera 9-9 no es válida.")},
        {"país 0", prueba::PaisesDelMundo(), desdeCero, QStringLiteral("El país 0 tiene fronteras.")},
        {"sin mapa", {}, {}, QStringLiteral("El mapa no tiene entre 1 y 50 países.")},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        prueba::Desconectar();
        prueba::ReiniciarTablas();
        const QString archivo = QStringLiteral("v%1.zorv").arg(++n);
        prueba::CrearMapa(dir_.filePath(archivo), c.paises, c.limites);
        ASSERT_TRUE(mdlInterfase::conectarBaseDatos(archivo, mdlInterfase::ModoBaseDatos::SoloLectura, dir_.path()));
        soporte::RegistroErrores errores;
        cargarInfoMapa();
        EXPECT_EQ(ValidarMapa(), c.problema);
    }
}

// The generated Virtual.zorv satisfies what the load and the lists rely on.
TEST(MapaGenerado, SeCargaConFronterasSimetricas)
{
    // The generated database is optional for the test run, so its absence skips the test and does
    // not fail it.
    if (!QFileInfo::exists(QDir(soporte::CarpetaDatos()).filePath(QStringLiteral("Virtual.zorv"))))
        GTEST_SKIP() << "Virtual.zorv has not been generated";
    QTemporaryDir dir;
    soporte::CopiarBaseDatos(QStringLiteral("Virtual.zorv"), dir.path());
    // This test does not use the ConMapa fixture, so it resets the tables itself here and again at
    // the end.
    prueba::ReiniciarTablas();
    ASSERT_TRUE(mdlInterfase::conectarBaseDatos(QStringLiteral("Virtual.zorv"),
                                                mdlInterfase::ModoBaseDatos::SoloLectura, dir.path()));
    soporte::RegistroErrores errores;
    cargarInfoMapa();
    ASSERT_EQ(vecPaises.size(), 51u);
    int suma = 0;
    for (int k = 1; k <= 6; ++k) {
        EXPECT_GE(PaisesDelContinente(k), 1) << k;
        suma += PaisesDelContinente(k);
    }
    // The placeholder belongs to continent 0 and is left out of the sum, so each of the 50
    // countries lies in one of the six continents.
    EXPECT_EQ(suma, 50);
    // One slot more than there are countries, so that the id is the index; slot 0 stays unused.
    std::vector<ListaPaises> vecinos(51);
    for (int i = 1; i <= 50; ++i) {
        EXPECT_FALSE(vecPaises[i].Nombre.isEmpty()) << i;
        EXPECT_GE(vecPaises[i].Continente, 1) << i;
        CargarPaisesLimitrofes(vecinos[i], static_cast<std::uint8_t>(i));
        EXPECT_NE(vecinos[i], ListaPaises{0}) << i;
    }
    // A second pass, because checking a border needs the list of the neighbour, which may have a
    // higher id and be filled later.
    for (int i = 1; i <= 50; ++i)
        for (std::uint8_t j : vecinos[i]) {
            EXPECT_TRUE(j >= 1 && j <= 50 && j != i) << i << "-" << int(j);
            // EXPECT_TRUE reports but does not stop, so this keeps a bad id from indexing outside
            // vecinos.
            if (j >= 1 && j <= 50) {
                // Exactly one return entry: 0 would mean a one-way border and 2 a duplicated row.
                EXPECT_EQ(std::count(vecinos[j].begin(), vecinos[j].end(), i), 1) << i << "-" << int(j);
            }
        }
    ListaPaises deCero;
    CargarPaisesLimitrofes(deCero, 0);
    EXPECT_EQ(deCero, ListaPaises{0});
    EXPECT_EQ(ValidarMapa(), QString());
    EXPECT_EQ(errores.size(), 0u);
    // Closes the database while its folder still exists; dir deletes it when the test returns.
    prueba::Desconectar();
    prueba::ReiniciarTablas();
}
