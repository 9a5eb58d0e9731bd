#pragma once
// What the decisions compare: the completion of the own mission, the value of
// every country, and the chance that an attack conquers. Same error rules as
// Tablero.h.
#include "Tablero.h"

namespace mdlVP {

// Completion of the own mission (not clamped); also each objective's Completitud.
float CalcularPorcentajeCompletitudMision();
// Valor of every country 1..N, and its read-out.
void CalcularValorPais();
// Chance that a country with `atacantes` troops conquers one with `defensores`:
// one troop always stays behind.
double vCalcularProbabilidadGanar(std::int16_t atacantes, std::int16_t defensores);

} // namespace mdlVP
