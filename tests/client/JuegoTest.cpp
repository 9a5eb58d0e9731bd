// A person plays a whole game against three computer players through the
// real windows of his client, until one of them wins; every program his
// client started ends cleanly.
#include "Impresion.h"
#include "PartidaVirtuales.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

TEST(Juego, UnaPersonaJuegaContraTresJugadoresVirtuales)
{
    QElapsedTimer reloj;
    reloj.start();
    PartidaVirtuales partida({"20241217", 3, 80});
    ASSERT_NO_FATAL_FAILURE(partida.Organizar());
    ASSERT_NO_FATAL_FAILURE(partida.Jugar());
    const ResultadoPartida& r = partida.Resultado();
    EXPECT_NE(r.ganador, 0) << "nobody won in " << r.rondas << " rounds";
    EXPECT_FALSE(r.mision.isEmpty());
    EXPECT_GT(r.turnosPropios, 2);
    EXPECT_GT(r.tropasColocadas, 0);
    EXPECT_EQ(r.rechazos, 0);
    partida.Terminar();
    std::printf("Ganó el color %d (%s) en %d rondas y %d turnos (%d propios, %d tropas colocadas, %d rechazos), "
                "en %.1f s: %s\n",
                r.ganador, qPrintable(PartidaVirtuales::Apodo(r.ganador)), r.rondas, r.turnos, r.turnosPropios,
                r.tropasColocadas, r.rechazos, reloj.elapsed() / 1000.0, qPrintable(r.mision));
}

} // namespace
