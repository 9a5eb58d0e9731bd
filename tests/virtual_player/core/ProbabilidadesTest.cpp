/*
 * Tests the probability functions in layers: single rolls against a full enumeration of the dice,
 * conquest chances against fixed values, and then the stored table against a separate recursive
 * reference. The shrinking of large attacks is checked through the conquest value it leads to.
 * Most comparisons use the bit pattern of the doubles, so a difference in the last binary place is
 * already a failure.
 */
#include "mdlProbabilidades.h"
#include "referencia/ReferenciaConquista.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

using namespace mdlProbabilidades;

namespace {

// Exact comparison with no tolerance; unlike ==, it also tells 0.0 from -0.0.
std::uint64_t Bits(double x)
{
    return std::bit_cast<std::uint64_t>(x);
}

// Every roll of a attacker and d defender dice, counted by the losses it gives.
std::map<std::pair<int, int>, int> EnumerarTiradas(int a, int d)
{
    std::map<std::pair<int, int>, int> cuentas;
    const int total = a + d;
    // Becomes 6^(a+d), at most 46656 for three dice against three.
    int combinaciones = 1;
    for (int i = 0; i < total; ++i)
        combinaciones *= 6;
    for (int c = 0; c < combinaciones; ++c) {
        std::vector<int> ata, def;
        // The number c is read in base 6, one digit per die, the attacker's dice first. With one
        // die each, c = 8 gives digits 2 and 1, so the attacker rolls 3 and the defender 2.
        // Counting c from 0 upwards therefore yields every roll exactly once.
        int x = c;
        for (int i = 0; i < total; ++i, x /= 6)
            (i < a ? ata : def).push_back(x % 6 + 1);
        // Reverse iterators sort from high to low, so index 0 is the highest die of each side and
        // equal indexes form the pairs to compare.
        std::sort(ata.rbegin(), ata.rend());
        std::sort(def.rbegin(), def.rend());
        int pierdeA = 0, pierdeD = 0;
        // Only as many pairs as the smaller side has dice are compared, and a tie costs the
        // attacker. With 6, 4, 1 against 5, 4 the first pair costs the defender one and the tied
        // second pair costs the attacker one.
        for (int i = 0; i < std::min(a, d); ++i)
            (ata[i] > def[i] ? pierdeD : pierdeA) += 1;
        ++cuentas[{pierdeA, pierdeD}];
    }
    return cuentas;
}

} // namespace

TEST(Probabilidades, LaTablaDeTiradasEsLaDeLosDados)
{
    for (int a = 1; a <= 3; ++a)
        for (int d = 1; d <= 3; ++d) {
            const auto cuentas = EnumerarTiradas(a, d);
            // The counts add up to all 6^(a+d) rolls, so each count over this total is the
            // probability of that loss.
            int denominador = 0;
            for (const auto& [perdidas, n] : cuentas)
                denominador += n;
            double suma = 0.0;
            for (const auto& [perdidas, n] : cuentas) {
                // The last two arguments are what each side has left of its dice count after the
                // losses, not the losses themselves.
                const double p = ProbabilidadTirada(static_cast<std::int16_t>(a), static_cast<std::int16_t>(d),
                                                    static_cast<std::int16_t>(a - perdidas.first),
                                                    static_cast<std::int16_t>(d - perdidas.second));
                // A single division is correctly rounded, so a table entry written as a reduced
                // fraction still yields the same bits as this unreduced one.
                EXPECT_EQ(Bits(p), Bits(static_cast<double>(n) / denominador)) << a << "v" << d;
                suma += p;
            }
            // Adding the rounded quotients can drift slightly, so only the sum is given a
            // tolerance.
            EXPECT_NEAR(suma, 1.0, 1e-15);
        }
    EXPECT_EQ(ProbabilidadTirada(3, 2, 1, 2), 2275.0 / 7776);
    EXPECT_EQ(ProbabilidadTirada(3, 2, 2, 1), 2611.0 / 7776);
    EXPECT_EQ(ProbabilidadTirada(3, 2, 3, 0), 2890.0 / 7776);
    // Dice counts outside the table give 0; an unlisted outcome is the defender's total loss.
    EXPECT_EQ(ProbabilidadTirada(4, 1, 4, 0), 0.0);
    EXPECT_EQ(ProbabilidadTirada(0, 2, 0, 2), 0.0);
    EXPECT_EQ(ProbabilidadTirada(2, 2, 2, 2), 295.0 / 1296);
}

TEST(Probabilidades, CantidadDados)
{
    // The count is capped at 3 but has no lower limit: -2 comes back as -2.
    const std::vector<std::pair<int, int>> casos = {{-2, -2}, {0, 0}, {1, 1}, {3, 3}, {4, 3}, {32767, 3}};
    for (const auto& [ejercitos, dados] : casos)
        EXPECT_EQ(CantidadDados(static_cast<std::int16_t>(ejercitos)), dados) << ejercitos;
}

TEST(Probabilidades, ValoresExactosDeConquista)
{
    struct Caso {
        std::int16_t A, D;
        double valor;
    };
    // Without attackers the chance is 0 even when there are no defenders; with attackers and no
    // defenders it is 1. The pair 2,1 can be followed by hand: the first roll wins with 125/216,
    // and otherwise 1 against 1 remains with 15/36, so 125/216 + 91/216 * 15/36 = 0.75424.
    const std::vector<Caso> casos = {
        {0, 5, 0.0},
        {2, 0, 1.0},
        {0, 0, 0.0},
        {-1, 3, 0.0},
        {1, 1, 0.4166666666666667},
        {2, 1, 0.7542438271604939},
        {3, 1, 0.9163746356310014},
        {3, 2, 0.6559539998031296},
        {3, 3, 0.3276176667762155},
        {5, 5, 0.27780777976618626},
        {4, 1, 0.9715441468466601},
        {4, 3, 0.43738325566787406},
        {4, 4, 0.3080303285850193},
        {10, 10, 0.19024758299215005},
        {12, 16, 0.044740754624451075},
        {10, 22, 0.0017037904167283764},
        {10, 27, 0.00016313356965877164},
        {10, 40, 2.368681955977721e-07},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Bits(ProbabilidadConquista(c.A, c.D)), Bits(c.valor)) << c.A << "," << c.D;
}

TEST(Probabilidades, EsCalculable)
{
    struct Caso {
        std::int16_t x, y;
        bool calculable;
    };
    // The pairs sit on both sides of the limits. With both sides above 10, a sum of 30 passes
    // (11,19 and 15,15) and 31 does not (11,20 and 16,15). With a side of 10 the other may reach
    // 40, while 5,41 fails; a side of 3 or less passes even against 30000.
    const std::vector<Caso> casos = {
        {11, 20, false}, {10, 21, true}, {4, 40, true},   {15, 15, true},   {20, 20, false},
        {5, 41, false},  {10, 40, true}, {3, 30000, true}, {30000, 2, true}, {41, 4, false},
        {16, 15, false}, {11, 19, true}, {10, 30, true},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(EsCalculable(c.x, c.y), c.calculable) << c.x << "," << c.y;
        // The answer must not depend on which side attacks.
        EXPECT_EQ(EsCalculable(c.y, c.x), c.calculable) << c.y << "," << c.x;
    }
}

// The pair each attack is shrunk to, seen through the value it gives: the
// neighbouring pairs all have other values.
TEST(Probabilidades, AtaqueEvaluaElParReducido)
{
    struct Caso {
        std::int16_t A, D, reducidoA, reducidoD;
    };
    // Pairs that already pass EsCalculable, such as 10,10 and 10,40, stay as they are; 20,20 does
    // not pass and is evaluated as 12,16.
    const std::vector<Caso> casos = {
        {20, 20, 12, 16}, {50, 50, 10, 27}, {40, 40, 10, 22}, {100, 5, 96, 3}, {5, 100, 3, 99},
        {10, 10, 10, 10}, {10, 40, 10, 40}, {12, 45, 3, 40},  {19, 34, 10, 28}, {34, 15, 24, 9},
        {39, 36, 10, 20}, {12, 130, 3, 124}, {60, 10, 49, 3},
    };
    for (const Caso& c : casos) {
        const double esperado = ProbabilidadConquista(c.reducidoA, c.reducidoD);
        EXPECT_EQ(Bits(ProbabilidadAtaque(c.A, c.D)), Bits(esperado)) << c.A << "," << c.D;
        // If a neighbour shared the expected value, a reduction that was off by one could go
        // unnoticed, so all eight must differ.
        for (int da = -1; da <= 1; ++da)
            for (int dd = -1; dd <= 1; ++dd)
                if (da != 0 || dd != 0) {
                    ASSERT_NE(ProbabilidadConquista(static_cast<std::int16_t>(c.reducidoA + da),
                                                    static_cast<std::int16_t>(c.reducidoD + dd)),
                              esperado);
                }
    }
    for (int m = 0; m <= 300; m += 7)
        EXPECT_EQ(ProbabilidadAtaque(0, static_cast<std::int16_t>(m)), 0.0) << m;
    // Extreme counts end too, at the latest when a side is down to 3.
    EXPECT_EQ(Bits(ProbabilidadAtaque(30000, 30000)), Bits(ProbabilidadConquista(2, 12642)));
}

TEST(Probabilidades, LaReferenciaEvaluaLoQueDiceLaRegla)
{
    // Pins the amount of work the reference does, not its result, for small pairs, long strips and
    // the 10,40 corner.
    const std::vector<std::tuple<std::int16_t, std::int16_t, long long>> casos = {
        {5, 5, 91}, {10, 10, 7213}, {12, 16, 203955}, {3, 99, 58973}, {96, 3, 53921}, {2, 2000, 2003001}, {10, 40, 20865242},
    };
    for (const auto& [A, D, evaluaciones] : casos)
        EXPECT_EQ(referencia::Evaluaciones(A, D), evaluaciones) << A << "," << D;
}

// The table must hold the reference's doubles on every pair a shrunk attack
// can ask for: the square up to 40 where the size test passes and both strips
// (a side of 3 or less) up to 400. Each recursion visits a whole lattice of
// pairs below its root, so roots taken from the largest pairs down reach them
// all with a few dozen runs.
TEST(Probabilidades, LaTablaEsIgualALaReferenciaBitABit)
{
    // Sides run from 0 to 400, so a pair is stored at a * 401 + d.
    constexpr int kLado = 401;
    std::vector<char> visto(kLado * kLado, 0);
    long long distintos = 0;
    // Called by the reference for the pairs it evaluates. Only the first visit to a pair is
    // compared; zero and negative counts share slot 0 of their side.
    auto visita = [&](int a, int d, double valor) {
        char& v = visto[static_cast<size_t>(std::max(a, 0)) * kLado + std::max(d, 0)];
        if (v)
            return;
        v = 1;
        // Differences are counted and asserted once at the end, which avoids a separate failure
        // message for each pair.
        if (Bits(ProbabilidadConquista(static_cast<std::int16_t>(a), static_cast<std::int16_t>(d))) != Bits(valor))
            ++distintos;
    };
    std::vector<std::pair<int, int>> region;
    for (int a = 1; a < kLado; ++a)
        for (int d = 1; d < kLado; ++d)
            if (a <= 3 || d <= 3 || (a <= 40 && d <= 40 && EsCalculable(a, d)))
                region.push_back({a, d});
    // Largest sums first: one run from a large root marks many smaller pairs, which the loop below
    // then skips. In ascending order nearly every pair would start a run of its own.
    std::stable_sort(region.begin(), region.end(),
                     [](const auto& x, const auto& y) { return x.first + x.second > y.first + y.second; });

    for (const auto& [a, d] : region) {
        if (visto[static_cast<size_t>(a) * kLado + d])
            continue;
        referencia::ProbabilidadConquista(static_cast<std::int16_t>(a), static_cast<std::int16_t>(d), visita);
    }
    // Pairs beyond the square, which no shrunk attack asks for, are exact too.
    for (const auto& [a, d] : std::vector<std::pair<int, int>>{{41, 4}, {4, 41}, {90, 4}, {4, 90}, {50, 6}, {6, 50}})
        referencia::ProbabilidadConquista(static_cast<std::int16_t>(a), static_cast<std::int16_t>(d), visita);
    EXPECT_EQ(distintos, 0);
}
