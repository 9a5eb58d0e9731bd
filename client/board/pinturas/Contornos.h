#pragma once
// The board's coasts and borders as smooth curves, from the hit grid.
//
// Every edge between two cells of different kinds (two countries, land and
// sea, land and the world's edge) belongs to one chain of edges; each chain is
// smoothed once and drawn once, so two neighbours share the very same curve.
// A chain's points may move only a little off their grid lines: never so far
// that the curve comes near a cell's centre, so the centre of every cell
// always lies inside its own country and each country stays one piece.
// Coasts run on smoothly past the borders that meet them; borders end on the
// coast's curve.
#include "Pinturas.h"

#include <QPainterPath>
#include <QSizeF>

#include <vector>

namespace Pinturas::detalle {

struct Contornos {
    // The outline of each country, index = country id (odd-even fill).
    std::vector<QPainterPath> paises;
    QPainterPath costas;
    QPainterPath lagos; // single sea cells closed in by land
    QPainterPath fronteras;              // between countries of one continent
    QPainterPath fronterasContinentales; // between continents
};

Contornos CalcularContornos(const Mundo& mundo, QSizeF celda);

} // namespace Pinturas::detalle
