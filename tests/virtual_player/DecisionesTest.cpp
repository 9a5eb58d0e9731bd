// The choices behind the requests, on numbers worked out by hand.
#include "BaseDatos.h"
#include "JugadorPrueba.h"
#include "mdlVP.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mdlVP;

namespace {

// Calls the decision functions directly, without messages. Each test lays out a board with
// Tablero, sets the values, attitude or cards it needs, then checks a returned number or the
// requests that g_ recorded.
class Decision : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(prueba::AbrirMapa(dir_.path()));
        Inicializar(&g_, 3, QStringLiteral("Bot"), 40, 75);
        // No registration reply arrives in these tests, so the own colour is set by hand;
        // countries of colour 3 count as own.
        intMiColor = 3;
        CargarEstadoCliente(mdlCliente::Desconectado);
    }
    // Runs before dir_ is destroyed, so the database is closed while its folder still exists.
    void TearDown() override { mdlInterfase::desconectarBaseDatos(); }

    // Owner and troops of countries 1..8; every value 0.
    void Tablero(const std::array<int, 9>& duenos, const std::array<int, 9>& tropas)
    {
        // Index 0 is a filler that keeps array positions equal to country numbers. Names and
        // continents survive, but values and settled troops are reset, so tests set those after
        // this call.
        for (size_t i = 1; i <= 8; ++i)
            vecPaises[i] = RegistroPaisVP{vecPaises[i].Nombre, static_cast<std::int16_t>(duenos[i]),
                                          static_cast<std::int16_t>(tropas[i]), vecPaises[i].Continente, 0.0f, 0};
    }

    QTemporaryDir dir_;
    prueba::Grabador g_;
};

TEST_F(Decision, PuntajeDeRefuerzoPorActitud)
{
    // Country 4 (5 troops, value 10) faces 2, 3 and 5 with 3, 1 and 4 troops.
    Tablero({0, 1, 1, 1, 3, 2, 2, 2, 1}, {0, 1, 3, 1, 5, 4, 1, 1, 1});
    vecPaises[4].Valor = 10.0f;
    struct Caso { float actitud; float puntaje; };
    for (const Caso& c : {Caso{0.75f, 5.884292125701904f}, Caso{0.0f, 2.7780776023864746f}, Caso{1.0f, 6.919696807861328f}}) {
        sngActitud = c.actitud;
        // The score is linear in the attitude: 0.75 * 6.9197 + 0.25 * 2.7781 = 5.8843. The
        // comparison is exact, so even reordering the float arithmetic can break it.
        EXPECT_EQ(vPuntajeAgregar(4), c.puntaje) << c.actitud;
    }
}

TEST_F(Decision, ElegirPaisParaReforzar)
{
    // All own: nothing threatens anything, so the last candidate wins the tie.
    Tablero({0, 3, 3, 3, 3, 3, 3, 3, 3}, {0, 2, 2, 2, 2, 2, 2, 2, 2});
    EXPECT_EQ(vObtenerPaisObjetivoAgregar({1, 5, 3}), 3);
    EXPECT_EQ(vObtenerPaisObjetivoAgregar({0}), 0);
    // The threatened valuable country beats a later, safe one.
    Tablero({0, 1, 1, 3, 3, 2, 2, 2, 1}, {0, 1, 1, 1, 2, 8, 1, 1, 1});
    vecPaises[4].Valor = 10.0f;
    vecPaises[3].Valor = 10.0f;
    sngActitud = 0.0f;
    EXPECT_EQ(vObtenerPaisObjetivoAgregar({4, 3}), 4);
}

TEST_F(Decision, GananciaEsperadaYEleccionDelAtaque)
{
    Tablero({0, 1, 1, 3, 3, 2, 2, 2, 1}, {0, 1, 1, 1, 4, 2, 1, 1, 1});
    vecPaises[5].Valor = 20.0f;
    MatrizE e;
    vCalcularMatrizE(e, {3, 4});
    // Three of the four troops can attack two defenders, which wins with probability 0.655954
    // under the usual dice rules; times the value 20 that gives 13.119.
    EXPECT_EQ(e[4][5], 13.11907958984375f);
    EXPECT_EQ(e[4][3], 0.0f);  // own neighbour
    EXPECT_EQ(e[3][2], 0.0f);  // one troop wins nothing

    for (auto& fila : e)
        fila.fill(0.0f);
    e[3][7] = 5.0f;
    e[2][9] = 5.0f;
    struct Caso { float umbral; bool ataca; };
    for (const Caso& c : {Caso{4.9f, true}, Caso{5.0f, false}}) {
        std::uint8_t desde = 0, hasta = 0;
        sngUmbralAtaque = c.umbral;
        // The gain must exceed the threshold: 5.0 passes 4.9 but not 5.0. Origin and target are
        // filled in either way, and the tie goes to 2 -> 9 over 3 -> 7.
        EXPECT_EQ(vObtenerPaisObjetivoAtaque(desde, hasta, e), c.ataca);
        EXPECT_EQ(desde, 2);
        EXPECT_EQ(hasta, 9);
    }
}

TEST_F(Decision, TropasFijasNoSalen)
{
    // 4 could feed 3, but four of its five troops are settled.
    Tablero({0, 1, 1, 3, 3, 2, 2, 2, 1}, {0, 1, 1, 1, 5, 9, 1, 1, 1});
    vecPaises[4].TropasFijas = 4;
    vecPaises[3].Valor = 10.0f;
    vMover();
    EXPECT_EQ(g_.Tomar(), QStringList{"#415||"});
}

TEST_F(Decision, CanjeSegunLaMano)
{
    Tablero({0, 3, 3, 3, 3, 2, 2, 2, 1}, {0, 1, 1, 1, 1, 1, 1, 1, 1});
    using Mano = std::array<RegistroTarjetaVP, 6>;
    struct Caso { Mano mano; QStringList enviado; };
    for (const Caso& c : {
             // Cards are country, kind, collected. Kind 4 completes the pair of kind 1, and the
             // collected card of country 6 stays in the hand.
             Caso{{{{}, {1, 1, false}, {2, 1, false}, {6, 2, true}, {7, 3, false}, {8, 4, false}}}, {"#420|1|2|8|"}},
             Caso{{{{}, {1, 1, false}, {2, 1, false}, {3, 2, false}, {}, {}}}, {}},
             Caso{{{{}, {1, 1, false}, {}, {3, 4, false}, {}, {}}}, {}},
             Caso{{{{}, {1, 1, true}, {2, 2, true}, {3, 3, false}, {4, 1, false}, {5, 2, false}}}, {"#420|3|4|5|"}},
         }) {
        vecTarjetas.assign(c.mano.begin(), c.mano.end());
        vCanjearTarjetas();
        EXPECT_EQ(g_.Tomar(), c.enviado);
    }
}

TEST_F(Decision, CobroDesdeLaUltimaRanura)
{
    Tablero({0, 3, 3, 3, 3, 2, 2, 2, 1}, {0, 1, 1, 1, 1, 1, 1, 1, 1});
    const RegistroTarjetaVP mano[6] = {{}, {5, 1, false}, {2, 1, false}, {3, 2, true}, {4, 3, false}, {6, 4, false}};
    vecTarjetas.assign(std::begin(mano), std::end(mano));
    vCobrarTarjeta();
    // Slot 5 holds country 6, which is not own, so slot 4 is asked for.
    EXPECT_EQ(g_.Tomar(), QStringList{"#418|4|"});
    vecTarjetas[4].Cobrada = true;
    vCobrarTarjeta();
    EXPECT_EQ(g_.Tomar(), QStringList{"#418|2|"});
    // Only slot 1 is left uncollected, and its country 5 belongs to colour 2, so the next call
    // ends the turn.
    vecTarjetas[2].Cobrada = true;
    vCobrarTarjeta();
    EXPECT_EQ(g_.Tomar(), QStringList{"#407||"});
}

} // namespace
