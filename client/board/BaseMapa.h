#pragma once
// What the client's map database holds, read whole and checked before any of
// it is used: a bad file changes nothing.
#include "Rejilla.h"

#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

struct DatosMapa {
    // By country id, 0 .. the number of rows of Paises (0 has no country).
    std::vector<QString> nombres;
    std::vector<int> continentes;
    // The grid cell of each country's token; (-1, -1) for none.
    std::vector<QPoint> celdasFicha;
    // Every border row, in the order the database returns them.
    std::vector<std::pair<int, int>> limites;
    // The highest country id (the countries are 1 to this).
    int ultimoPais = 0;
    // The paint of each player colour's token (fill and text), 0x00BBGGRR, by colour id (0 none).
    std::array<std::uint32_t, 7> coloresFicha{};
    std::array<std::uint32_t, 7> coloresTexto{};
};

// Reads the open map database into the grid (sized by Dimensiones) and the
// data; any fault raises a run-time error and leaves the grid as it was.
DatosMapa LeerBaseMapa(Rejilla& rejilla, int maximoPaises);
