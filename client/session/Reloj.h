#pragma once
// The client's clock and its waits. The session reads the time only through
// a Reloj, so tests can move the turn countdown and the bounded waits and
// make the animations instant.
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

namespace cliente {

class Reloj {
public:
    virtual ~Reloj() = default;
    // Seconds since midnight, as the turn countdown reads them.
    virtual float SegundosDesdeMedianoche() = 0;
    // A timer that runs aviso, from the event loop, once that many
    // milliseconds have gone by on a clock that only goes forward, whatever
    // midnight or a change of the machine's time does: what a bounded wait
    // measures. Destroying it first cancels the call.
    virtual std::unique_ptr<QTimer> Plazo(qint64 milisegundos, std::function<void()> aviso) = 0;
    // Waits that long without handling any event.
    virtual void Dormir(int milisegundos) = 0;
};

// The machine's clock; its waits sleep on a monotonic clock.
class RelojSistema : public Reloj {
public:
    float SegundosDesdeMedianoche() override;
    std::unique_ptr<QTimer> Plazo(qint64 milisegundos, std::function<void()> aviso) override;
    void Dormir(int milisegundos) override;
};

} // namespace cliente

namespace mdlInterfase {

// Waits the milliseconds; with bombear the pending events run meanwhile,
// without it nothing else runs until the wait is over.
void Pausa(cliente::Reloj& reloj, std::int16_t milisegundos, bool bombear);

} // namespace mdlInterfase
