/*
 * Implements the clock on the machine's time and the pause built on it. Pausa either sleeps
 * straight through or polls the time of day while handling events, correcting its start when
 * midnight passes.
 */
#include "Reloj.h"

#include <QCoreApplication>
#include <QTime>
#include <chrono>
#include <thread>

namespace cliente {

float RelojSistema::SegundosDesdeMedianoche()
{
    return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
}

std::unique_ptr<QTimer> RelojSistema::Plazo(qint64 milisegundos, std::function<void()> aviso)
{
    auto plazo = std::make_unique<QTimer>();
    plazo->setSingleShot(true);
    // To the millisecond: a coarse timer may run out a twentieth early.
    plazo->setTimerType(Qt::PreciseTimer);
    QObject::connect(plazo.get(), &QTimer::timeout, plazo.get(), std::move(aviso));
    plazo->start(static_cast<int>(milisegundos));
    return plazo;
}

void RelojSistema::Dormir(int milisegundos)
{
    if (milisegundos > 0)
        std::this_thread::sleep_until(std::chrono::steady_clock::now() + std::chrono::milliseconds(milisegundos));
}

} // namespace cliente

namespace mdlInterfase {

void Pausa(cliente::Reloj& reloj, std::int16_t milisegundos, bool bombear)
{
    if (!bombear) {
        reloj.Dormir(milisegundos);
        return;
    }
    // Example: a 0.5 s wait begun at 86399.9 aims at 86400.4. When the clock reads 0.1 the start
    // becomes -0.1, so the wait ends at 0.4, half a second in all.
    float inicio = reloj.SegundosDesdeMedianoche();
    const float espera = static_cast<float>(milisegundos) / 1000.0f;
    for (;;) {
        const float ahora = reloj.SegundosDesdeMedianoche();
        if (!(inicio + espera > ahora))
            return;
        QCoreApplication::processEvents();
        // Past midnight the clock starts again from 0.
        if (ahora < inicio)
            inicio -= 86400.0f;
        // Without this short sleep the loop would keep a processor busy for the whole wait.
        reloj.Dormir(1);
    }
}

} // namespace mdlInterfase
