// The server and the computer player start headless and end cleanly when
// asked to, also when they are asked while they are still starting.
#include "ServidorPrueba.h"
#include "Soporte.h"

#include <gtest/gtest.h>

namespace {

QString ArgumentoJugador(quint16 puerto)
{
    return QStringLiteral("|%1|127.0.0.1|Robot|2|50|50").arg(puerto);
}

TEST(Programas, ServerAndVirtualPlayerStartAndEndCleanly)
{
    // The server runs on a copy of the database, never on the staged one.
    soporte::ServidorPrueba servidor;
    ASSERT_TRUE(servidor.Iniciar()) << servidor.Errores().toStdString();
    soporte::Proceso jugador(soporte::RutaPrograma("ZentarNet VP", "ZentarNet_Virtual_Player"),
                             {ArgumentoJugador(servidor.Puerto())});
    soporte::CorreYTerminaLimpio(jugador);
    EXPECT_EQ(servidor.Terminar(), 0) << servidor.Errores().toStdString();
}

TEST(Programas, ServerAndVirtualPlayerEndWhenAskedWhileStarting)
{
    soporte::ServidorPrueba servidor;
    {
        SCOPED_TRACE("server");
        soporte::Proceso arranque(servidor.Programa(), {QString::number(soporte::PuertoLibre())}, servidor.Carpeta());
        soporte::TerminaAlArrancar(arranque);
    }
    ASSERT_TRUE(servidor.Iniciar()) << servidor.Errores().toStdString();
    SCOPED_TRACE("computer player");
    soporte::Proceso jugador(soporte::RutaPrograma("ZentarNet VP", "ZentarNet_Virtual_Player"),
                             {ArgumentoJugador(servidor.Puerto())});
    soporte::TerminaAlArrancar(jugador);
    EXPECT_EQ(servidor.Terminar(), 0) << servidor.Errores().toStdString();
}

} // namespace
