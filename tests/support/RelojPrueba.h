#pragma once
// A clock the test moves by hand; its waits take no time (they only add up).
#include "Reloj.h"

namespace soporte {

class RelojPrueba : public cliente::Reloj {
public:
    float SegundosDesdeMedianoche() override { return segundos; }
    qint64 Milisegundos() override { return milisegundos; }
    void Dormir(int milisegundos) override
    {
        dormido += milisegundos;
        if (avanzaAlDormir)
            segundos += static_cast<float>(milisegundos) / 1000.0f;
    }
    float segundos = 12 * 3600.0f;
    // The clock of the bounded waits, moved by hand too.
    qint64 milisegundos = 0;
    // Milliseconds the session asked to wait, all waits together.
    long dormido = 0;
    bool avanzaAlDormir = false;
};

} // namespace soporte
