// A hostile or confused client gets one refusal, only the first failing check
// answers, and the game is left exactly as it was.
#include "Mesa.h"

#include "mdlServidor.h"

#include <functional>

using namespace mdlAcciones;

namespace prueba {
namespace {

// One row of the table. The test runs preparar on a new board, sends pedido as indice, and expects
// a single answer built from texto and codigo, so a new refusal needs a new row and no new test
// code.
struct Caso {
    const char* nombre;
    std::function<void(Mesa&)> preparar;
    // In the rows, 1 is the side that passes the turn check, while 2 and 3 are turned away by it;
    // 3 stands for a connection without a colour and gets the same text as 2.
    int indice;
    // The arguments of the action are bound beforehand, which lets actions with different
    // parameter lists share this one signature.
    std::function<void(Servicios&, int)> pedido;
    QString texto;
    // Rows that leave it out expect -1. Of the card-taking rows, those lacking conquests expect 1
    // and the one with a full hand expects 0, but the empty deck keeps -1.
    int codigo = -1;
};

// Taken from the server's own constant, so a rewording there is followed here. The other texts are
// spelled out in this file, and a rewording of those makes their rows fail.
const QString kFueraDeRango = mdlServidor::kValorFueraDeRango;

std::function<void(Servicios&, int)> Agregar(int p, int n)
{
    // Captured by copy, because the lambda runs long after this function has returned and
    // references to its parameters would dangle.
    return [=](Servicios& e, int i) { AgregarTropas(e, i, p, n); };
}
std::function<void(Servicios&, int)> Ataque(int a, int b)
{
    return [=](Servicios& e, int i) { Atacar(e, i, a, b); };
}
// The rows use modo 1 for an ordinary move and 0 for passing troops into a country just conquered;
// 2 is refused as out of range.
std::function<void(Servicios&, int)> Movimiento(int a, int b, int n, int modo)
{
    return [=](Servicios& e, int i) { Mover(e, i, a, b, n, modo); };
}
std::function<void(Servicios&, int)> Tomar()
{
    return [](Servicios& e, int i) { TomarTarjeta(e, i); };
}
std::function<void(Servicios&, int)> Cobrar(int p)
{
    return [=](Servicios& e, int i) { CobrarTarjeta(e, i, p); };
}
std::function<void(Servicios&, int)> Canjear(int a, int b, int c)
{
    return [=](Servicios& e, int i) { CanjearTarjeta(e, i, a, b, c); };
}

// For rows that need no change: the board as Mesa sets it up is already in an action round with
// the turn on index 1, which is why attacks by 1 get as far as the country checks.
void Nada(Mesa&) {}
// A turn at its placing step in a round that is not an action one: the rows use 0 for the opening
// and 2 for the recount. Attacks, moves and card taking are refused there because of the round.
auto Colocando(int tipo = 0)
{
    // The second argument is the step within the turn. Other rows pair round type 1 with 0 while
    // placing, 2 after regrouping, 3 after taking a card and 4 after collecting one.
    return [=](Mesa& m) { m.Turno(tipo, 0); };
}

// Each row fills %1 with its action, so "Tomar Tarjeta" gives "Imposible Tomar Tarjeta dado
// que...". The placing refusal has a comma before "dado", so it can't be built from this and is
// written in full.
const QString kNoTurno = QStringLiteral("Acción incorrecta. Imposible %1 dado que no es su turno. Intente resincronizarse.");
// The bare answer for a request made at the wrong step, such as attacking after regrouping or
// collecting while still placing.
const QString kError = QStringLiteral("Error");

const std::vector<Caso>& Casos()
{
    // Some rows break two rules on purpose to pin the order of the checks: placing 0 troops on a
    // foreign country must answer about the owner, not the amount. When a check moves, these rows
    // show it.
    static const std::vector<Caso> casos = {
        // Placing troops.
        {"agregar_fuera_de_turno", Colocando(), 2, Agregar(4, 1),
         QStringLiteral("Acción incorrecta. Imposible agregar tropas, dado que no es su turno. Intente resincronizarse.")},
        {"agregar_sin_color", Colocando(), 3, Agregar(1, 1),
         QStringLiteral("Acción incorrecta. Imposible agregar tropas, dado que no es su turno. Intente resincronizarse.")},
        {"agregar_en_ronda_de_accion", Nada, 1, Agregar(1, 1), QStringLiteral("No es posible agregar tropas en la ronda de Acción.")},
        {"agregar_sin_partida",
         [](Mesa& m) {
             // Moves the round to placing first, since the default action round would be a second
             // reason to refuse.
             m.Turno(0, 0);
             m.partidaEnCurso = false;
         },
         1, Agregar(1, 1), QStringLiteral("Imposible ejecutar la acción dado que aún no se ha iniciado la partida.")},
        {"agregar_pais_ajeno", Colocando(), 1, Agregar(4, 1),
         QStringLiteral("No es posible agregar tropas. El país seleccionado no le pertenece")},
        {"agregar_pais_ajeno_y_cero", Colocando(), 1, Agregar(4, 0),
         QStringLiteral("No es posible agregar tropas. El país seleccionado no le pertenece")},
        {"agregar_pais_cero", Colocando(), 1, Agregar(0, 1), kFueraDeRango},
        {"agregar_pais_inexistente", Colocando(), 1, Agregar(7, 1), kFueraDeRango},
        {"agregar_pais_negativo", Colocando(), 1, Agregar(-1, 1), kFueraDeRango},
        {"agregar_insuficiente",
         [](Mesa& m) {
             auto& a = m;
             a.Turno(2, 0);
             // The request is for 4 troops on country 1. Its continent's pool holds 1 and the free
             // pool 2, so 3 are usable and the text must report both numbers.
             a.Pool(1, 1, 1);
             a.Pool(1, 0, 2);
             // A decoy: these 9 belong to another continent. Were they counted, 4 troops would be
             // covered and the request accepted.
             a.Pool(1, 2, 9);
         },
         1, Agregar(1, 4),
         QStringLiteral("No es posible agregar tropas. Tropas disponibles insuficientes. Tiene 2 tropas disponibles libres "
                        "y 1 tropas disponibles para el continente seleccionado. Consulte la ventana de Detalle de "
                        "Tropas Disponibles.")},
        {"agregar_cero", Colocando(), 1, Agregar(1, 0),
         QStringLiteral("No es posible agregar tropas. La cantidad de tropas a agregar no puede ser cero.")},
        {"agregar_negativo", Colocando(2), 1, Agregar(1, -3),
         QStringLiteral("No es posible agregar tropas. La cantidad de tropas a agregar no puede ser cero.")},

        // Attacks.
        {"atacar_fuera_de_turno", Nada, 2, Ataque(4, 3), kNoTurno.arg("efectuar el ataque")},
        {"atacar_en_ronda_de_inicio", Colocando(), 1, Ataque(3, 4),
         QStringLiteral("No es posible efectuar un ataque en una ronda que no sea de Acción.")},
        {"atacar_tras_reagrupar", [](Mesa& m) { m.Turno(1, 2); }, 1, Ataque(3, 4), kError},
        {"atacar_desde_pais_ajeno", Nada, 1, Ataque(4, 5),
         QStringLiteral("No es posible efectuar el ataque. El país de Origen no le pertenece.")},
        {"atacar_pais_propio", Nada, 1, Ataque(1, 2),
         QStringLiteral("No es posible efectuar el ataque. El país de Destino no es enemigo.")},
        {"atacar_con_una_tropa", [](Mesa& m) { m.Pais(3, 1, 1); }, 1, Ataque(3, 4),
         QStringLiteral("No es posible efectuar el ataque. El país de Origen debe contener más de una tropa.")},
        {"atacar_no_limitrofe", Nada, 1, Ataque(1, 4),
         QStringLiteral("No es posible efectuar el ataque. Los países seleccionados no son limítrofes.")},
        {"atacar_pais_inexistente", Nada, 1, Ataque(3, 51), kFueraDeRango},

        // Moves.
        {"mover_fuera_de_turno", Nada, 2, Movimiento(4, 5, 1, 1), kNoTurno.arg("efectuar el movimiento")},
        {"mover_en_ronda_de_recuento", Colocando(2), 1, Movimiento(1, 2, 1, 1),
         QStringLiteral("No es posible efectuar un movimiento en una ronda que no sea de Acción.")},
        {"mover_tras_tomar_tarjeta", [](Mesa& m) { m.Turno(1, 3); }, 1, Movimiento(1, 2, 1, 1),
         kError},
        {"mover_modo_desconocido", Nada, 1, Movimiento(1, 2, 1, 2), kFueraDeRango},
        {"mover_pais_inexistente", Nada, 1, Movimiento(1, 0, 1, 1), kFueraDeRango},
        {"mover_desde_pais_ajeno", Nada, 1, Movimiento(4, 3, 1, 1),
         QStringLiteral("No es posible efectuar el movimiento. El país de Origen no le pertenece.")},
        {"mover_a_pais_ajeno", Nada, 1, Movimiento(3, 4, 1, 1),
         QStringLiteral("No es posible efectuar el movimiento. El país de Destino no le pertenece.")},
        {"mover_cero", Nada, 1, Movimiento(1, 2, 0, 1),
         QStringLiteral("No es posible efectuar el movimiento. La cantidad de tropas a mover debe ser mayor que cero.")},
        {"mover_negativo", Nada, 1, Movimiento(1, 2, -1, 1),
         QStringLiteral("No es posible efectuar el movimiento. La cantidad de tropas a mover debe ser mayor que cero.")},
        {"mover_todas", Nada, 1, Movimiento(1, 2, 3, 1),
         QStringLiteral("No es posible efectuar el movimiento. El país de Origen debe contener más tropas libres (que no "
                        "hayan sido movidas en esta ronda) de las que desea mover.")},
        {"mover_tropas_fijas", [](Mesa& m) { m.Pais(1, 1, 4, 2); }, 1, Movimiento(1, 2, 2, 1),
         QStringLiteral("No es posible efectuar el movimiento. El país de Origen debe contener más tropas libres (que no "
                        "hayan sido movidas en esta ronda) de las que desea mover.")},
        {"mover_no_limitrofe", [](Mesa& m) { m.Pais(5, 1, 3); }, 1, Movimiento(1, 5, 1, 1),
         QStringLiteral("No es posible efectuar el movimiento. Los países seleccionados no son limítrofes.")},
        {"mover_seguimiento_sin_conquista", Nada, 1, Movimiento(1, 2, 1, 0),
         QStringLiteral("No es posible efectuar el movimiento. Solo se pueden pasar tropas al país recién conquistado "
                        "desde el país que lo conquistó.")},

        // Taking a card.
        {"tomar_fuera_de_turno", Nada, 2, Tomar(), kNoTurno.arg("Tomar Tarjeta")},
        {"tomar_en_ronda_de_inicio", Colocando(), 1, Tomar(),
         QStringLiteral("No es posible Tomar Tarjeta en una ronda que no sea de Acción.")},
        {"tomar_tras_cobrar", [](Mesa& m) { m.Turno(1, 4); }, 1, Tomar(), kError},
        {"tomar_sin_conquista", Nada, 1, Tomar(),
         QStringLiteral("No es posible Tomar Tarjeta sin haber conquistado al menos un país."), 1},
        {"tomar_cuarto_canje_una_conquista",
         [](Mesa& m) {
             // With four exchanges made, one conquest no longer earns a card and the text asks for
             // two.
             m.Canjes(1, 4);
             m.Conquistas(1);
         },
         1, Tomar(), QStringLiteral("No es posible Tomar Tarjeta sin haber conquistado al menos dos países."), 1},
        {"tomar_cinco_cartas_sin_conquista",
         [](Mesa& m) {
             // Five cards and no conquest give two reasons to refuse; the expected text and code 1
             // show that conquests are checked before the hand limit.
             for (int p = 1; p <= 5; ++p)
                 m.Mano(1, p);
         },
         1, Tomar(), QStringLiteral("No es posible Tomar Tarjeta sin haber conquistado al menos un país."), 1},
        {"tomar_sexta_carta",
         [](Mesa& m) {
             for (int p = 1; p <= 5; ++p)
                 m.Mano(1, p);
             // One conquest satisfies the earlier check, so the hand limit is what answers.
             m.Conquistas(1);
         },
         1, Tomar(), QStringLiteral("No es posible Tomar Tarjeta. No puede tener más de 5 tarjetas."), 0},
        {"tomar_mazo_vacio",
         [](Mesa& m) {
             // The board has six countries, so five cards here and the sixth with player 1 empty
             // the deck while player 1 stays well under the hand limit.
             for (int p = 1; p <= 5; ++p)
                 m.Mano(2, p);
             m.Mano(1, 6);
             m.Conquistas(1);
         },
         1, Tomar(), QStringLiteral("No es posible Tomar Tarjeta. No quedan tarjetas en el mazo.")},

        // Collecting a card.
        {"cobrar_fuera_de_turno", [](Mesa& m) { m.Mano(2, 4); }, 2, Cobrar(4),
         kNoTurno.arg("Cobrar Tarjeta")},
        {"cobrar_en_ronda_de_recuento", Colocando(2), 1, Cobrar(1),
         QStringLiteral("No es posible Cobrar una Tarjeta en una ronda que no sea de Acción.")},
        {"cobrar_agregando", [](Mesa& m) { m.Turno(1, 0); }, 1, Cobrar(1), kError},
        {"cobrar_carta_que_no_tiene", [](Mesa& m) { m.Mano(2, 1); }, 1, Cobrar(1),
         QStringLiteral("No es posible Cobrar la Tarjeta ya que el país al cual se refiere la tarjeta no le pertenece.")},
        {"cobrar_pais_perdido", [](Mesa& m) { m.Mano(1, 4); }, 1, Cobrar(4),
         QStringLiteral("No es posible Cobrar la Tarjeta ya que el país al cual se refiere la tarjeta no le pertenece.")},
        {"cobrar_pais_inexistente", Nada, 1, Cobrar(0),
         QStringLiteral("No es posible Cobrar la Tarjeta ya que el país al cual se refiere la tarjeta no le pertenece.")},
        {"cobrar_dos_veces", [](Mesa& m) { m.Mano(1, 1, true); }, 1, Cobrar(1),
         QStringLiteral("No es posible Cobrar la Tarjeta ya que la misma ya fue cobrada.")},

        // Exchanging cards.
        {"canjear_fuera_de_turno", Colocando(), 2, Canjear(4, 5, 6), kNoTurno.arg("Canjear Tarjeta")},
        {"canjear_en_ronda_de_accion",
         [](Mesa& m) {
             // These cards would also fail on their figures, as the last row shows, so the bare
             // error proves the step is checked first.
             for (int p = 1; p <= 3; ++p)
                 m.Mano(1, p);
         },
         1, Canjear(1, 2, 3), kError},
        {"canjear_cartas_ajenas",
         [](Mesa& m) {
             m.Turno(0, 0);
             for (int p = 1; p <= 3; ++p)
                 m.Mano(2, p);
         },
         1, Canjear(1, 2, 3),
         QStringLiteral("Imposible canjear las tarjetas. Debe seleccionar tres tarjetas que sean suyas")},
        {"canjear_pais_repetido",
         [](Mesa& m) {
             m.Turno(0, 0);
             // Cards 1 and 3 are really held, so only naming card 1 twice can cause the refusal.
             for (int p : {1, 3, 4})
                 m.Mano(1, p);
         },
         1, Canjear(1, 1, 3),
         QStringLiteral("Imposible canjear las tarjetas. Debe seleccionar tres tarjetas que sean suyas")},
        {"canjear_figuras_1_1_2",
         [](Mesa& m) {
             // Figures 1, 1 and 2 are neither all equal nor all different, though the turn and the
             // ownership are right.
             m.Turno(0, 0);
             for (int p = 1; p <= 3; ++p)
                 m.Mano(1, p);
         },
         1, Canjear(1, 2, 3),
         QStringLiteral("Imposible canjear las tarjetas. Debe seleccionar tres tarjetas con la misma figura o bien tres "
                        "tarjetas con figuras distintas.")},
    };
    return casos;
}

// The fixture is the board itself. GoogleTest constructs a new one for each row, so what preparar
// changes never reaches the next row.
class Rechazos : public Mesa, public ::testing::WithParamInterface<Caso> {};

TEST_P(Rechazos, UnaNegativaYNadaCambia)
{
    const Caso& c = GetParam();
    c.preparar(*this);
    // Taken after preparar, otherwise the row's own setup would count as a change.
    const QByteArray antes = Huella();
    c.pedido(e, c.indice);
    // Must be an ASSERT, since the lines below read the first element. On a surplus answer the
    // second text is printed, and the size test keeps that read within bounds.
    ASSERT_EQ(enviados.size(), 1u) << (enviados.size() > 1 ? enviados[1].texto.toStdString() : "");
    EXPECT_EQ(enviados[0].indice, c.indice);
    // Compares the whole assembled message, so a wrong code fails the row even when the text is
    // right.
    EXPECT_EQ(enviados[0].texto, mdlInterfase::ArmarMensaje(399, c.texto, c.codigo));
    // The log is not cleared after preparar, so neither the setup nor the refusal may write to it.
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(Huella(), antes);
}

// The row's nombre becomes the test's name, so it must be unique and hold only letters, digits and
// underscores, or GoogleTest rejects the suite.
INSTANTIATE_TEST_SUITE_P(Acciones, Rechazos, ::testing::ValuesIn(Casos()),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

} // namespace
} // namespace prueba
