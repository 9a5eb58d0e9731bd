// The player's requests with the checks the client makes before sending them
// (troops, attacks, moves and cards), and the answers that animate the board:
// the dice, the move effect and the question after a conquest.
#include "SesionConectada.h"

#include <gtest/gtest.h>

using namespace soporte;
using Cliente = cliente::mdlCliente;

namespace {

class Jugadas : public SesionConectada {
protected:
    void SetUp() override
    {
        SesionConectada::SetUp();
        // Own colour 2; country p belongs to colour (p - 1) % 6 + 1 with 3 troops.
        s.PartidaIniciada(2);
        s.sesion.vecJugadores(2).TropasDisponibles = 6;
    }
    // What the request sent: its text, or "" when the client kept it.
    QString Tras(const std::function<void(Cliente&)>& pedir)
    {
        pedir(s.sesion);
        return Enviados().join(QString());
    }
};

TEST_F(Jugadas, LosControlesAntesDeEnviar)
{
    struct Caso {
        const char* nombre;
        std::function<void(Cliente&)> pedir;
        const char* enviado;
    };
    const Caso casos[] = {
        {"agregar a un país propio", [](Cliente& m) { m.cAgregarTropas(2, 6); }, "#410|2|6|"},
        {"agregar más de lo disponible", [](Cliente& m) { m.cAgregarTropas(2, 7); }, ""},
        {"agregar cero", [](Cliente& m) { m.cAgregarTropas(2, 0); }, ""},
        {"agregar menos que cero", [](Cliente& m) { m.cAgregarTropas(2, -1); }, ""},
        {"agregar a un país ajeno", [](Cliente& m) { m.cAgregarTropas(3, 1); }, ""},
        {"agregar al mar", [](Cliente& m) { m.cAgregarTropas(0, 1); }, ""},
        {"atacar", [](Cliente& m) { m.cAtacar(2, 3); }, "#411|2|3|"},
        {"atacar un país propio", [](Cliente& m) { m.cAtacar(2, 8); }, ""},
        {"atacar desde un país ajeno", [](Cliente& m) { m.cAtacar(3, 4); }, ""},
        {"atacar sin origen", [](Cliente& m) { m.cAtacar(0, 3); }, ""},
        {"atacar sin destino", [](Cliente& m) { m.cAtacar(2, 0); }, ""},
        {"reagrupar", [](Cliente& m) { m.cMover(2, 8, 2, 1); }, "#413|2|8|2|1|"},
        {"reagrupar todas las tropas", [](Cliente& m) { m.cMover(2, 8, 3, 1); }, ""},
        {"reagrupar hacia un país ajeno", [](Cliente& m) { m.cMover(2, 3, 1, 1); }, ""},
        {"seguir una conquista", [](Cliente& m) { m.cMover(2, 3, 1, 0); }, "#413|2|3|1|0|"},
        {"seguir una conquista hacia un país propio", [](Cliente& m) { m.cMover(2, 8, 1, 0); }, ""},
        {"tomar una tarjeta", [](Cliente& m) { m.cTomarTarjeta(); }, "#415||"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(Tras(c.pedir), QString::fromUtf8(c.enviado));
    }
    s.sesion.vecPaises(2).Tropas = 1;
    EXPECT_EQ(Tras([](Cliente& m) { m.cAtacar(2, 3); }), "");
    // A check that fails tells the player nothing.
    EXPECT_TRUE(s.vista.errores.isEmpty());
    EXPECT_FALSE(s.vista.Hubo("Beep"));
}

TEST_F(Jugadas, LasTarjetasAntesDeEnviar)
{
    // Slots 1 to 5: country, figure, collected.
    const cliente::RegistroTarjeta mano[] = {{2, 1, false}, {8, 1, true}, {3, 2, false}, {14, 4, false}, {20, 3, false}};
    for (long k = 1; k <= 5; ++k)
        s.sesion.vecTarjetas(k) = mano[k - 1];
    struct Caso {
        const char* nombre;
        std::array<bool, 5> seleccion;
        int codigo;
        const char* enviado;
    };
    const Caso casos[] = {
        {"tomar con la mano llena", {}, 415, ""},
        {"cobrar sin elegir", {}, 418, ""},
        {"cobrar una propia", {true, false, false, false, false}, 418, "#418|2|"},
        {"cobrar una cobrada", {false, true, false, false, false}, 418, ""},
        {"cobrar una ajena", {false, false, true, false, false}, 418, ""},
        {"canjear dos", {true, true, false, false, false}, 420, ""},
        {"canjear 1 1 2", {true, true, true, false, false}, 420, ""},
        {"canjear 1 1 4", {true, true, false, true, false}, 420, "#420|2|8|14|"},
        {"canjear 1 2 3", {true, false, true, false, true}, 420, "#420|2|3|20|"},
        {"canjear cuatro", {true, true, true, true, false}, 420, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        s.vista.seleccion = c.seleccion;
        auto pedir = [&](Cliente& m) {
            if (c.codigo == 415)
                m.cTomarTarjeta();
            else if (c.codigo == 418)
                m.cCobrarTarjeta();
            else
                m.cCanjearTarjeta();
        };
        EXPECT_EQ(Tras(pedir), QString::fromUtf8(c.enviado));
    }
    // The collection hides its card's frame; an exchange leaves the frames to the answer.
    s.vista.seleccion = {true, false, false, false, false};
    EXPECT_EQ(Tras([](Cliente& m) { m.cCobrarTarjeta(); }), "#418|2|");
    EXPECT_FALSE(s.vista.seleccion[0]);
    // A frame left over an empty slot never names it.
    s.sesion.vecTarjetas(1).Pais = 0;
    s.vista.seleccion = {true, false, true, true, true};
    EXPECT_EQ(Tras([](Cliente& m) { m.cCanjearTarjeta(); }), "#420|3|14|20|");
    EXPECT_TRUE(s.vista.errores.isEmpty());
}

TEST_F(Jugadas, LaManoSigueLasRespuestas)
{
    s.Recibir(QStringLiteral("#417|5|1|N|#417|6|2|N|#417|7|3|N|#417|8|4|N|#417|9|1|N|"));
    s.Recibir(QStringLiteral("#417|10|1|N|"));
    EXPECT_EQ(s.sesion.vecTarjetas(5).Pais, 9);
    // A card for a full hand is not kept, yet the window comes to the front.
    EXPECT_EQ(s.vista.Veces("frmTarjetas.Mostrar(0)"), 6);
    s.Recibir(QStringLiteral("#421|6|7|8|#417|11|2|N|"));
    EXPECT_EQ(s.sesion.vecTarjetas(2).Pais, 11);
    EXPECT_EQ(s.sesion.vecTarjetas(3).Pais, 0);
    // Another player's collection clears the own selection and updates the map.
    s.vista.seleccion = {true, false, false, false, false};
    s.Recibir(QStringLiteral("#419|5|4|7|"));
    EXPECT_EQ(s.vista.seleccion[0], false);
    EXPECT_EQ(s.sesion.vecPaises(5).Tropas, 7);
    EXPECT_FALSE(s.sesion.vecTarjetas(1).Cobrada);
    // The own collection of a country not in the hand marks nothing.
    s.sesion.lngEstadoCliente = Cliente::TarjetaTomada;
    s.Recibir(QStringLiteral("#419|20|2|5|"));
    EXPECT_EQ(s.sesion.lngEstadoCliente, Cliente::TarjetaTomadaYCobrada);
    for (long k = 1; k <= 5; ++k)
        EXPECT_FALSE(s.sesion.vecTarjetas(k).Cobrada);
}

TEST_F(Jugadas, ResincronizarVaciaLaManoYLaVentana)
{
    s.Recibir(QStringLiteral("#417|5|1|N|"));
    s.vista.seleccion = {true, false, false, false, false};
    s.vista.Olvidar();
    s.sesion.cResincronizar();
    EXPECT_EQ(Enviado(Catalogo::Resincronizar), "#308||");
    EXPECT_EQ(s.sesion.vecTarjetas(1).Pais, 0);
    EXPECT_EQ(s.vista.seleccion[0], false);
    EXPECT_TRUE(s.vista.Hubo("frmTarjetas.Actualizar"));
}

TEST_F(Jugadas, LosDadosDeUnAtaque)
{
    s.reloj.dormido = 0;
    s.Recibir(QStringLiteral("#412|5|3|0|4|0|0|3|3|2|4|4|3|"));
    EXPECT_EQ(s.vista.Empiezan("frmDados.Mostrar"), QStringList{"frmDados.Mostrar(0)"});
    // Ten frames of 200 ms without handling events, then the real faces.
    EXPECT_EQ(s.reloj.dormido, 2000);
    EXPECT_EQ(s.vista.Veces("frmDados.Refresh"), 10);
    const QStringList caras = s.vista.Empiezan("frmDados.Cara");
    EXPECT_EQ(caras.mid(caras.size() - 3),
              (QStringList{"frmDados.Cara(1,0,5)", "frmDados.Cara(1,1,3)", "frmDados.Cara(2,0,4)"}));
    EXPECT_EQ(s.vista.Empiezan("frmDados.Cara(1,2,"), QStringList{"frmDados.Cara(1,2,0)"});
    EXPECT_EQ(s.vista.Empiezan("frmDados.Cara(2,2,"), QStringList{"frmDados.Cara(2,2,0)"});
    EXPECT_FALSE(s.vista.Hubo("InputBox(Ha conquistado País 4|Ingrese la cantidad de tropas a mover al país conquistado|1)"));
    EXPECT_EQ(s.sesion.vecPaises(4).Tropas, 3);
}

// The question after an own conquest from a country that held 4 troops.
TEST_F(Jugadas, LaPreguntaDeLaConquista)
{
    struct Caso {
        std::vector<std::optional<QString>> respuestas;
        const char* enviado;
    };
    const Caso casos[] = {
        {{QStringLiteral("1")}, ""},
        {{QStringLiteral("2")}, "#413|2|3|1|0|"},
        {{QStringLiteral(" 3 ")}, "#413|2|3|2|0|"},
        {{QStringLiteral("2.6")}, "#413|2|3|2|0|"},
        {{QStringLiteral("4"), QStringLiteral("0"), QStringLiteral("x"), QString(), QStringLiteral("99999"),
          QStringLiteral("2")},
         "#413|2|3|1|0|"},
        // Cancel is the smallest move: nothing follows beyond the troop that moved in.
        {{std::nullopt}, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.enviado);
        s.sesion.lngEstadoCliente = Cliente::Atacando;
        s.sesion.vecPaises(2) = {QStringLiteral("Aquí"), 2, 4};
        s.sesion.vecPaises(3) = {QStringLiteral("Allá"), 3, 1};
        size_t i = 0;
        s.vista.alInputBox = [&](const QString&, const QString& titulo) {
            EXPECT_EQ(titulo, "Ha conquistado Allá");
            return i < c.respuestas.size() ? c.respuestas[i++] : std::nullopt;
        };
        s.Recibir(QStringLiteral("#412|6|0|0|2|0|0|2|2|3|3|2|1|"));
        EXPECT_EQ(i, c.respuestas.size());
        EXPECT_EQ(Enviados().join(QString()), QString::fromUtf8(c.enviado));
        EXPECT_EQ(s.sesion.vecPaises(3).Color, 2);
        EXPECT_EQ(s.sesion.vecPaises(2).Tropas, 3);
    }
    // From a country that held 3 troops, 3 asks again.
    s.sesion.vecPaises(2) = {QStringLiteral("Aquí"), 2, 3};
    s.sesion.vecPaises(3) = {QStringLiteral("Allá"), 3, 1};
    std::vector<QString> respuestas{QStringLiteral("3"), QStringLiteral("2")};
    s.vista.alInputBox = [&](const QString&, const QString&) {
        const QString r = respuestas.front();
        respuestas.erase(respuestas.begin());
        return std::optional<QString>(r);
    };
    s.Recibir(QStringLiteral("#412|6|0|0|2|0|0|2|2|2|3|2|1|"));
    EXPECT_TRUE(respuestas.empty());
    EXPECT_EQ(Enviado(Catalogo::Mover), "#413|2|3|1|0|");
    // A conquest that leaves a single troop behind asks nothing.
    s.vista.Olvidar();
    s.sesion.vecPaises(3) = {QStringLiteral("Allá"), 3, 1};
    s.Recibir(QStringLiteral("#412|6|0|0|2|0|0|2|2|1|3|2|1|"));
    EXPECT_TRUE(s.vista.Empiezan("InputBox").isEmpty());
}

// While the question waits the turn can end (the own end, or the next
// player's start) and other results arrive: the question closes without
// sending, and newer values are not written over.
TEST_F(Jugadas, LaPreguntaNoSobreviveAlTurnoNiPisaLoNuevo)
{
    for (const char* fin : {"#408|-1|", "#405|4|90|"}) {
        SCOPED_TRACE(fin);
        s.vista.Olvidar();
        s.sesion.lngEstadoCliente = Cliente::Atacando;
        s.sesion.vecPaises(2) = {QStringLiteral("Aquí"), 2, 4};
        s.sesion.vecPaises(3) = {QStringLiteral("Allá"), 3, 1};
        s.vista.alInputBox = [&](const QString&, const QString&) {
            s.Recibir(QStringLiteral("#301|2|2|9|0|") + QString::fromLatin1(fin));
            EXPECT_TRUE(s.vista.Hubo("CancelarInputBox"));
            return std::optional<QString>(QStringLiteral("3"));
        };
        s.Recibir(QStringLiteral("#412|6|0|0|2|0|0|2|2|3|3|2|1|"));
        EXPECT_EQ(Enviados(), QStringList());
        EXPECT_EQ(s.sesion.vecPaises(2).Tropas, 9);
        EXPECT_EQ(s.sesion.vecPaises(3).Color, 2);
        EXPECT_EQ(s.sesion.lngEstadoCliente, Cliente::EsperandoTurno);
    }
}

TEST_F(Jugadas, UnMovimientoDestellaSoloAlReagrupar)
{
    s.reloj.dormido = 0;
    s.Recibir(QStringLiteral("#414|2|2|1|8|2|5|0|"));
    EXPECT_EQ(s.reloj.dormido, 0);
    EXPECT_EQ(s.sesion.lngEstadoCliente, Cliente::EsperandoTurno);
    EXPECT_EQ(s.sesion.vecPaises(8).Tropas, 5);
    // Another player's regroup seen while waiting keeps the state.
    s.Recibir(QStringLiteral("#414|3|3|2|9|3|4|1|"));
    EXPECT_EQ(s.reloj.dormido, 600);
    EXPECT_EQ(s.sesion.lngEstadoCliente, Cliente::EsperandoTurno);
    s.sesion.lngEstadoCliente = Cliente::Atacando;
    s.Recibir(QStringLiteral("#414|2|2|1|8|2|6|1|"));
    EXPECT_EQ(s.sesion.lngEstadoCliente, Cliente::MoviendoTropas);
}

} // namespace
