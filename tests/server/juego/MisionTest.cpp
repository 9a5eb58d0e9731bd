/*
 * Checks when a player has won, by his own mission or by the common goal, and which text announces
 * it. Each row of kCasos describes a map and a mission for colour 1; one test rebuilds the map for
 * every row and compares both the verdict and the flag that tells the two kinds of victory apart.
 * A second test covers the texts and a colour without a player.
 */
#include "Fixture.h"
#include "Mision.h"

#include <vector>

using namespace mdlServidor;
using mdlInterfase::EjecutarComando;

namespace {

// Colour 1 is judged; colours 2 and 3 play too and colour 3 holds what is not given.
struct Caso {
    const char* nombre;
    int mision;
    std::vector<std::pair<int, int>> rangos; // countries desde..hasta for colour 1
    // Colour 2 holds no country in any case, so the missions to destroy it are decided by this
    // value and not by the map.
    int eliminadoPor2;                       // Jug_Eliminado_Por of colour 2
    bool cumple;
    // Expected value of the out parameter: true only when the common goal of 30 countries is what
    // won.
    bool comun;
};

// The rows come in near pairs that differ by one step around a limit, such as 27 and 26 countries.
// Mission 8 fails with 34..46 and is met once 47 is added. For mission 15, seven countries of
// Europa are used up by the first condition, so only an eighth can serve as a link in the chain of
// three: 24, 34 and 35 pass, while 34 alone would need two European links.
const Caso kCasos[] = {
    {"objetivo comun con 30 paises", 13, {{1, 30}}, 0, true, true},
    {"el objetivo comun gana aunque la mision no", 2, {{1, 30}}, 0, true, true},
    {"la mision 0 no mira el objetivo comun", 0, {{1, 30}}, 0, false, false},
    {"la mision 0 con el mundo entero", 0, {{1, 50}}, 0, true, false},
    {"destruir: el objetivo aun tiene paises", 2, {{1, 5}}, 0, false, false},
    {"destruir: lo elimino el jugador", 2, {{1, 5}}, 1, true, false},
    {"destruir: lo elimino otro", 2, {{1, 5}}, 3, false, false},
    {"destruir un color que no juega", 5, {{1, 5}}, 0, true, false},
    {"dos continentes completos", 7, {{1, 16}}, 0, true, false},
    {"falta un pais de un continente", 7, {{1, 15}}, 0, false, false},
    {"27 paises en total", 13, {{1, 27}}, 0, true, false},
    {"26 paises en total", 13, {{1, 26}}, 0, false, false},
    {"3 paises en cada continente", 14, {{1, 3}, {8, 10}, {17, 19}, {25, 27}, {34, 36}, {46, 48}}, 0, true, false},
    {"3 en cada continente salvo Oceania", 14, {{1, 3}, {8, 10}, {17, 19}, {25, 27}, {34, 36}, {46, 47}}, 0, false,
     false},
    {"primera fila cumplida, segunda no", 8, {{34, 46}}, 0, false, false},
    {"ambas filas cumplidas", 8, {{34, 47}}, 0, true, false},
    // Bordering countries: Europa is 17..24, América del Sur 1..7.
    {"limitrofes: 6 en Europa", 15, {{17, 22}, {36, 38}}, 0, false, false},
    {"limitrofes: 7 en Europa y cadena en Asia", 15, {{17, 23}, {36, 37}, {40, 40}}, 0, true, false},
    {"limitrofes: 7 en Europa y cadena en America del Sur", 15, {{17, 23}, {1, 3}}, 0, false, false},
    {"limitrofes: 7 en Europa sin otra cadena", 15, {{17, 23}}, 0, false, false},
    {"limitrofes: ida y vuelta no es cadena", 15, {{17, 23}, {36, 37}}, 0, false, false},
    {"limitrofes: 8 en Europa, cadena con dos europeos", 15, {{17, 24}, {34, 34}}, 0, false, false},
    {"limitrofes: 8 en Europa, cadena con un europeo", 15, {{17, 24}, {34, 35}}, 0, true, false},
    {"limitrofes: 8 en Europa, cadena 24-37-38", 15, {{17, 24}, {37, 38}}, 0, true, false},
};

class Misiones : public prueba::PartidaFija {};

} // namespace

TEST_F(Misiones, CadaClaseDeObjetivo)
{
    Jugadores({1, 2, 3});
    Opcion(OpcObjetivoComun, QStringLiteral("30"));
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        // Takes back whatever the previous case gave to colour 1; without it the ranges would pile
        // up.
        TodoA(3);
        for (const auto& [desde, hasta] : c.rangos)
            DarRango(1, desde, hasta);
        Mision(1, c.mision);
        EjecutarComando(QStringLiteral("UPDATE Jugadores SET Jug_Eliminado_Por = ? WHERE Par_Id = ? AND Col_Id = 2"),
                        {c.eliminadoPor2, prueba::kPartida});
        // Starts as true so that a call which leaves the flag untouched fails in the cases that
        // expect false.
        bool comun = true;
        EXPECT_EQ(CumplioMision(prueba::kPartida, 1, comun), c.cumple);
        EXPECT_EQ(comun, c.comun);
    }
}

TEST_F(Misiones, TextoDeLaVictoria)
{
    Jugadores({1, 2});
    Mision(1, 7);
    Opcion(OpcObjetivoComun, QStringLiteral("30"));
    // The flag alone selects the text here: no countries have been handed out, and the mission is
    // the same in both calls.
    EXPECT_EQ(TextoVictoria(prueba::kPartida, 1, true), "Conquistar 30 países correspondientes al objetivo común.");
    EXPECT_EQ(TextoVictoria(prueba::kPartida, 1, false), "Ocupar América del Norte y América del Sur completas.");
    bool comun = false;
    // A colour without a player is an error of the data, not a win.
    EXPECT_THROW(CumplioMision(prueba::kPartida, 6, comun), mdlInterfase::ErrorEjecucion);
}
