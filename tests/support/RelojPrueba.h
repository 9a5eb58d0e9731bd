#pragma once
// A clock the test moves by hand; its waits take no time (they only add up).
#include "Reloj.h"

#include <QPointer>
#include <vector>

namespace soporte {

class RelojPrueba : public cliente::Reloj {
public:
    float SegundosDesdeMedianoche() override { return segundos; }
    std::unique_ptr<QTimer> Plazo(qint64 ms, std::function<void()> aviso) override
    {
        auto plazo = std::make_unique<QTimer>();
        plazo->setSingleShot(true);
        QObject::connect(plazo.get(), &QTimer::timeout, plazo.get(), std::move(aviso));
        plazos_.push_back({milisegundos + ms, plazo.get()});
        return plazo;
    }
    void Dormir(int ms) override
    {
        dormido += ms;
        if (avanzaAlDormir)
            segundos += static_cast<float>(ms) / 1000.0f;
    }
    // Moves the clock of the bounded waits: those it reaches run out, from the event loop.
    void Avanzar(qint64 ms)
    {
        milisegundos += ms;
        std::erase_if(plazos_, [this](const Vencimiento& v) {
            if (v.plazo && v.momento <= milisegundos)
                v.plazo->start(0);
            return !v.plazo || v.momento <= milisegundos;
        });
    }

    float segundos = 12 * 3600.0f;
    // The clock of the bounded waits.
    qint64 milisegundos = 0;
    // Milliseconds the session asked to wait, all waits together.
    long dormido = 0;
    bool avanzaAlDormir = false;

private:
    struct Vencimiento {
        qint64 momento;
        QPointer<QTimer> plazo;
    };
    std::vector<Vencimiento> plazos_;
};

} // namespace soporte
