// The client program starts headless and ends cleanly when asked to, also
// when it is asked while it is still starting.
#include "Soporte.h"

#include <gtest/gtest.h>

namespace {

TEST(Programas, ClientStartsAndEndsCleanly)
{
    soporte::Proceso cliente(soporte::RutaPrograma("Cliente", "ZentarNet"), {});
    soporte::CorreYTerminaLimpio(cliente);
}

TEST(Programas, ClientEndsWhenAskedWhileStarting)
{
    soporte::Proceso cliente(soporte::RutaPrograma("Cliente", "ZentarNet"), {});
    soporte::TerminaAlArrancar(cliente);
}

} // namespace
