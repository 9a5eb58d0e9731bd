/*
 * Seeds the random generator, from ZENTARNET_SEED once or from fresh entropy at each call.
 */
#include "Semilla.h"

#include "mdlInterfase.h"

#include <QDateTime>
#include <QtGlobal>
#include <chrono>
#include <random>

namespace mdlServidor {

void SembrarAleatorio()
{
    static bool fija = false;
    if (fija)
        return;
    const QByteArray semilla = qgetenv("ZENTARNET_SEED");
    bool ok = false;
    // An unset, empty or non-numeric variable leaves ok false, and the call goes on to the clock.
    const uint valor = semilla.trimmed().toUInt(&ok);
    if (ok) {
        mdlInterfase::Randomize(valor);
        fija = true;
        return;
    }
    // The clock, mixed with the system's entropy so two draws in one tick differ.
    std::random_device dispositivo;
    std::seed_seq mezcla{static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch()),
                         static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()),
                         dispositivo()};
    std::uint32_t resultado = 0;
    // Produces exactly one 32-bit word, the whole seed passed to Randomize.
    mezcla.generate(&resultado, &resultado + 1);
    mdlInterfase::Randomize(resultado);
}

} // namespace mdlServidor
