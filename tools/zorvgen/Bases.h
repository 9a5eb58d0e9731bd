#pragma once
// Writes the three game databases from a checked world.
#include "Mundo.h"
#include "Comprobaciones.h"

namespace zorvgen {

// Servidor.zorv, Cliente.zorv and Virtual.zorv in the output folder, each written
// beside its final name and then renamed over it, so a failure leaves no half file.
// The schemas are read from the esquema/ folder of the sources.
void EscribirBases(const Mundo& mundo, const Derivado& derivado, const QString& carpetaDatos, const QString& carpetaSalida);

} // namespace zorvgen
