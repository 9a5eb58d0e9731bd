// Each of the three programs starts headless and ends cleanly when asked to.
#include "ServidorPrueba.h"
#include "Soporte.h"

#include <QThread>
#include <gtest/gtest.h>

namespace {

// Still running after a moment, then a SIGTERM ends it with exit code 0.
void CorreYTerminaLimpio(soporte::Proceso& proceso)
{
    ASSERT_TRUE(proceso.q().waitForStarted(5000));
    QThread::msleep(700);
    ASSERT_TRUE(proceso.Corriendo()) << "ended by itself with code " << proceso.q().exitCode();
    EXPECT_EQ(proceso.Terminar(), 0);
}

TEST(Programas, ClientStartsAndEndsCleanly)
{
    soporte::Proceso cliente(soporte::RutaPrograma("Cliente", "ZentarNet"), {});
    CorreYTerminaLimpio(cliente);
}

TEST(Programas, ServerAndVirtualPlayerStartAndEndCleanly)
{
    // The server runs on a copy of the database, never on the staged one.
    soporte::ServidorPrueba servidor;
    ASSERT_TRUE(servidor.Iniciar()) << servidor.Errores().toStdString();
    const QString argumento = QStringLiteral("|%1|127.0.0.1|Robot|2|50|50").arg(servidor.Puerto());
    soporte::Proceso jugador(soporte::RutaPrograma("ZentarNet VP", "ZentarNet_Virtual_Player"), {argumento});
    CorreYTerminaLimpio(jugador);
    EXPECT_EQ(servidor.Terminar(), 0) << servidor.Errores().toStdString();
}

} // namespace
