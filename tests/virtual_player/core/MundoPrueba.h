/*
 * Builds the map as plain rows, writes it to ConMapa's temporary database and reads it back with
 * cargarInfoMapa, so tests start from loaded tables. Colours and troops are not in the database
 * and are set in vecPaises afterwards.
 */
#pragma once
// The test world: 50 countries in continents of 9, 10, 8, 12, 7 and 4; a chain
// of borders 1-2-...-49 plus 5-9 and 5-2 written last (so country 5 lists 4, 6,
// 9, 2); 50 has no border. Colour 3 holds 1..6 and 10..15, colour 2 holds 7..9
// and 16..22, colour 4 the rest.
#include "MapaPrueba.h"

namespace prueba {

inline int ContinenteDe(int id)
{
    // Last id of each continent, the running sum of the sizes: 20 is above 9 and 19 but not 27, so
    // it gives 3. An id must not exceed 50, or the loop finds no end.
    const int limites[] = {9, 19, 27, 39, 46, 50};
    int k = 1;
    while (id > limites[k - 1])
        ++k;
    return k;
}

inline std::vector<FilaPais> PaisesDelMundo(int ultimo = 50, bool conFila0 = true)
{
    std::vector<FilaPais> paises;
    if (conFila0)
        paises.push_back({0, QStringLiteral("(ninguno)"), 0});
    for (int id = 1; id <= ultimo; ++id)
        paises.push_back({id, QStringLiteral("País %1").arg(id), ContinenteDe(std::min(id, 50))});
    return paises;
}

inline std::vector<std::pair<int, int>> LimitesDelMundo()
{
    std::vector<std::pair<int, int>> limites;
    auto ambos = [&](int a, int b) {
        limites.push_back({a, b});
        limites.push_back({b, a});
    };
    for (int i = 1; i <= 48; ++i)
        ambos(i, i + 1);
    ambos(5, 9);
    ambos(5, 2);
    return limites;
}

inline std::int16_t DuenoEnElMundo(int id)
{
    if ((id >= 1 && id <= 6) || (id >= 10 && id <= 15))
        return 3;
    if ((id >= 7 && id <= 9) || (id >= 16 && id <= 22))
        return 2;
    return 4;
}

class ConMundo : public ConMapa {
protected:
    void SetUp() override
    {
        ConMapa::SetUp();
        Abrir(PaisesDelMundo(), LimitesDelMundo());
        using namespace mdlVP;
        cargarInfoMapa();
        for (int k = 1; k <= 6; ++k)
            vecContinentes[k].Total = PaisesDelContinente(k);
        intMiColor = 3;
        for (int id = 1; id <= 50; ++id) {
            vecPaises[id].Color = DuenoEnElMundo(id);
            vecPaises[id].Tropas = 2;
        }
        // Counts by owner, so the colours and intMiColor must already be set.
        CalcularMisPaisesPorContinente();
    }
};

} // namespace prueba
