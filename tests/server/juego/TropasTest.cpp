#include "Fixture.h"
#include "TropasDisponibles.h"

#include <functional>

using namespace mdlServidor;
using mdlInterfase::EjecutarComando;

namespace {

struct Caso {
    const char* nombre;
    int ronda;
    int tipo;
    std::function<void(prueba::PartidaFija&)> preparar;
    QStringList esperados; // the 406 of colours 1 to 4
};

const Caso kCasos[] = {
    {"primera ronda: el libre pasa a la opcion 10, los continentes quedan", 1, RondaInicio,
     [](prueba::PartidaFija& f) { f.Opcion(10, QStringLiteral("5")); },
     {"#406|1|5|2|2|2|2|2|2|", "#406|2|5|2|2|2|2|2|2|", "#406|3|5|2|2|2|2|2|2|", "#406|4|5|2|2|2|2|2|2|"}},
    {"segunda ronda: la opcion 11 reemplaza lo que quedo", 2, RondaInicio,
     [](prueba::PartidaFija& f) { f.Opcion(11, QStringLiteral("3")); },
     {"#406|1|3|2|2|2|2|2|2|", "#406|2|3|2|2|2|2|2|2|", "#406|3|3|2|2|2|2|2|2|", "#406|4|3|2|2|2|2|2|2|"}},
    {"ronda de accion: todo a cero", 3, RondaAccion, [](prueba::PartidaFija&) {},
     {"#406|1|0|0|0|0|0|0|0|", "#406|2|0|0|0|0|0|0|0|", "#406|3|0|0|0|0|0|0|0|", "#406|4|0|0|0|0|0|0|0|"}},
    // 8 countries give 4, 7 give 3, 1 gives 3; the other 34 give 17. No continent
    // is held whole, so the continent pools keep what they had.
    {"recuento: la mitad de los paises, al menos 3", 4, RondaRecuento,
     [](prueba::PartidaFija& a) {
         a.Dar(1, {1, 2, 8, 9, 17, 25, 34, 46});
         a.Dar(2, {3, 10, 11, 18, 26, 35, 47});
         a.Dar(4, {36});
     },
     {"#406|1|4|2|2|2|2|2|2|", "#406|2|3|2|2|2|2|2|2|", "#406|3|17|2|2|2|2|2|2|", "#406|4|3|2|2|2|2|2|2|"}},
    // Colour 1: all of América del Sur (7, bonus 2); colour 2: América del Norte
    // but one, plus Europa and Oceanía whole (8 + 8 + 5 = 21: 10, bonuses 5 and 2);
    // colour 3 keeps the rest: 22 countries (11) with África and Asia whole
    // (bonuses 6 and 8); colour 4: nothing at all still gets 3.
    {"recuento: bonus de los continentes completos", 4, RondaRecuento,
     [](prueba::PartidaFija& a) {
         a.Opcion(23, QStringLiteral("2"));
         a.DarRango(1, 1, 7);
         a.DarRango(2, 8, 15);
         a.DarRango(2, 17, 24);
         a.DarRango(2, 46, 50);
     },
     {"#406|1|3|2|2|2|2|2|2|", "#406|2|10|2|2|2|2|5|2|", "#406|3|11|6|2|2|8|2|2|", "#406|4|3|2|2|2|2|2|2|"}},
};

class Asignacion : public prueba::PartidaFija {};

} // namespace

// The file also holds a saved game in which colour 1 has the whole world:
// each round counts and writes the current game only.
TEST_F(Asignacion, CadaTipoDeRonda)
{
    constexpr int kGuardada = 2;
    OtraPartida(kGuardada, 1);
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        EjecutarComando(QStringLiteral("DELETE FROM Jugadores WHERE Par_Id = ?"), {prueba::kPartida});
        Jugadores({1, 2, 3, 4});
        TodoA(3);
        Ronda(c.ronda, c.tipo, 0);
        // Something left in every pool from before, to see what each round replaces.
        EjecutarComando(QStringLiteral("UPDATE Tropas_Disponibles SET Tdi_Cantidad = 2 WHERE Par_Id = ?"),
                        {prueba::kPartida});
        c.preparar(*this);
        sTropasDisponibles(prueba::kPartida);
        for (int color = 1; color <= 4; ++color) {
            EXPECT_EQ(MensajeTropasDisponibles(prueba::kPartida, color), c.esperados[color - 1]) << color;
            EXPECT_EQ(MensajeTropasDisponibles(kGuardada, color), QStringLiteral("#406|%1|9|9|9|9|9|9|9|").arg(color))
                << color;
        }
    }
}
