/*
 * Checks the numeric options through a caller-supplied reader, stopping at the first bad one.
 * Duration and tolerance are then judged together, once each has passed alone.
 */
#include "Opciones.h"

#include "Reglas.h"

#include <limits>
#include <map>

namespace mdlServidor {

bool OpcionesEnRango(const std::function<QString(int opcion)>& valor)
{
    using namespace Reglas;
    // The ceiling is 32767, shared by every option in the table.
    constexpr int kMaximo = std::numeric_limits<short>::max();
    // The least each numeric option may be.
    std::map<int, int> minimos = {{OpcDuracion, 0},      {OpcTolerancia, 0},       {OpcPrimeraRonda, 0},
                                  {OpcSegundaRonda, 0},  {OpcTarjetaPropia, 0},    {OpcObjetivoComun, 0},
                                  {OpcTropasInicio, 1},  {OpcBonusCanje1, 0},      {OpcBonusCanje1 + 1, 0},
                                  {OpcBonusCanje1 + 2, 0}, {OpcBonusCanjeIncremento, 0}};
    for (int k = 1; k <= CantidadContinentes; ++k)
        minimos[OpcBonusContinente + k] = 0;
    std::map<int, int> numeros;
    for (const auto& [opcion, minimo] : minimos) {
        bool ok = false;
        // Empty text, non-digits or a number too large for int clear ok, so a missing option fails
        // the whole set.
        const int v = valor(opcion).trimmed().toInt(&ok);
        if (!ok || v < minimo || v > kMaximo)
            return false;
        numeros[opcion] = v;
    }
    return DuracionTurnoValida(numeros[OpcDuracion], numeros[OpcTolerancia]);
}

} // namespace mdlServidor
