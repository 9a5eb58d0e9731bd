/*
 * Checks the number generator Aleatorio, the die Dado and the seeding by Randomize: draws stay
 * within their bounds and reach every value, a failing call is reported, and equal seeds repeat.
 */
#include "Soporte.h"

#include <gtest/gtest.h>
#include <set>

using namespace mdlInterfase;

namespace {

TEST(Aleatorio, StaysWithinBothBoundsAndReachesThem)
{
    std::set<int> vistos;
    for (int i = 0; i < 20000; ++i) {
        const int v = Aleatorio(0, 90);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 90);
        vistos.insert(v);
    }
    // Both ends are inclusive, so 0 to 90 gives 91 values; at about 220 draws per value, chance
    // hardly ever leaves one out.
    EXPECT_EQ(vistos.size(), 91u);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(Aleatorio(1, 1), 1);
    EXPECT_EQ(Aleatorio(5, 4), 5); // an empty range gives its lower bound
}

TEST(Aleatorio, OverflowIsReportedUnderItsName)
{
    soporte::RegistroErrores errores;
    // The failure is recorded, not thrown: the caller gets 0, which happens to lie within the
    // bounds asked for.
    EXPECT_EQ(Aleatorio(-20000, 20000), 0);
    ASSERT_EQ(errores.size(), 1u);
    EXPECT_EQ(errores.errores()[0].rutina, "Aleatorio");
    EXPECT_EQ(errores.errores()[0].modulo, "mdlInterfase");
}

TEST(Dado, NeverLeavesOneToSix)
{
    std::set<int> caras;
    for (int i = 0; i < 6000; ++i) {
        const int c = Dado();
        ASSERT_GE(c, 1);
        ASSERT_LE(c, 6);
        caras.insert(c);
    }
    EXPECT_EQ(caras.size(), 6u);
}

TEST(Aleatorio, SameSeedGivesTheSameSequence)
{
    auto serie = [](std::uint32_t semilla) {
        Randomize(semilla);
        std::vector<int> v;
        for (int i = 0; i < 50; ++i)
            v.push_back(Dado());
        return v;
    };
    EXPECT_EQ(serie(42), serie(42));
    EXPECT_NE(serie(42), serie(43));
}

} // namespace
