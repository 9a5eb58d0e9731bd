// The server and the computer player start headless and end cleanly when asked to.
#include "ServidorPrueba.h"
#include "Soporte.h"

#include <gtest/gtest.h>

namespace {

TEST(Programas, ServerAndVirtualPlayerStartAndEndCleanly)
{
    // The server runs on a copy of the database, never on the staged one.
    soporte::ServidorPrueba servidor;
    ASSERT_TRUE(servidor.Iniciar()) << servidor.Errores().toStdString();
    const QString argumento = QStringLiteral("|%1|127.0.0.1|Robot|2|50|50").arg(servidor.Puerto());
    soporte::Proceso jugador(soporte::RutaPrograma("ZentarNet VP", "ZentarNet_Virtual_Player"), {argumento});
    soporte::CorreYTerminaLimpio(jugador);
    EXPECT_EQ(servidor.Terminar(), 0) << servidor.Errores().toStdString();
}

} // namespace
