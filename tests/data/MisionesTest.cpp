// Every mission can be won on this map: a witness ownership meets it under the
// end-of-turn judging, and the same ownership short of one needed country does not.
#include "Mision.h"
#include "Soporte.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>

using namespace mdlInterfase;

namespace {

constexpr int kPartida = 1;
// Repartir gives an owner to each id from 1 to this number, so it has to match the ids in Paises.
constexpr int kPaises = 50;

// Returns the query's first value as an int, whatever that value is: the tests also read a
// continent, a mission id and an option through it. A null converts to 0.
int Contar(const QString& sql, const QVariantList& valores)
{
    return EjecutarConsultaValor(sql, valores).toInt();
}

// The server's end-of-turn judging of the player's mission in game 1.
bool CumplioMision(int color)
{
    bool comun = false;
    return mdlServidor::CumplioMision(kPartida, color, comun);
}

// Each test gets its own copy of the server database, holding game 1 with six players. Testigo
// works out an ownership from the mission's rows, Repartir writes it to the tables, and
// CumplioMision judges what is stored there.
class JuicioDeMisiones : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        soporte::CopiarBaseDatos(QStringLiteral("Servidor.zorv"), dir.path());
        ASSERT_TRUE(conectarBaseDatos(QStringLiteral("Servidor.zorv"), ModoBaseDatos::Escritura, dir.path()));
        EjecutarComando(QStringLiteral("INSERT INTO Partidas (Par_Id, Par_Nombre) VALUES (?, '@ACTUAL@')"), {kPartida});
        // The rows with Par_Id 0 are the defaults; the game gets its own copy, which a test can
        // change without touching them.
        EjecutarComando(QStringLiteral("INSERT INTO Opciones (Par_Id, Opc_Id, Opc_Valor) SELECT ?, Opc_Id, Opc_Valor FROM Opciones WHERE Par_Id = 0"),
                        {kPartida});
        for (int color = 1; color <= 6; ++color)
            EjecutarComando(QStringLiteral("INSERT INTO Jugadores (Par_Id, Col_Id, Jug_Nombre, Jug_Tipo, Jug_Nro_Canje) VALUES (?, ?, ?, 'N', 0)"),
                            {kPartida, color, QStringLiteral("J%1").arg(color)});
    }
    void TearDown() override
    {
        desconectarBaseDatos();
        EXPECT_EQ(errores.size(), 0u);
    }

    // The player holds exactly these countries; another colour holds the rest.
    void Repartir(int color, int mision, const std::vector<int>& propios)
    {
        // Clears the previous deal, so that a test can deal several times without leaving two
        // owners for a country.
        EjecutarComando(QStringLiteral("DELETE FROM Tropas WHERE Par_Id = ?"), {kPartida});
        for (int pais = 1; pais <= kPaises; ++pais) {
            const bool suyo = std::find(propios.begin(), propios.end(), pais) != propios.end();
            // The rest goes to the next colour, with 6 wrapping round to 1, so no country is left
            // without an owner.
            EjecutarComando(QStringLiteral("INSERT INTO Tropas (Par_Id, Pas_Id, Col_Id, Tro_Cantidad, Tro_Fijos) VALUES (?, ?, ?, 1, 0)"),
                            {kPartida, pais, suyo ? color : color % 6 + 1});
        }
        EjecutarComando(QStringLiteral("UPDATE Jugadores SET Mis_Id = ? WHERE Par_Id = ? AND Col_Id = ?"), {mision, kPartida, color});
    }

    // Countries that meet the mission's rows, in the order they were needed.
    std::vector<int> Testigo(int mision)
    {
        std::vector<int> propios;
        // Adds countries in query order until tengo() reaches hasta, skipping those already held.
        // tengo() is asked again before each row, so countries taken for earlier objective rows
        // count and only the shortfall is added.
        const auto agregar = [&](const QString& sql, const QVariantList& valores, int hasta, const std::function<int()>& tengo) {
            Recordset rs = EjecutarConsulta(sql, adOpenKeyset, valores);
            for (; !rs.Eof() && tengo() < hasta; rs.MoveNext()) {
                if (std::find(propios.begin(), propios.end(), rs.Valor(0).toInt()) == propios.end())
                    propios.push_back(rs.Valor(0).toInt());
            }
        };
        const auto enContinente = [&](int c) {
            return static_cast<int>(std::count_if(propios.begin(), propios.end(), [&](int p) {
                return Contar(QStringLiteral("SELECT Con_Id FROM Paises WHERE Pas_Id = ?"), {p}) == c;
            }));
        };
        Recordset filas = EjecutarConsulta(QStringLiteral("SELECT Con_Id, Mob_Cant_Paises, Mob_Limitrofes FROM Misiones_Objetivos "
                                                          "WHERE Mis_Id = ? ORDER BY Mob_Id"),
                                           adOpenKeyset, {mision});
        for (; !filas.Eof(); filas.MoveNext()) {
            const QVariant continente = filas.Valor(0), limitrofes = filas.Valor(2);
            const int cantidad = filas.Valor(1).toInt();
            if (!continente.isNull()) {
                const int c = continente.toInt();
                agregar(QStringLiteral("SELECT Pas_Id FROM Paises WHERE Con_Id = ? ORDER BY Pas_Id"), {c}, cantidad, [&] { return enContinente(c); });
            } else if (limitrofes.isNull()) {
                // A row with neither continent nor chain asks for a plain total, so everything
                // held so far counts towards it.
                agregar(QStringLiteral("SELECT Pas_Id FROM Paises WHERE Pas_Id > 0 ORDER BY Pas_Id"), {}, cantidad,
                        [&] { return static_cast<int>(propios.size()); });
            }
            if (!limitrofes.isNull()) {
                // Finds countries A, B and C where A borders B, B borders C, and C is not A again.
                // The ordering with LIMIT 1 picks the same chain on every run.
                Recordset cadena = EjecutarConsulta(QStringLiteral(
                    "SELECT l1.Pas_Id_Desde, l1.Pas_Id_Hasta, l2.Pas_Id_Hasta FROM Limites l1, Limites l2, Paises px, Paises py, Paises pz "
                    "WHERE l2.Pas_Id_Desde = l1.Pas_Id_Hasta AND l2.Pas_Id_Hasta <> l1.Pas_Id_Desde "
                    "AND px.Pas_Id = l1.Pas_Id_Desde AND py.Pas_Id = l1.Pas_Id_Hasta AND pz.Pas_Id = l2.Pas_Id_Hasta "
                    "AND px.Con_Id NOT IN (3, 5) AND py.Con_Id NOT IN (3, 5) AND pz.Con_Id NOT IN (3, 5) ORDER BY 1, 2, 3 LIMIT 1"));
                EXPECT_FALSE(cadena.Eof()) << "no chain outside continents 3 and 5";
                // Walks the three columns of the single row, not three rows.
                for (int i = 0; i < 3 && !cadena.Eof(); ++i)
                    propios.push_back(cadena.Valor(i).toInt());
            }
        }
        // The order matters to the caller, which drops the last element to leave the mission one
        // country short.
        return propios;
    }

    // Holds the database copy and is deleted with the fixture, after TearDown has disconnected.
    QTemporaryDir dir;
    soporte::RegistroErrores errores;
};

TEST_F(JuicioDeMisiones, CadaMisionSinColorSeCumpleConSuTestigoYNoSinElUltimoPaisQueNecesito)
{
    // Only the mission's rows decide: the common objective needs the whole world.
    EjecutarComando(QStringLiteral("UPDATE Opciones SET Opc_Valor = '50' WHERE Par_Id = ? AND Opc_Id = 32"), {kPartida});
    // Missions with a colour to destroy are left out, because they depend on who eliminated that
    // player and not on ownership alone.
    Recordset misiones = EjecutarConsulta(QStringLiteral("SELECT Mis_Id FROM Misiones WHERE Mis_Id NOT IN "
                                                         "(SELECT Mis_Id FROM Misiones_Objetivos WHERE Col_Id IS NOT NULL) ORDER BY Mis_Id"));
    // Keeps the loop from passing without having judged anything.
    EXPECT_GE(misiones.RecordCount(), 7);
    for (; !misiones.Eof(); misiones.MoveNext()) {
        const int mision = misiones.Valor(0).toInt();
        SCOPED_TRACE(mision);
        std::vector<int> testigo = Testigo(mision);
        Repartir(1, mision, testigo);
        EXPECT_TRUE(CumplioMision(1));
        testigo.pop_back();
        Repartir(1, mision, testigo);
        EXPECT_FALSE(CumplioMision(1));
    }
}

TEST_F(JuicioDeMisiones, DestruirUnColorSoloSeCumpleSiElJugadorTomoSuUltimoPais)
{
    Recordset destruir = EjecutarConsulta(QStringLiteral("SELECT Mis_Id, Col_Id FROM Misiones_Objetivos WHERE Col_Id IS NOT NULL ORDER BY Col_Id"));
    ASSERT_EQ(destruir.RecordCount(), 6);
    for (; !destruir.Eof(); destruir.MoveNext()) {
        const int mision = destruir.Valor(0).toInt(), objetivo = destruir.Valor(1).toInt();
        // The three colours always differ: target 5 gives player 6 and other 1, target 6 gives
        // player 1 and other 2.
        const int jugador = objetivo % 6 + 1, otro = jugador % 6 + 1;
        SCOPED_TRACE(mision);
        // Repartir hands the remaining 47 countries to otro, so the target holds none in all three
        // cases and only Jug_Eliminado_Por changes the verdict. Three countries are also far from
        // the common objective's 30.
        Repartir(jugador, mision, {1, 2, 3});
        const struct {
            int eliminadoPor;
            bool cumple;
        } casos[] = {{0, false}, {otro, false}, {jugador, true}};
        for (const auto& c : casos) {
            EjecutarComando(QStringLiteral("UPDATE Jugadores SET Jug_Eliminado_Por = ? WHERE Par_Id = ? AND Col_Id = ?"),
                            {c.eliminadoPor, kPartida, objetivo});
            EXPECT_EQ(CumplioMision(jugador), c.cumple) << "eliminated by " << c.eliminadoPor;
        }
    }
}

TEST_F(JuicioDeMisiones, LaCadenaLimitrofeAceptaTantosEuropeosComoSobranDeSiete)
{
    // Contar gives 0 if no mission has a chain row, which the next line catches.
    const int mision = Contar(QStringLiteral("SELECT Mis_Id FROM Misiones_Objetivos WHERE Mob_Limitrofes IS NOT NULL"), {});
    ASSERT_GT(mision, 0);
    const std::vector<int> europa = {17, 18, 19, 20, 21, 22, 23, 24};
    // Takes the first list by value, so the shared Europa lists stay unchanged between cases.
    const auto con = [](std::vector<int> a, const std::vector<int>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<int> sieteEuropeos(europa.begin(), europa.end() - 1), seisEuropeos(europa.begin(), europa.end() - 2);
    // Europeans may join the chain only beyond the seven the mission needs. With 17 to 23 plus 37
    // and 38 the chain would need one of the seven, so it fails. With all eight, 8 - 7 = 1 is
    // spare and the same chain passes, but the chain through 34 needs two Europeans and fails
    // again.
    const struct {
        const char* caso;
        std::vector<int> propios;
        bool cumple;
    } casos[] = {
        {"7 of Europa and a chain in Asia", con(sieteEuropeos, {36, 37, 38}), true},
        {"6 of Europa and a chain in Asia", con(seisEuropeos, {36, 37, 38}), false},
        {"7 of Europa and a chain in America del Sur", con(sieteEuropeos, {1, 2, 3}), false},
        {"7 of Europa and a chain through Europa", con(sieteEuropeos, {37, 38}), false},
        {"all of Europa and a chain with one European", con(europa, {37, 38}), true},
        {"all of Europa and a chain with two Europeans", con(europa, {34}), false},
    };
    for (const auto& c : casos) {
        Repartir(1, mision, c.propios);
        EXPECT_EQ(CumplioMision(1), c.cumple) << c.caso;
    }
}

TEST_F(JuicioDeMisiones, ElObjetivoComunGanaSalvoEnLaConquistaDelMundo)
{
    // Countries 1..30 hold no country of Asia, which mission 8 asks for whole.
    std::vector<int> treinta(30);
    std::iota(treinta.begin(), treinta.end(), 1);
    Repartir(1, 8, treinta);
    // Confirms that the player holds exactly the number the common objective asks for, so the next
    // check tests the limit itself.
    EXPECT_EQ(Contar(QStringLiteral("SELECT Opc_Valor FROM Opciones WHERE Par_Id = ? AND Opc_Id = 32"), {kPartida}), 30);
    EXPECT_TRUE(CumplioMision(1));
    // The same 30 countries under mission 0 must not win: there the common objective does not
    // count.
    Repartir(1, 0, treinta);
    EXPECT_FALSE(CumplioMision(1));
}

} // namespace
