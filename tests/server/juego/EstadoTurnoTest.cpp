/*
 * Checks which actions each turn state allows, which state follows, and how the state is stored
 * and reported to clients. The first tests call the transition functions directly and compare them
 * with the kPermitidas table. The EstadoTurnoGuardado tests use a real database, where the stored
 * state is read, advanced and translated for one colour.
 */
#include "EstadoTurno.h"
#include "Fixture.h"

#include <map>
#include <utility>

using namespace mdlServidor;
using mdlInterfase::EjecutarComando;

namespace {

// The turn as a machine: what each state allows and where it leads; every turn
// start is allowed from any state.
const std::map<std::pair<int, int>, int> kPermitidas = {
    {{0, AccAgregarTropas}, 0}, {{0, AccCanjearTarjetas}, 0},
    {{1, AccAtacar}, 1},        {{1, AccMover}, 2},          {{1, AccTomarTarjeta}, 3}, {{1, AccCobrarTarjeta}, 4},
    {{2, AccMover}, 2},         {{2, AccTomarTarjeta}, 3},   {{2, AccCobrarTarjeta}, 4},
    {{3, AccCobrarTarjeta}, 5}, {{4, AccCobrarTarjeta}, 4},  {{5, AccCobrarTarjeta}, 5},
};

} // namespace

// Walks the whole grid of states 0 to 5 and actions, so a pair absent from kPermitidas is checked
// as a refusal rather than left untested. A new transition therefore needs its entry in that
// table.
TEST(EstadoTurno, CadaEstadoPermiteSoloSusAcciones)
{
    for (int estado = 0; estado <= 5; ++estado) {
        for (int accion = AccAgregarTropas; accion <= AccCanjearTarjetas; ++accion) {
            const auto it = kPermitidas.find({estado, accion});
            const int celda = ProximoEstado(estado, accion);
            if (it == kPermitidas.end()) {
                EXPECT_GE(celda, RechazoMinimo) << estado << "," << accion;
                EXPECT_EQ(RechazoAccion(3, estado, accion), "Error");
            } else {
                EXPECT_EQ(celda, it->second) << estado << "," << accion;
                EXPECT_TRUE(RechazoAccion(3, estado, accion).isEmpty());
            }
        }
        EXPECT_EQ(ProximoEstado(estado, AccInicioTurno), EstAgregando);
        EXPECT_EQ(ProximoEstado(estado, AccInicioTurnoAccion), EstAtacando);
    }
    EXPECT_GE(ProximoEstado(6, AccAtacar), RechazoMinimo);
    EXPECT_GE(ProximoEstado(0, 8), RechazoMinimo);
    EXPECT_EQ(TextoEstadoJugadorActivo(5), "Tarjeta Cobrada y Tomada");
}

// The values 0, 1 and 2 of the first argument give this text even for a pair that state 0 allows;
// the test above passes 3 to reach the rules of the states.
TEST(EstadoTurno, SinPartidaEnCursoTodoSeRechaza)
{
    for (const long servidor : {0L, 1L, 2L})
        EXPECT_EQ(RechazoAccion(servidor, 0, AccAgregarTropas),
                  "Imposible ejecutar la acción dado que aún no se ha iniciado la partida.");
}

class EstadoTurnoGuardado : public prueba::PartidaFija {};

TEST_F(EstadoTurnoGuardado, SoloEscribeCuandoCambia)
{
    Jugadores({2, 5});
    Ronda(3, 1, EstTarjetaCobradaYTomada);
    // Created after Ronda so that the setup's own write is not recorded. SQLite fires an UPDATE OF
    // trigger whenever the column is assigned, even with an equal value, so a needless write would
    // show up in the list.
    EjecutarComando(QStringLiteral("CREATE TEMP TABLE Escrituras (n INTEGER)"));
    EjecutarComando(QStringLiteral("CREATE TEMP TRIGGER Contar AFTER UPDATE OF Par_Activo_Estado ON Partidas "
                                   "BEGIN INSERT INTO Escrituras VALUES (NEW.Par_Activo_Estado); END"));
    struct Paso {
        int accion;
        int resultado;
    };
    // From state 5 a turn start goes to 1; attacks stay; a regroup moves to 2;
    // a refused attack in 2 changes nothing.
    for (const Paso p : {Paso{AccInicioTurnoAccion, 1}, Paso{AccAtacar, -1}, Paso{AccMover, 2}, Paso{AccAtacar, -1},
                         Paso{AccTomarTarjeta, 3}, Paso{AccCobrarTarjeta, 5}, Paso{AccInicioTurno, 0}})
        EXPECT_EQ(EstablecerProximoEstado(prueba::kPartida, p.accion), p.resultado) << p.accion;
    EXPECT_EQ(mdlInterfase::EjecutarConsultaValor(QStringLiteral("SELECT group_concat(n, ',') FROM Escrituras"))
                  .toString(),
              "1,2,3,5,0");
}

TEST_F(EstadoTurnoGuardado, EstadoQueSeInformaAlResincronizar)
{
    Jugadores({2, 5});
    // Indexed by the stored state: 3 is reported as 8 and 4 as 7, so the order is not a plain
    // offset. The stored values 6 and 7 are outside the known states and give 0. A colour that is
    // not on turn gets 3 whatever is stored.
    const int esperado[] = {4, 5, 6, 8, 7, 9, 0, 0};
    for (int guardado = 0; guardado <= 7; ++guardado) {
        Ronda(3, 1, guardado);
        EXPECT_EQ(EstadoClienteParaColor(prueba::kPartida, 2), esperado[guardado]) << guardado;
        EXPECT_EQ(EstadoClienteParaColor(prueba::kPartida, 5), 3);
        EXPECT_EQ(EstadoClienteParaColor(prueba::kPartida, 0), 3);
    }
}
