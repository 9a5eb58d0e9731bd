#pragma once
// The world of a client map database, read as the client hands it to the
// painter: the whole hit grid, each country's continent, the borders and the
// token cells. Shared by the tests and the benchmark.
#include "Pinturas.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <vector>

namespace prueba {

struct MundoCliente {
    Pinturas::Mundo mundo;
    std::vector<QPoint> fichas; // token cell per country id (entry 0 unused)

    int Pais(int columna, int fila) const { return mundo.paises[size_t(fila) * mundo.columnas + columna]; }
    int Paises() const { return static_cast<int>(mundo.continentes.size()) - 1; }
};

// The board's design: 6 x 8 pixel cells on a 605 x 396 picture.
inline constexpr QSize kCelda{6, 8};
inline constexpr QSize kTamano{605, 396};

// Empty when the file cannot be read.
MundoCliente LeerMundo(const QString& ruta);

} // namespace prueba
