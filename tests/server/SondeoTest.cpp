// The keep-alive probe of a reconnection against the real server: a player
// who answers keeps his colour even when the server itself holds his
// connection, or when the probe waits behind what he is owed on a slow link.
#include "ParEnHilo.h"
#include "Sesion.h"
#include "Sordo.h"

using namespace soporte;
using Catalogo::Codigo;

namespace {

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
        ASSERT_TRUE(EsperarQue([&] { return adm.Cuenta(Codigo::MensajeChatEntrante) >= 600; }, 30000));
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

} // namespace
