/*
 * Runs the turn countdown on Qt's event loop. ActivarTimer stores the length and the start and
 * begins the ticking. TickTurno works out what is left from the clock instead of counting ticks,
 * so late ticks do not stretch the count, and calls sFinTurno at zero.
 */
#include "TimerTurno.h"

#include "Juego.h"
#include "mdlServidor.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTime>
#include <QTimer>
#include <cmath>

namespace mdlServidor {

namespace {

int intTiempoTurno = 0;
float sngInicioTurno = 0.0f;
bool activo = false;

// The window's timer control: a tick every intervaloMs, 0 stops it.
void ProgramarTimerTurno(int intervaloMs)
{
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        QObject::connect(timer, &QTimer::timeout, [] {
            Atrapar(QStringLiteral("tmrTurno_Timer"), [] { TickTurno(); });
            VaciarEnvios();
        });
    }
    if (intervaloMs <= 0)
        timer->stop();
    else
        timer->start(intervaloMs);
}

float SegundosDesdeMedianoche()
{
    return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
}

} // namespace

void ActivarTimer(int segundos)
{
    intTiempoTurno = segundos;
    intTiempoRestante = static_cast<short>(segundos);
    sngInicioTurno = SegundosDesdeMedianoche();
    activo = true;
    ProgramarTimerTurno(1000);
}

void DesactivarTimer()
{
    activo = false;
    ProgramarTimerTurno(0);
}

bool TimerActivo()
{
    return activo;
}

void TickTurno()
{
    if (!activo)
        return;
    // A 60-second turn begun at 86390 and read at 20 moves the start to -10 and leaves 30.
    const float restante = RestanteTurno(sngInicioTurno, SegundosDesdeMedianoche(), intTiempoTurno);
    const int redondeado = static_cast<int>(std::nearbyint(restante));
    intTiempoRestante = static_cast<short>(redondeado);
    MostrarTimer(redondeado);
    // Tests the unrounded value: with 0.4 left the display gets 0, but the turn lasts until the
    // next tick.
    if (restante <= 0.0f)
        sFinTurno(0, true, false);
}

} // namespace mdlServidor
