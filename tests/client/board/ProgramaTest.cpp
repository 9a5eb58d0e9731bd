// The client program starts headless and ends cleanly when asked to.
#include "Soporte.h"

#include <gtest/gtest.h>

namespace {

TEST(Programas, ClientStartsAndEndsCleanly)
{
    soporte::Proceso cliente(soporte::RutaPrograma("Cliente", "ZentarNet"), {});
    soporte::CorreYTerminaLimpio(cliente);
}

} // namespace
