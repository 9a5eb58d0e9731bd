// Three virtual players play a whole game against the real server, one of
// them taking its colour over from the organiser who left, until one wins.
#include "ClientePrueba.h"
#include "ServidorPrueba.h"
#include "Soporte.h"

#include <QDeadlineTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Gives each colour its own temperament: colour 1 gets 0 and 0, colour 2 gets 15 and 20, colour 3
// gets 30 and 40. %2 appears twice, so one arg fills both the nickname's number and the colour.
QString Argumento(quint16 puerto, int color)
{
    return QStringLiteral("|%1|127.0.0.1|Bot%2|%2|%3|%4").arg(puerto).arg(color).arg(15 * (color - 1)).arg(20 * (color - 1));
}

TEST(PartidaCompleta, LosJugadoresVirtualesJueganHastaQueUnoGana)
{
    // Both variables are set before any process starts, because a child inherits the environment
    // as it is at launch. ZN_SEMILLA_PARTIDA replaces the default seed to play a different game.
    qputenv("ZENTARNET_VP_PAUSE_SCALE", "0");
    qputenv("ZENTARNET_SEED", qEnvironmentVariable("ZN_SEMILLA_PARTIDA", QStringLiteral("20261215")).toUtf8());
    soporte::ServidorPrueba servidor;
    ASSERT_TRUE(servidor.Iniciar());
    const QString vp = soporte::RutaPrograma(QStringLiteral("ZentarNet VP"), QStringLiteral("ZentarNet_Virtual_Player"));

    soporte::ClientePrueba organizador;
    ASSERT_TRUE(organizador.Conectar(servidor.Puerto()));
    ASSERT_TRUE(organizador.Esperar(Catalogo::ConfirmarAdm));
    organizador.Pedir(Catalogo::TipoPartida, 1);
    organizador.Pedir(Catalogo::AltaJugador, 1, QStringLiteral("Organizador"));
    ASSERT_TRUE(organizador.EsperarColorConectado(1));

    std::vector<std::unique_ptr<soporte::Proceso>> jugadores;
    // Each player must be seen connected before the next is launched, so both are seated before
    // the start is requested.
    for (int color : {2, 3}) {
        jugadores.push_back(std::make_unique<soporte::Proceso>(vp, QStringList{Argumento(servidor.Puerto(), color)}));
        ASSERT_TRUE(organizador.EsperarColorConectado(color)) << color;
    }
    organizador.Pedir(Catalogo::IniciarPartida);
    // Closing before this confirmation would free colour 1 before the game runs, and the takeover
    // below would not be tested.
    ASSERT_TRUE(organizador.Esperar(Catalogo::ConfirmarInicioPartida));
    organizador.Cerrar();

    // A virtual player takes the organiser's colour over in the running game.
    jugadores.push_back(std::make_unique<soporte::Proceso>(vp, QStringList{Argumento(servidor.Puerto(), 1)}));
    soporte::ClientePrueba observador;
    ASSERT_TRUE(observador.Conectar(servidor.Puerto()));
    ASSERT_TRUE(observador.EsperarColorConectado(1));

    // Up to fifteen minutes, in milliseconds (900000).
    const auto victoria = observador.Esperar(Catalogo::MisionCumplida, 15 * 60 * 1000);
    ASSERT_TRUE(victoria) << "nadie ganó";
    // The game went through attacks, regroups and count rounds on the way.
    int turnos = 0, ataques = 0, reagrupes = 0, recuentos = 0;
    // Each comparison adds 0 or 1. The observer joined after the start, so these totals cover only
    // what it received from then on. A move counts as a regroup only when field 6 is "1".
    for (const auto& r : observador.Recibidos()) {
        turnos += r.codigo == Catalogo::InformarInicioTurno;
        ataques += r.codigo == Catalogo::AckAtacar;
        reagrupes += r.codigo == Catalogo::AckMover && r.campos.value(6) == QStringLiteral("1");
        recuentos += r.codigo == Catalogo::ActualizarTipoRonda && r.campos.value(0) == QStringLiteral("2");
    }
    std::printf("Ganó el color %s tras %d turnos, %d ataques, %d reagrupes, %d rondas de recuento\n",
                qPrintable(victoria->value(0)), turnos, ataques, reagrupes, recuentos);
    EXPECT_GT(ataques, 0);
    EXPECT_GT(reagrupes, 0);

    // The server goes first: its close is what makes the players finish, each within ten seconds
    // and with code 0.
    servidor.Terminar();
    for (auto& j : jugadores) {
        ASSERT_TRUE(j->q().waitForFinished(10000));
        EXPECT_EQ(j->q().exitCode(), 0);
    }
}

} // namespace
