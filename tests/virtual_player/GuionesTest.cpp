// Server message sequences fed to the virtual player's dispatcher, and the
// exact requests it answers with.
#include "BaseDatos.h"
#include "Catalogo.h"
#include "JugadorPrueba.h"
#include "Soporte.h"
#include "mdlVP.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mdlVP;

namespace {

constexpr int Yo = 3;

class Guion : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(prueba::AbrirMapa(dir_.path()));
        Inicializar(&g_, Yo, QStringLiteral("Bot"), 40, 0);
        EstablecerVista(&g_);
    }
    void TearDown() override
    {
        EstablecerVista(nullptr);
        mdlInterfase::desconectarBaseDatos();
    }

    // One socket read holding these messages.
    void Recibir(const QString& texto)
    {
        mdlInterfase::SepararMensajes(texto, DistribuirMensaje, QStringLiteral("prueba"), QStringLiteral("prueba"));
    }
    QStringList Tomar() { return g_.Tomar(); }

    // Registered, the game started, the board dealt and the mission known:
    // conquer the one country of continent 3.
    void Partida(const std::array<int, 9>& duenos, const std::array<int, 9>& tropas, int tipoRonda)
    {
        Recibir(prueba::Conexiones({"A", "B", "Bot"}, {1, 1, 1}, 1));
        Recibir(QStringLiteral("#107|0|3|Bot|#404||"));
        QString tablero;
        for (int i = 1; i <= prueba::CantidadPaises; ++i)
            tablero += QStringLiteral("#301|%1|%2|%3|0|").arg(i).arg(duenos[static_cast<size_t>(i)]).arg(tropas[static_cast<size_t>(i)]);
        Recibir(tablero + QStringLiteral("#302|Conquistar el continente 3|3|0|1|N|#402|1|2|3|#409|%1|").arg(tipoRonda));
        ASSERT_EQ(EstadoCliente(), mdlCliente::EsperandoTurno);
        Tomar();
    }

    QTemporaryDir dir_;
    prueba::Grabador g_;
};

// Countries 1, 2, 8 of colour 1; 3 and 4 own; 5, 6, 7 of colour 2.
const std::array<int, 9> Duenos = {0, 1, 1, Yo, Yo, 2, 2, 2, 1};

// The messages of a replay of the own action turn, ending with the state the server holds.
QString Repeticion(int estado)
{
    QString r = prueba::Conexiones({"A", "B", "Bot"}, {1, 1, 1}, 2);
    const int tropas[9] = {0, 1, 1, 1, 10, 1, 5, 1, 1};
    for (int i = 1; i <= prueba::CantidadPaises; ++i)
        r += QStringLiteral("#301|%1|%2|%3|0|").arg(i).arg(Duenos[static_cast<size_t>(i)]).arg(tropas[i]);
    return r + QStringLiteral("#302|Conquistar el continente 3|3|0|1|N|#402|1|2|3|#409|1|#406|3|0|0|0|0|0|0|0|"
                              "#416|3|1|#417|6|2|N|#303|1|2|0|#405|3|77|#307|%1|").arg(estado);
}

TEST_F(Guion, LaLecturaDelTableroSigueCadaPais)
{
    const std::array<int, 9> tropas = {0, 2, 3, 4, 5, 6, 7, 8, 9};
    Partida(Duenos, tropas, 1);
    for (int p = 1; p <= prueba::CantidadPaises; ++p) {
        EXPECT_EQ(g_.fichas[p], std::make_pair(Duenos[static_cast<size_t>(p)], tropas[static_cast<size_t>(p)])) << p;
        EXPECT_EQ(g_.valores.count(p), 1u) << "country " << p << " was never valued";
    }
    EXPECT_EQ(g_.porcentajes.size(), 6u);
    Recibir(QStringLiteral("#301|5|%1|1|0|").arg(Yo));
    EXPECT_EQ(g_.fichas[5], std::make_pair(Yo, 1));
}

TEST_F(Guion, RegistroNuevoUnaSolaVez)
{
    Recibir(QStringLiteral("#202||") + prueba::Conexiones({"A", "B"}, {1, 1}, 1));
    EXPECT_EQ(Tomar(), (QStringList{"#203||", "#106|3|Bot|"}));
    EXPECT_EQ(EstadoCliente(), mdlCliente::Conectado);
    // Another connection arrives before the answer: no second request.
    Recibir(prueba::Conexiones({"A", "B", "", "X"}, {1, 1, 0, 1}, 1));
    EXPECT_TRUE(Tomar().isEmpty());
    Recibir(QStringLiteral("#107|0|3|Bot|") + prueba::Conexiones({"A", "B", "Bot", "X"}, {1, 1, 1, 1}, 1));
    EXPECT_TRUE(Tomar().isEmpty());
    EXPECT_EQ(EstadoCliente(), mdlCliente::Validado);
    EXPECT_EQ(intMiColor, Yo);
    // A refusal nobody waits for does not end the player.
    Recibir(QStringLiteral("#107|-1|3||"));
    EXPECT_EQ(g_.codigoSalida, -1);
}

TEST_F(Guion, LaPartidaAjenaAntesDeLaMisionSoloSeAnota)
{
    // Joining a running game: its broadcasts arrive before the own mission does.
    soporte::RegistroErrores errores;
    Recibir(prueba::Conexiones({"A", "B", "Bot"}, {1, 1, 2}, 2) +
            QStringLiteral("#301|5|2|7|1|#412|6|5|4|1|0|0|5|2|6|6|2|1|#414|5|2|5|6|2|2|1|"));
    EXPECT_EQ(errores.size(), 0u);
    EXPECT_EQ(vecPaises[6].Tropas, 2);
    EXPECT_EQ(Tomar(), QStringList{"#309|3|"});
}

TEST_F(Guion, ReconexionRechazadaTerminaYNadaMasSeAtiende)
{
    Recibir(prueba::Conexiones({"A", "B", "Bot"}, {1, 1, 2}, 2));
    EXPECT_EQ(Tomar(), QStringList{"#309|3|"});
    Recibir(QStringLiteral("#107|-5|3||#202||"));
    EXPECT_EQ(g_.codigoSalida, SalidaAltaRechazada);
    EXPECT_TRUE(Tomar().isEmpty());
}

TEST_F(Guion, TurnoDeColocacion)
{
    Partida(Duenos, {0, 1, 1, 1, 10, 5, 1, 1, 1}, 0);
    // Two free troops and one for continent 2.
    Recibir(QStringLiteral("#406|3|2|0|1|0|0|0|0|#405|3|120|"));
    EXPECT_EQ(EstadoCliente(), mdlCliente::AgregandoTropas);
    EXPECT_TRUE(g_.parpadeo);
    EXPECT_EQ(Tomar(), QStringList{"#410|4|1|"});  // a continent troop leaves without a pause
    Recibir(QStringLiteral("#301|4|3|11|1|#406|3|2|0|0|0|0|0|0|#423|0|"));
    EXPECT_EQ(Tomar(), (QStringList{"pausa 2000", "#410|4|1|"}));
    Recibir(QStringLiteral("#301|4|3|12|1|#406|3|1|0|0|0|0|0|0|#423|0|"));
    EXPECT_EQ(Tomar(), (QStringList{"pausa 2000", "#410|4|1|"}));
    const int armados = g_.armados;
    Recibir(QStringLiteral("#301|4|3|13|1|#406|3|0|0|0|0|0|0|0|#423|0|"));
    EXPECT_EQ(Tomar(), QStringList{"#407||"});
    EXPECT_EQ(g_.armados, armados);  // the end of the turn waits for no answer
    Recibir(QStringLiteral("#408|0|"));
    EXPECT_EQ(EstadoCliente(), mdlCliente::EsperandoTurno);
    EXPECT_FALSE(g_.vigilancia);
    EXPECT_FALSE(g_.parpadeo);
}

TEST_F(Guion, TurnoDeAccionConConquistaReagrupeYTarjeta)
{
    Partida(Duenos, {0, 1, 1, 1, 10, 1, 5, 1, 1}, 1);
    Recibir(QStringLiteral("#405|3|120|#405|1|120|"));
    EXPECT_EQ(sngUmbralAtaque, 9.0f);
    EXPECT_EQ(Tomar(), (QStringList{"pausa 5000", "#411|4|5|"}));
    // Conquest: two extra troops follow into the conquered country.
    Recibir(QStringLiteral("#412|6|5|4|1|0|0|4|3|9|5|3|1|"));
    EXPECT_EQ(sngUmbralAtaque, 18.0f);
    EXPECT_EQ(Tomar(), QStringList{"#413|4|5|2|0|"});
    // Nothing is worth attacking now; the troops of 4 go one by one towards 5.
    int origen = 7, destino = 3, movidas = 0;
    Recibir(QStringLiteral("#414|4|3|7|5|3|3|0|"));
    for (QStringList s = Tomar(); s == QStringList{"pausa 4000", "#413|4|5|1|1|"}; s = Tomar()) {
        ++movidas;
        Recibir(QStringLiteral("#414|4|3|%1|5|3|%2|1|").arg(--origen).arg(++destino));
        EXPECT_EQ(EstadoCliente(), mdlCliente::MoviendoTropas);
        if (origen == 1) {
            EXPECT_EQ(Tomar(), QStringList{"#415||"});
            break;
        }
    }
    EXPECT_EQ(movidas, 6);
    EXPECT_EQ(vecPaises[5].TropasFijas, 7);  // six moved in, one kept back by the search
    Recibir(QStringLiteral("#416|3|1|#417|5|2|N|"));
    EXPECT_EQ(EstadoCliente(), mdlCliente::TarjetaTomada);
    EXPECT_EQ(Tomar(), QStringList{"#418|5|"});
    Recibir(QStringLiteral("#419|5|3|11|"));
    EXPECT_EQ(EstadoCliente(), mdlCliente::TarjetaTomadaYCobrada);
    EXPECT_TRUE(vecTarjetas[1].Cobrada);
    EXPECT_EQ(Tomar(), QStringList{"#407||"});
    Recibir(QStringLiteral("#408|0|"));
    EXPECT_EQ(EstadoCliente(), mdlCliente::EsperandoTurno);
}

TEST_F(Guion, RondaDeRecuentoConCanje)
{
    Partida(Duenos, {0, 1, 1, 1, 10, 5, 1, 1, 1}, 2);
    const RegistroTarjetaVP mano[6] = {{}, {1, 1, false}, {2, 1, false}, {6, 2, true}, {7, 3, false}, {8, 4, false}};
    vecTarjetas.assign(std::begin(mano), std::end(mano));
    Recibir(QStringLiteral("#406|3|1|0|0|0|0|0|0|#405|3|120|"));
    EXPECT_EQ(EstadoCliente(), mdlCliente::AgregandoTropas);
    EXPECT_EQ(Tomar(), QStringList{"#420|1|2|8|"});
    Recibir(QStringLiteral("#421|1|2|8|"));
    EXPECT_EQ(Tomar(), (QStringList{"pausa 2000", "#410|4|1|"}));
    for (int s : {1, 2, 5})
        EXPECT_EQ(vecTarjetas[static_cast<size_t>(s)].Pais, 0) << s;
    EXPECT_EQ(vecTarjetas[3].Pais, 6);
    EXPECT_EQ(vecTarjetas[4].Pais, 7);
}

TEST_F(Guion, RechazosDeTarjetaYDeJugada)
{
    Partida(Duenos, {0, 1, 1, 1, 1, 1, 1, 1, 1}, 1);
    Recibir(QStringLiteral("#405|3|120|"));
    EXPECT_EQ(Tomar(), QStringList{"#415||"});  // nothing to attack or move
    for (const char* codigo : {"1", "0"}) {
        Recibir(QStringLiteral("#399|No puede tomar tarjeta|%1|").arg(QString::fromLatin1(codigo)));
        EXPECT_EQ(Tomar(), QStringList{"#407||"}) << codigo;
    }
    vecTarjetas[2] = {4, 1, false};
    Recibir(QStringLiteral("#399|Jugada inválida|-1|"));
    EXPECT_EQ(Tomar(), QStringList{"#308||"});
    EXPECT_EQ(vecTarjetas[2].Pais, 0);
}

// A refusal whose code is missing or no number is one of the other kind: the
// player asks for the game again, as for -1, and never takes it for a card
// refusal (0 or 1), which would move it on to collecting its cards.
TEST_F(Guion, UnRechazoSinCodigoNumericoResincroniza)
{
    for (const char* rechazo : {"#399|Sin código|", "#399|Código vacío||", "#399|Código de letras|x|",
                                "#399|Código en blanco| |", "#399|Código con letras|0x|"}) {
        SCOPED_TRACE(rechazo);
        Inicializar(&g_, Yo, QStringLiteral("Bot"), 40, 0);
        Partida(Duenos, {0, 1, 1, 1, 1, 1, 1, 1, 1}, 1);
        Recibir(QStringLiteral("#405|3|120|"));
        EXPECT_EQ(Tomar(), QStringList{"#415||"});
        soporte::RegistroErrores errores;
        Recibir(QString::fromUtf8(rechazo));
        EXPECT_EQ(Tomar(), QStringList{"#308||"});
        EXPECT_TRUE(EnRepeticion());
        EXPECT_EQ(errores.size(), 0u);
    }
}

// A mission without objective rows, which the catalogue accepts, is valued
// without one: every country by its continent and its cards alone, nothing
// reported, also when the board changes afterwards.
TEST_F(Guion, UnaMisionSinObjetivosSeValoraSinError)
{
    Partida(Duenos, {0, 1, 1, 1, 1, 1, 1, 1, 1}, 1);
    soporte::RegistroErrores errores;
    g_.valores.clear();
    Recibir(QStringLiteral("#302|Una misión sin objetivos||"));
    EXPECT_EQ(errores.size(), 0u);
    // Continent 2 (countries 3 and 4) is all own: (2/2)^2 * 1 * 5; the others hold nothing of worth.
    const std::map<int, float> valores = {{1, 0.0f}, {2, 0.0f}, {3, 5.0f}, {4, 5.0f},
                                          {5, 0.0f}, {6, 0.0f}, {7, 0.0f}, {8, 0.0f}};
    EXPECT_EQ(g_.valores, valores);
    // Country 1 taken: half of continent 1, (1/2)^2 * 1 * 5 for both its countries.
    Recibir(QStringLiteral("#301|1|%1|2|1|").arg(Yo));
    EXPECT_EQ(errores.size(), 0u);
    EXPECT_EQ(g_.valores[1], 1.25f);
    EXPECT_EQ(g_.valores[2], 1.25f);
    // A mission with rows values by them again.
    Recibir(QStringLiteral("#302|Conquistar el continente 3|3|0|1|N|"));
    EXPECT_EQ(errores.size(), 0u);
    EXPECT_GT(g_.valores[5], 0.0f);
}

TEST_F(Guion, LaRepeticionNoDecideHastaSuFinYDosRechazosPasanDeFase)
{
    Partida(Duenos, {0, 1, 1, 1, 10, 1, 5, 1, 1}, 1);
    Recibir(QStringLiteral("#405|3|120|"));
    EXPECT_EQ(Tomar(), (QStringList{"pausa 5000", "#411|4|5|"}));
    Recibir(QStringLiteral("#399|No son limítrofes|-1|"));
    EXPECT_EQ(Tomar(), QStringList{"#308||"});
    EXPECT_TRUE(EnRepeticion());
    // The replayed card would have led to collecting and ending the turn early.
    const QString r = Repeticion(5);
    const int fin = static_cast<int>(r.lastIndexOf(QStringLiteral("#307")));
    Recibir(r.left(fin));
    EXPECT_TRUE(Tomar().isEmpty());
    Recibir(r.mid(fin));
    EXPECT_FALSE(EnRepeticion());
    EXPECT_EQ(EstadoCliente(), mdlCliente::Atacando);
    EXPECT_EQ(sngUmbralAtaque, 9.0f);  // the replayed turn start is not a new turn
    EXPECT_EQ(Tomar(), (QStringList{"pausa 5000", "#411|4|5|"}));
    // Refused a second time: the turn moves on to regrouping.
    Recibir(QStringLiteral("#399|No son limítrofes|-1|") + r);
    const QStringList s = Tomar();
    ASSERT_GE(s.size(), 2);
    EXPECT_EQ(s.first(), QStringLiteral("#308||"));
    EXPECT_FALSE(s.contains(QStringLiteral("#411|4|5|")));
    EXPECT_TRUE(s.last().startsWith(QStringLiteral("#413|4|")) || s.last() == QStringLiteral("#415||")) << s.join(u' ').toStdString();
}

TEST_F(Guion, ReconexionEnMedioDelTurnoSigueDesdeElEstadoDelServidor)
{
    Recibir(prueba::Conexiones({"A", "B", "Bot"}, {1, 1, 2}, 2));
    EXPECT_EQ(Tomar(), QStringList{"#309|3|"});
    // The accepted colour is followed by the game's replay: a card held, the
    // turn under way, and the state it is in.
    Recibir(QStringLiteral("#107|0|3||") + prueba::Conexiones({"A", "B", "Bot"}, {1, 1, 1}, 2) +
            QStringLiteral("#404||"));
    EXPECT_TRUE(EnRepeticion());
    Recibir(Repeticion(5));
    EXPECT_FALSE(EnRepeticion());
    EXPECT_EQ(EstadoCliente(), mdlCliente::Atacando);
    EXPECT_EQ(vecTarjetas[1].Pais, 6);
    EXPECT_EQ(sngUmbralAtaque, 9.0f);
    EXPECT_TRUE(g_.parpadeo);
    EXPECT_EQ(Tomar(), (QStringList{"pausa 5000", "#411|4|5|"}));
}

TEST_F(Guion, LaVigilanciaRepiteElPasoYLaSegundaVezTerminaElTurno)
{
    Partida(Duenos, {0, 1, 1, 1, 10, 5, 1, 1, 1}, 0);
    Recibir(QStringLiteral("#406|3|5|0|0|0|0|0|0|#405|3|120|"));
    EXPECT_EQ(Tomar(), (QStringList{"pausa 2000", "#410|4|1|"}));
    EXPECT_TRUE(g_.vigilancia);
    for (int i = 0; i < 19; ++i)
        tmr_TimeOut_Timer();
    EXPECT_TRUE(Tomar().isEmpty());
    tmr_TimeOut_Timer();
    EXPECT_EQ(Tomar(), (QStringList{"pausa 2000", "#410|4|1|"}));
    for (int i = 0; i < 20; ++i)
        tmr_TimeOut_Timer();
    EXPECT_EQ(Tomar(), QStringList{"#407||"});
    EXPECT_FALSE(g_.vigilancia);
}

TEST_F(Guion, ElEstadoInconsistentePideLaPartidaUnaVez)
{
    Partida(Duenos, {0, 1, 1, 1, 10, 5, 1, 1, 1}, 1);
    Recibir(QStringLiteral("#408|0|"));
    EXPECT_EQ(EstadoCliente(), mdlCliente::EstadoInconsistente);
    EXPECT_EQ(Tomar(), QStringList{"#308||"});
    Recibir(QStringLiteral("#408|0|#417|6|1|N|"));
    EXPECT_TRUE(Tomar().isEmpty());
    Recibir(QStringLiteral("#307|3|#405|3|100|"));
    EXPECT_EQ(EstadoCliente(), mdlCliente::Atacando);
    EXPECT_EQ(Tomar(), (QStringList{"pausa 5000", "#411|4|5|"}));
}

// A card is no other's move while the game runs: one that reaches the player
// waiting for its turn goes by the table to "Estado Inconsistente", and the
// player asks for the game again.
TEST_F(Guion, UnaTarjetaEsperandoElTurnoPideLaPartida)
{
    for (const char* tarjeta : {"#417|6|2|N|", "#419|4|3|11|"}) {
        SCOPED_TRACE(tarjeta);
        Inicializar(&g_, Yo, QStringLiteral("Bot"), 40, 0);
        Partida(Duenos, {0, 1, 1, 1, 10, 1, 5, 1, 1}, 1);
        Recibir(QString::fromLatin1(tarjeta));
        EXPECT_EQ(EstadoCliente(), mdlCliente::EstadoInconsistente);
        EXPECT_EQ(Tomar(), QStringList{"#308||"});
    }
}

// After the win the player asks nothing more, whatever it was doing or
// waiting for when the win came: the answer to the attack it had sent, to a
// move or a card, a refusal, a turn's end, the watchdog running out. It stays
// in "Partida Finalizada", its watchdog and its blinking stopped, and only
// answers the server's probe.
TEST_F(Guion, TrasLaVictoriaNoPideNada)
{
    struct Caso {
        const char* que;
        const char* despues;
        QStringList enviados;
    };
    const Caso casos[] = {
        {"nothing more", "", {}},
        {"the attack's conquest", "#412|6|5|4|1|0|0|4|3|9|5|3|1|", {}},
        {"the answer to the troops that followed", "#414|4|3|7|5|3|3|0|", {}},
        {"the answer to a regroup", "#414|4|3|6|5|3|4|1|", {}},
        {"a card taken", "#416|3|1|#417|5|2|N|", {}},
        {"a card collected", "#417|3|2|N|#419|3|3|2|", {}},
        {"a refusal of a move", "#399|No son limítrofes|-1|", {}},
        {"a refusal of a card", "#399|No puede tomar tarjeta|0|", {}},
        {"a refusal of a collection", "#399|No puede cobrar la tarjeta|1|", {}},
        {"the turn's end", "#408|0|", {}},
        {"another turn", "#405|3|120|", {}},
        {"the probe", "#202||", {"#203||"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        Inicializar(&g_, Yo, QStringLiteral("Bot"), 40, 0);
        Partida(Duenos, {0, 1, 1, 1, 10, 1, 5, 1, 1}, 1);
        Recibir(QStringLiteral("#405|3|120|"));
        ASSERT_EQ(Tomar(), (QStringList{"pausa 5000", "#411|4|5|"}));
        Recibir(QStringLiteral("#422|1|Conquistar 26 países|") + QString::fromUtf8(caso.despues));
        EXPECT_EQ(Tomar(), caso.enviados);
        EXPECT_EQ(EstadoCliente(), mdlCliente::PartidaFinalizada);
        EXPECT_FALSE(g_.vigilancia);
        EXPECT_FALSE(g_.parpadeo);
        for (int i = 0; i < intTicksTimeOut; ++i)
            tmr_TimeOut_Timer();
        EXPECT_TRUE(Tomar().isEmpty());
    }
}

TEST_F(Guion, NuncaNombraElPais0)
{
    Partida({0, 1, 1, 1, 1, 2, 2, 2, 1}, {0, 1, 1, 1, 1, 1, 1, 1, 1}, 0);
    Recibir(QStringLiteral("#406|3|3|0|0|0|0|0|0|#405|3|120|"));
    EXPECT_EQ(Tomar(), QStringList{"#407||"});
    EXPECT_TRUE(g_.vigilancia);  // armed at the turn start, though no step sent anything
}

// Each pool fits, their sum does not: the message is reported and the pools
// known before stay whole, none of them half replaced.
TEST_F(Guion, UnasTropasQueNoSumanNoCambianNingunPool)
{
    Partida(Duenos, {0, 1, 1, 1, 10, 5, 1, 1, 1}, 0);
    Recibir(QStringLiteral("#406|3|2|0|1|0|0|0|0|"));
    const RegistroJugador antes = vecJugadores[Yo];
    ASSERT_EQ(antes.TropasDisponibles, 3);
    soporte::RegistroErrores errores;
    Recibir(QStringLiteral("#406|3|20000|0|20000|0|0|0|0|"));
    ASSERT_EQ(errores.size(), 1u);
    EXPECT_EQ(errores.errores()[0].numero, mdlInterfase::ErrDesbordamiento);
    EXPECT_EQ(vecJugadores[Yo].TropasPorPool, antes.TropasPorPool);
    EXPECT_EQ(vecJugadores[Yo].TropasDisponibles, 3);
}

TEST_F(Guion, MensajesMalFormadosSeInformanYNoSeAtienden)
{
    Partida(Duenos, {0, 1, 1, 1, 10, 5, 1, 1, 1}, 1);
    struct Caso { const char* texto; };
    for (const Caso& c : {Caso{"#412|6|5|4|1|0|0|4|3|9|5|3|"}, Caso{"#301|9|1|1|0|"}, Caso{"#301|1|7|1|0|"},
                          Caso{"#405|x|120|"}, Caso{"#307|12|"}, Caso{"#417|0|1|N|"}}) {
        soporte::RegistroErrores errores;
        Recibir(QString::fromLatin1(c.texto));
        ASSERT_EQ(errores.size(), 1u) << c.texto;
        EXPECT_EQ(errores.errores()[0].rutina, QStringLiteral("DistribuirMensaje")) << c.texto;
        EXPECT_EQ(EstadoCliente(), mdlCliente::EsperandoTurno) << c.texto;
        EXPECT_TRUE(Tomar().isEmpty()) << c.texto;
    }
    EXPECT_EQ(vecPaises[1].Color, 1);
    // Messages the player does not follow change nothing.
    Recibir(QStringLiteral("#101||#303|1|2|0|#424|1|1|#501|1|hola|"));
    EXPECT_EQ(EstadoCliente(), mdlCliente::EsperandoTurno);
    EXPECT_TRUE(Tomar().isEmpty());
}

} // namespace
