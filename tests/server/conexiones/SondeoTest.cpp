// The keep-alive probe of a reconnection against the real server: a player
// who answers keeps his colour even when the server itself holds his
// connection, or when the probe waits behind what he is owed on a slow link,
// or when he answers only by what he sends; one whose machine has gone loses
// it, backlog or not; one who comes back while what he sent before his close
// is still being handed on has his colour at once, and those lines stay his.
#include "Charla.h"
#include "Crudo.h"
#include "ParEnHilo.h"
#include "Sesion.h"
#include "Sordo.h"

#include <QElapsedTimer>
#include <QTimer>
#include <ostream>

#include <sys/socket.h>
#include <unistd.h>

using namespace soporte;
using Catalogo::Codigo;

namespace {

constexpr int kEsperaSondeo = 5000; // ms a probe waits for its answer

class Sondeo : public SesionServidor {
protected:
    // Ana administers and reads everything; a newcomer asks for colour 2.
    // The first field of its answer.
    QString PedirColorDos()
    {
        ClientePrueba& recien = Nuevo();
        EXPECT_TRUE(recien.Esperar(Codigo::ConexionesActuales));
        recien.Pedir(Codigo::ReconectarJugador, 2);
        const auto r = recien.Esperar(Codigo::ConfirmarAlta, 20000);
        return r ? r->at(0) : QStringLiteral("no answer");
    }

    // Fede, colour 2, floods the chat, more than the server's system takes
    // in for him, while another peer reads it, or does not read at all: then
    // the server holds Fede's requests, and his answer to the probe cannot
    // even reach it.
    void FedeFrenado(bool sordo)
    {
        ClientePrueba& adm = Administrador();
        ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
        const long tablas = adm.Cuenta(Codigo::ConexionesActuales);
        std::unique_ptr<Sordo> noLee;
        std::unique_ptr<ParEnHilo> lee;
        if (sordo)
            noLee = std::make_unique<Sordo>(servidor.Puerto());
        else
            lee = std::make_unique<ParEnHilo>(servidor.Puerto(), ParEnHilo::Modo{});
        ASSERT_TRUE(EsperarQue([&] { return adm.Cuenta(Codigo::ConexionesActuales) > tablas; }));
        std::string pedidos = "#106|2|Fede|";
        for (int i = 0; i < 30000; ++i)
            pedidos += Catalogo::AlServidor(Codigo::MensajeChatSaliente, QString(250, u'f')).toStdString();
        ParEnHilo fede(servidor.Puerto(), {.enviar = std::move(pedidos)});
        ASSERT_TRUE(adm.EsperarColorConectado(2));
        adm.GuardarRecibidos(false);
        // Past what the deaf peer's system takes: Fede's next lines wait.
        ASSERT_TRUE(EsperarQue([&] { return adm.Cuenta(Codigo::MensajeChatEntrante) >= 400; }, 30000));
        EXPECT_EQ(PedirColorDos(), QStringLiteral("-5"));
        EXPECT_FALSE(fede.Cerrado());
    }

    // Pepe, colour 2, reads at 20 kB/s, a poor link; another player's burst
    // of chat puts what Pepe is owed before the probe, or nothing does.
    void PepeLento(bool rafaga)
    {
        ClientePrueba& adm = Administrador();
        ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
        ParEnHilo pepe(servidor.Puerto(), {.bytesPorSegundo = 20e3, .enviar = "#106|2|Pepe|"});
        ASSERT_TRUE(adm.EsperarColorConectado(2));
        adm.GuardarRecibidos(false);
        if (rafaga) {
            ClientePrueba& otro = Nuevo();
            ASSERT_TRUE(otro.Esperar(Codigo::ConexionesActuales));
            otro.GuardarRecibidos(false);
            QByteArray lineas;
            for (int i = 0; i < 1000; ++i)
                lineas += Catalogo::AlServidor(Codigo::MensajeChatSaliente, QString(250, u'r')).toUtf8();
            otro.Socket().write(lineas);
            ASSERT_TRUE(EsperarQue([&] { return adm.Cuenta(Codigo::MensajeChatEntrante) >= 1000; }, 30000));
        }
        EXPECT_EQ(PedirColorDos(), QStringLiteral("-5"));
        EXPECT_FALSE(pepe.Cerrado());
    }
};

TEST_F(Sondeo, QuienEstaFrenadoPorUnoQueNoLeeConservaSuColor)
{
    FedeFrenado(true);
}

TEST_F(Sondeo, QuienNoEstaFrenadoConservaSuColor)
{
    FedeFrenado(false);
}

TEST_F(Sondeo, QuienLeeDespacioDetrasDeUnaRafagaConservaSuColor)
{
    PepeLento(true);
}

TEST_F(Sondeo, QuienLeeDespacioSinRafagaConservaSuColor)
{
    PepeLento(false);
}

// A player whose client is busy and leaves the probe unanswered, but who
// chats every second, is there: he keeps his colour.
TEST_F(Sondeo, QuienHablaSinResponderAlSondeoConservaSuColor)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    ClientePrueba& pepe = Jugador(2, QStringLiteral("Pepe"));
    pepe.ResponderAYA(false);
    QTimer charla;
    QObject::connect(&charla, &QTimer::timeout, [&] { pepe.Pedir(Codigo::MensajeChatSaliente, QStringLiteral("sigo")); });
    charla.start(1000);
    EXPECT_EQ(PedirColorDos(), QStringLiteral("-5"));
    EXPECT_TRUE(pepe.Conectado());
}

// A player whose machine has gone takes nothing of a backlog the server owes
// him, and answers nothing: his colour goes to whoever asks for it.
TEST_F(Sondeo, QuienNoTomaNadaDetrasDeUnaRafagaPierdeSuColor)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    const int pepe = ConectarCrudo(servidor.Puerto(), 4096);
    ASSERT_GE(pepe, 0);
    ::send(pepe, "#106|2|Pepe|", 12, MSG_NOSIGNAL);
    ASSERT_TRUE(adm.EsperarColorConectado(2));
    adm.GuardarRecibidos(false);
    ClientePrueba& otro = Nuevo();
    ASSERT_TRUE(otro.Esperar(Codigo::ConexionesActuales));
    otro.GuardarRecibidos(false);
    // More than his system takes in: the rest waits in the server's, unacknowledged.
    const long antes = adm.Cuenta(Codigo::MensajeChatEntrante);
    otro.Escribir(QByteArray::fromStdString(Inundacion(100)));
    ASSERT_TRUE(EsperarQue([&] { return adm.Cuenta(Codigo::MensajeChatEntrante) >= antes + 100; }, 30000));
    adm.GuardarRecibidos(true);
    EXPECT_EQ(PedirColorDos(), QStringLiteral("0"));
    ::close(pepe);
}

// Beto writes many chat lines and closes; while a slow reader still holds
// them back (behind a flood that fills what its systems take in), he comes
// back on a new connection and asks for his colour. In a game it is his at
// once, as when nothing is held; in the lobby his leaving takes his place
// away, as when nothing is held. So it is too when he writes and closes
// while the server probes his old connection for the new one, and then the
// probe ends at once, lines or not; and when his first new connection
// closes at once and he comes back again. Those lines reach the others in
// order, as his; in a game, those still held when he takes his colour back
// are dropped, so that none comes after one he writes on a new connection.
struct Vuelta {
    const char* nombre;
    bool enPartida;
    bool frenado;
    bool alSondearlo;
    int lineas;  // his, before he closes
    const char* respuesta;
    bool dosVeces = false;
};

void PrintTo(const Vuelta& v, std::ostream* os)
{
    *os << v.nombre;
}

class VueltaTrasElCierre : public SesionServidor, public ::testing::WithParamInterface<Vuelta> {};

TEST_P(VueltaTrasElCierre, ElColorYLasUltimasLineasSonSuyas)
{
    const Vuelta& caso = GetParam();
    ClientePrueba& ana = caso.enPartida ? PartidaEnCurso() : EnLaSala();
    ClientePrueba& beto = *clientes[1];
    std::unique_ptr<ParEnHilo> lento, llena;
    if (caso.frenado) {
        lento = std::make_unique<ParEnHilo>(servidor.Puerto(), ParEnHilo::Modo{.bytesPorSegundo = 20e3, .recepcion = 4096});
        ASSERT_TRUE(EsperarQue([&] { return lento->Cuenta(Codigo::ConexionesActuales) > 0; }));
        llena = std::make_unique<ParEnHilo>(servidor.Puerto(), ParEnHilo::Modo{.enviar = Inundacion(800, 5)});
        ASSERT_TRUE(EsperarQue([&] { return ana.Cuenta(Codigo::MensajeChatEntrante) >= 450; }, 30000));
    }
    ana.Olvidar();
    beto.GuardarRecibidos(false);
    QElapsedTimer desdeElCierre;
    auto hablaYSeVa = [&] {
        beto.Escribir(QByteArray::fromStdString(Inundacion(caso.lineas, 2)));
        beto.CerrarSuLado();
        desdeElCierre.start();
    };
    auto pideSuColor = [&]() -> ClientePrueba& {
        ClientePrueba& c = Nuevo();
        EXPECT_TRUE(c.Esperar(Codigo::ConexionesActuales));
        c.Pedir(Codigo::ReconectarJugador, 2);
        return c;
    };
    ClientePrueba* otra = nullptr;
    if (caso.alSondearlo) {
        beto.ResponderAYA(false);
        otra = &pideSuColor();
        ASSERT_TRUE(EsperarQue([&] { return beto.Cuenta(Codigo::AYA) > 0; }));
        hablaYSeVa();
    } else {
        hablaYSeVa();
        otra = &pideSuColor();
    }
    auto alta = otra->Esperar(Codigo::ConfirmarAlta, 20000);
    ASSERT_TRUE(alta);
    EXPECT_EQ(alta->at(0), QString::fromLatin1(caso.respuesta));
    if (caso.dosVeces) {
        otra->Cerrar();
        otra = &pideSuColor();
        alta = otra->Esperar(Codigo::ConfirmarAlta, 20000);
        ASSERT_TRUE(alta);
        EXPECT_EQ(alta->at(0), QString::fromLatin1(caso.respuesta));
    }
    ClientePrueba& vuelve = *otra;
    if (caso.alSondearlo) {
        EXPECT_LT(desdeElCierre.elapsed(), kEsperaSondeo / 2) << "the probe of a closed connection waited its time";
    }
    constexpr int kMas = 100;
    if (caso.enPartida) {
        EXPECT_TRUE(vuelve.Esperar(Codigo::ConfirmarInicioPartida));
        vuelve.GuardarRecibidos(false);
        vuelve.Escribir(QByteArray::fromStdString(Inundacion(kMas, 2, caso.lineas)));
    } else {
        EXPECT_TRUE(vuelve.NoLlega(Codigo::ConfirmarInicioPartida, 0));
    }

    // His lines in order: the old ones that went before he took his colour
    // back (in the lobby, where nobody takes it, all of them), then the new ones.
    int siguiente = 0, viejas = 0;
    size_t vistos = 0;
    const int ultima = caso.enPartida ? caso.lineas + kMas : caso.lineas;
    auto suyas = [&] {
        const auto& recibidos = ana.Recibidos();
        for (; vistos < recibidos.size(); ++vistos) {
            const Recibido& m = recibidos[vistos];
            const auto [fuente, numero] = NumeroDeLinea(m.campos.value(1));
            if (m.codigo != Codigo::MensajeChatEntrante || fuente != 2)
                continue;
            EXPECT_EQ(m.campos.value(0), QStringLiteral("2")) << "line " << numero;
            if (numero < caso.lineas) {
                EXPECT_EQ(numero, siguiente) << "an old line out of order";
                ++viejas;
            } else {
                EXPECT_TRUE(numero == siguiente || (siguiente <= caso.lineas && numero == caso.lineas))
                    << "line " << numero << " after " << siguiente;
            }
            siguiente = numero + 1;
        }
        return siguiente >= ultima;
    };
    ASSERT_TRUE(EsperarQue(suyas, 60000)) << siguiente << " of " << ultima;
    if (!caso.enPartida) {
        EXPECT_EQ(viejas, caso.lineas);
    }
    if (lento) {
        EXPECT_FALSE(lento->Cerrado());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sondeo, VueltaTrasElCierre,
    ::testing::Values(Vuelta{"EnPartidaFrenado", true, true, false, kLineasQueDeja, "0"},
                      Vuelta{"EnPartidaFrenadoDosVeces", true, true, false, kLineasQueDeja, "0", true},
                      Vuelta{"EnPartida", true, false, false, kLineasQueDeja, "0"},
                      Vuelta{"EnLaSalaFrenado", false, true, false, kLineasQueDeja, "-4"},
                      Vuelta{"EnLaSala", false, false, false, kLineasQueDeja, "-4"},
                      Vuelta{"EnPartidaAlSondearlo", true, false, true, kLineasQueDeja, "0"},
                      Vuelta{"EnLaSalaAlSondearlo", false, false, true, kLineasQueDeja, "-4"},
                      Vuelta{"EnPartidaCalladoAlSondearlo", true, false, true, 0, "0"}),
    [](const ::testing::TestParamInfo<Vuelta>& i) { return std::string(i.param.nombre); });

} // namespace
