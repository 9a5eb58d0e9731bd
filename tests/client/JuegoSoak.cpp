// The long run: a person against five computer players, over several seeds,
// each game to a winner or to a round limit, with what each game took.
#include "Impresion.h"
#include "PartidaVirtuales.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

TEST(JuegoLargo, UnaPersonaContraCincoJugadoresVirtualesConVariasSemillas)
{
    for (const char* semilla : {"1", "20241217", "31337", "424242", "777", "2001", "65535", "90210"}) {
        SCOPED_TRACE(semilla);
        QElapsedTimer reloj;
        reloj.start();
        ResultadoPartida r;
        {
            PartidaVirtuales partida({semilla, 5, 60});
            partida.Organizar();
            partida.Jugar();
            partida.Terminar();
            r = partida.Resultado();
        }
        std::printf("semilla %s: %s; %d rondas, %d turnos (%d propios, %d tropas colocadas), %d rechazos, %.1f s\n",
                    semilla,
                    r.ganador ? qPrintable(QStringLiteral("ganó el color %1 (%2), misión «%3»")
                                               .arg(r.ganador)
                                               .arg(PartidaVirtuales::Apodo(r.ganador), r.mision))
                              : "límite de rondas",
                    r.rondas, r.turnos, r.turnosPropios, r.tropasColocadas, r.rechazos, reloj.elapsed() / 1000.0);
        std::fflush(stdout);
    }
}

} // namespace
