#include "Aritmetica.h"
#include "MundoPrueba.h"
#include "Soporte.h"
#include "Valoracion.h"
#include "mdlProbabilidades.h"

#include <gtest/gtest.h>

#include <array>

using namespace mdlVP;
using prueba::ConMundo;

namespace {

RegistroObjetivo Destruir(std::int16_t color)
{
    RegistroObjetivo o;
    o.EsDestruir = true;
    o.Color = color;
    return o;
}

RegistroObjetivo Conquistar(std::int32_t continente, std::int16_t cantidad, bool limitrofes = false)
{
    RegistroObjetivo o;
    o.Continente = continente;
    o.Cantidad = cantidad;
    o.Limitrofes = limitrofes;
    return o;
}

// Countries looked at and what makes each one differ, in the world of MundoPrueba.h
// with the hand below: 1 own in continent 1 (its card adds nothing); 7 foreign
// in continent 1 with an uncollected card; 8 the same with a collected card; 9
// with two uncollected cards; 10 own in continent 2; 20 colour 2 in continent
// 3; 30 colour 4 in continent 4.
constexpr std::array<int, 7> kPaises = {1, 7, 8, 9, 10, 20, 30};

class Valoracion : public ConMundo {
protected:
    void SetUp() override
    {
        ConMundo::SetUp();
        vecTarjetas[1] = {1, 1, false};
        vecTarjetas[2] = {7, 2, false};
        vecTarjetas[3] = {8, 3, true};
        vecTarjetas[4] = {9, 1, false};
        vecTarjetas[5] = {9, 4, false};
    }
};

} // namespace

// The three terms worked out by hand. Continent 1: 6 of 9 held, half 4, so
// float((6/9)^2 * 4 * 5) = 8.88888931274414; continent 2: (6/10)^2 * 5 * 5 = 9.
// Mission term float(c)^2 * 50 where relevant, the sum rounded to float after
// every addition.
TEST_F(Valoracion, ValorDeCadaPaisPorMision)
{
    struct Caso {
        const char* nombre;
        std::vector<RegistroObjetivo> objetivos;
        float completitud;
        std::vector<float> completitudObjetivos;
        std::array<float, 7> valores;
    };
    const std::vector<Caso> casos = {
        // 24 anywhere with 12 held: 12 missing, c = 1 - 12/50; every country relevant.
        {"24 países", {Conquistar(0, 24)}, 0.7599999904632568f, {0.5f},
         {37.768890380859375f, 42.768890380859375f, 37.768890380859375f, 47.768890380859375f, 37.880001068115234f,
          28.8799991607666f, 28.8799991607666f}},
        // Colour 2 holds 10: c = 0.8; only its countries are relevant.
        {"destruir 2", {Destruir(2)}, 0.800000011920929f, {0.800000011920929f},
         {8.88888931274414f, 45.88888931274414f, 40.88888931274414f, 50.88888931274414f, 9.0f, 32.0f, 0.0f}},
        // 8 of continent 2 asked, 6 held: 2 missing; only continent 2 is relevant.
        {"continente 2", {Conquistar(2, 8)}, 0.9599999785423279f, {0.75f},
         {8.88888931274414f, 13.88888931274414f, 8.88888931274414f, 18.88888931274414f, 55.07999801635742f, 0.0f,
          0.0f}},
        // 4 of continent 1 asked, 6 held: the shortfall of -2 lifts c above 1.
        {"continente 1 superado", {Conquistar(1, 4)}, 1.0399999618530273f, {1.5f},
         {62.9688835144043f, 67.96888732910156f, 62.9688835144043f, 72.96888732910156f, 9.0f, 0.0f, 0.0f}},
        // Both kinds: 10 + 2 missing; relevant by colour or by continent.
        {"destruir 2 y continente 2", {Destruir(2), Conquistar(2, 8)}, 0.7599999904632568f,
         {0.800000011920929f, 0.75f},
         {8.88888931274414f, 42.768890380859375f, 37.768890380859375f, 47.768890380859375f, 37.880001068115234f,
          28.8799991607666f, 0.0f}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        vecObjetivos = c.objetivos;
        soporte::RegistroErrores errores;
        EXPECT_EQ(CalcularPorcentajeCompletitudMision(), c.completitud);
        for (size_t o = 0; o < c.objetivos.size(); ++o)
            EXPECT_EQ(vecObjetivos[o].Completitud, c.completitudObjetivos[o]) << o;
        CalcularValorPais();
        EXPECT_EQ(errores.size(), 0u);
        for (size_t k = 0; k < kPaises.size(); ++k)
            EXPECT_EQ(vecPaises[kPaises[k]].Valor, c.valores[k]) << "país " << kPaises[k];
        EXPECT_EQ(vecPaises[0].Valor, 0.0f);
    }
}

// The bordering-countries objective asks for 0 countries: the completion
// divides by zero, is reported once per pass and counts as 0, leaving the
// continent and card terms.
TEST_F(Valoracion, ObjetivoDeCeroPaisesSeReportaUnaVezPorPasada)
{
    vecObjetivos = {Conquistar(0, 0, true)};
    soporte::RegistroErrores errores;
    CalcularValorPais();
    ASSERT_EQ(errores.size(), 1u);
    EXPECT_EQ(errores.errores()[0].rutina, QStringLiteral("CalcularPorcentajeCompletitudMision"));
    EXPECT_EQ(errores.errores()[0].numero, aritmetica::ErrDivisionPorCero);
    const std::array<float, 7> sinMision = {8.88888931274414f, 13.88888931274414f, 8.88888931274414f,
                                            18.88888931274414f, 9.0f, 0.0f, 0.0f};
    for (size_t k = 0; k < kPaises.size(); ++k)
        EXPECT_EQ(vecPaises[kPaises[k]].Valor, sinMision[k]) << "país " << kPaises[k];
}

TEST_F(Valoracion, SinMisionNingunValorCambia)
{
    for (auto& p : vecPaises)
        p.Valor = 7.0f;
    soporte::RegistroErrores errores;
    CalcularValorPais();
    ASSERT_EQ(errores.size(), 2u);
    EXPECT_EQ(errores.errores()[0].rutina, QStringLiteral("CalcularPorcentajeCompletitudMision"));
    EXPECT_EQ(errores.errores()[1].rutina, QStringLiteral("CalcularValorPais"));
    for (const auto& p : vecPaises)
        EXPECT_EQ(p.Valor, 7.0f);
}

TEST_F(Valoracion, LosValoresLleganALaVista)
{
    struct Vista : VistaTablero {
        std::vector<std::pair<int, float>> valores;
        void PrepararFicha(std::uint8_t) override {}
        void MostrarValor(std::uint8_t pais, float valor) override { valores.push_back({pais, valor}); }
        void MostrarPorcentajeContinente(int, double) override {}
    } vista;
    EstablecerVista(&vista);
    vecObjetivos = {Conquistar(0, 24)};
    CalcularValorPais();
    ASSERT_EQ(vista.valores.size(), 50u);
    EXPECT_EQ(vista.valores[6], (std::pair<int, float>{7, 42.768890380859375f}));
}

TEST(ProbabilidadGanar, UnaTropaQuedaSiempreAtras)
{
    soporte::RegistroErrores errores;
    EXPECT_EQ(vCalcularProbabilidadGanar(1, 5), 0.0);
    EXPECT_EQ(vCalcularProbabilidadGanar(0, 5), 0.0);
    EXPECT_EQ(vCalcularProbabilidadGanar(2, 0), 1.0);
    EXPECT_EQ(vCalcularProbabilidadGanar(6, 5), mdlProbabilidades::ProbabilidadConquista(5, 5));
    EXPECT_EQ(vCalcularProbabilidadGanar(21, 20), mdlProbabilidades::ProbabilidadConquista(12, 16));
    EXPECT_EQ(errores.size(), 0u);
    // The troop left behind overflows 16 bits: reported, and the chance is 0.
    EXPECT_EQ(vCalcularProbabilidadGanar(-32768, 1), 0.0);
    ASSERT_EQ(errores.size(), 1u);
    EXPECT_EQ(errores.errores()[0].rutina, QStringLiteral("vCalcularProbabilidadGanar"));
    EXPECT_EQ(errores.errores()[0].numero, mdlInterfase::ErrDesbordamiento);
}
