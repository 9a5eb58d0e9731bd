#pragma once
// Every rule the game places on its data, checked before anything is written.
#include "Mundo.h"

#include <utility>
#include <vector>

namespace zorvgen {

struct Derivado {
    std::vector<int> celdas;                   // country of each cell, 0 for sea; row-major
    std::vector<std::pair<int, int>> fronteras; // every border once, lower id first, sorted
    int Celda(int columna, int fila) const { return celdas[static_cast<size_t>(fila * kColumnas + columna)]; }
};

// Raises ErrorDatos naming the first rule the world breaks.
Derivado Validar(const Mundo& mundo);

} // namespace zorvgen
