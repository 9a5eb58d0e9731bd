#include "Soporte.h"

#include <QThread>
#include <gtest/gtest.h>

namespace {

struct Programa {
    const char* carpeta;
    const char* nombre;
};

class ProgramaArranca : public ::testing::TestWithParam<Programa> {};

TEST_P(ProgramaArranca, StartsHeadlessAndEndsCleanly)
{
    const Programa p = GetParam();
    soporte::Proceso proceso(soporte::RutaPrograma(p.carpeta, p.nombre), {});
    ASSERT_TRUE(proceso.q().waitForStarted(5000));
    QThread::msleep(700);
    ASSERT_TRUE(proceso.Corriendo()) << "ended by itself: " << proceso.q().readAllStandardOutput().toStdString();
    EXPECT_EQ(proceso.Terminar(), 0);
}

INSTANTIATE_TEST_SUITE_P(Tres, ProgramaArranca,
                         ::testing::Values(Programa{"Cliente", "ZentarNet"}, Programa{"Servidor", "ZentarNet_Server"},
                                           Programa{"ZentarNet VP", "ZentarNet_Virtual_Player"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
