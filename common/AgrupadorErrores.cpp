/*
 * Limits repeated error reports: Informar passes the first ones of each distinct error straight to
 * salida_ and counts the rest, and CerrarVentana, run by the timer, writes one summary per counted
 * group and resets the counters.
 */
#include "AgrupadorErrores.h"

#include <vector>

namespace mdlInterfase {

AgrupadorErrores::AgrupadorErrores(Salida salida, QObject* padre) : QObject(padre), salida_(std::move(salida))
{
    ventana_.setInterval(Ventana);
    connect(&ventana_, &QTimer::timeout, this, &AgrupadorErrores::CerrarVentana);
}

void AgrupadorErrores::Informar(const mdlInterfase::ErrorSistema& error)
{
    const auto [lugar, nuevo] = grupos_.try_emplace(Clave{error.numero, error.rutina, error.descripcion, error.modulo, error.origen});
    Grupo& grupo = lugar->second;
    if (nuevo)
        grupo.error = error;
    // With 25 equal errors in one window, 10 go out at once and the other 15 become one report.
    if (grupo.informados == PorVentana) {
        ++grupo.repeticiones;
        return;
    }
    ++grupo.informados;
    if (!ventana_.isActive())
        ventana_.start();
    salida_(error, 0);
}

void AgrupadorErrores::CerrarVentana()
{
    // Written after the groups are settled, in case a report reports again.
    std::vector<Grupo> repetidos;
    for (auto it = grupos_.begin(); it != grupos_.end();) {
        Grupo& g = it->second;
        // Idle for a whole window, so no repeats are pending: counting starts only after
        // PorVentana reports.
        if (g.informados == 0) {
            it = grupos_.erase(it);
            continue;
        }
        if (g.repeticiones > 0)
            repetidos.push_back(g);
        g.informados = 0;
        g.repeticiones = 0;
        ++it;
    }
    if (grupos_.empty())
        ventana_.stop();
    for (const Grupo& g : repetidos)
        salida_(g.error, g.repeticiones);
}

} // namespace mdlInterfase
