// An action asked for many times within its interval runs once at once and
// once more when the interval is over.
#include "Moderador.h"
#include "Soporte.h"

#include <gtest/gtest.h>

namespace {

using mdlInterfase::Moderador;

TEST(Moderador, CorreComoMuchoUnaVezPorIntervalo)
{
    int corridas = 0;
    Moderador m(100, [&] { ++corridas; });
    for (int i = 0; i < 50; ++i)
        m.Pedir();
    EXPECT_EQ(corridas, 1);
    ASSERT_TRUE(soporte::EsperarQue([&] { return corridas == 2; }, 2000));
    // Nothing asked since: nothing more runs.
    soporte::Procesar(250);
    EXPECT_EQ(corridas, 2);
    // Long after the last run, a request runs at once.
    m.Pedir();
    EXPECT_EQ(corridas, 3);
}

} // namespace
