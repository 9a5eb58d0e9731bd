// Two computer players against the real server, each holding the common
// objective from the deal and loath to attack: the first action turn goes in
// regrouping one troop per step until the clock ends it, and the player whose
// turn it was wins with a move still under way. Once a player has read the
// win it asks for nothing more, whatever it was doing or waiting for when the
// win came.
//
// Each player talks to the server through a relay that passes the server's
// messages on one by one and, from the win on, follows each with a probe of
// its own: the player's answer to a probe shows it has read all that came
// before. Once a player has read the win, the relay sends a chat line of its
// own on the player's connection: the answers to whatever the player had sent
// before reading the win come before that line, so once the probe after the
// line is answered, the player has read and handled them all.
#include "ConexionCliente.h"
#include "Mensajes.h"
#include "Reglas.h"
#include "ServidorPrueba.h"
#include "Sesion.h"
#include "Soporte.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <deque>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace {

struct Visto {
    bool delJugador;
    int codigo;
    QStringList campos;
};

class Relevo {
public:
    explicit Relevo(quint16 puertoServidor) : destino_(puertoServidor)
    {
        escucha_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&escucha_, &QTcpServer::newConnection, [this] { Aceptar(); });
    }
    quint16 Puerto() const { return escucha_.serverPort(); }
    // Both directions in order, the relay's own probes and their answers aside.
    const std::vector<Visto>& Vistos() const { return vistos_; }
    // The player has read the win and handled the answers to all it had sent before.
    bool Asentado() const { return sondaFinal_ > 0 && respondidas_ >= sondaFinal_; }
    // The codes of what the player sent once it had read the win, answers to probes aside.
    const std::vector<int>& TrasLaVictoria() const { return trasLaVictoria_; }

private:
    enum class Sonda { Servidor, Propia };

    void Aceptar()
    {
        QTcpSocket* entrante = escucha_.nextPendingConnection();
        // One player per relay.
        if (!entrante || jugador_)
            return;
        jugador_ = entrante;
        servidor_ = std::make_unique<ConexionCliente>(QStringLiteral("Relevo"), QStringLiteral("prueba"));
        servidor_->EstablecerDistribuidor([this](int codigo, const QStringList& campos) { DelServidor(codigo, campos); });
        QObject::connect(jugador_, &QTcpSocket::readyRead, jugador_, [this] { DelJugador(jugador_->readAll()); });
        // The server's last messages are passed on in a queued call: the close follows them.
        QObject::connect(servidor_.get(), &ConexionCliente::Cerrada, jugador_, [this] {
            QMetaObject::invokeMethod(jugador_, [this] { jugador_->disconnectFromHost(); }, Qt::QueuedConnection);
        });
        QObject::connect(jugador_, &QTcpSocket::disconnected, servidor_.get(), [this] { servidor_->Cerrar(); });
        servidor_->Conectar(QStringLiteral("127.0.0.1"), destino_);
        servidor_->Socket().waitForConnected(5000);
    }

    void AlJugador(const QString& texto) { jugador_->write(texto.toUtf8()); }
    // The relay's own chat line, told apart from the other relay's.
    QString Marca() const { return QStringLiteral("relevo %1").arg(Puerto()); }

    void DelServidor(int codigo, const QStringList& campos)
    {
        vistos_.push_back({false, codigo, campos});
        AlJugador(mdlInterfase::ArmarMensajeVector(codigo, campos));
        if (codigo == Catalogo::AYA)
            sondas_.push_back(Sonda::Servidor);
        ganada_ = ganada_ || codigo == Catalogo::MisionCumplida;
        if (!ganada_)
            return;
        AlJugador(QStringLiteral("#202||"));
        sondas_.push_back(Sonda::Propia);
        ++propias_;
        if (codigo == Catalogo::MensajeChatEntrante && campos.value(1) == Marca())
            sondaFinal_ = propias_;
    }

    void DelJugador(const QByteArray& bytes)
    {
        servidor_->Enviar(bytes);
        lectura_.Agregar(
            bytes, [this](int codigo, const QStringList& campos) { Leido(codigo, campos); }, QStringLiteral("Relevo"),
            QStringLiteral("prueba"));
        // Sent between two of the player's messages, once it has read the win.
        if (respondidas_ > 0 && !marcada_ && lectura_.Pendiente() == 0) {
            marcada_ = true;
            servidor_->Enviar(Catalogo::AlServidor(Catalogo::MensajeChatSaliente, Marca()));
        }
    }

    void Leido(int codigo, const QStringList& campos)
    {
        // The player answers the probes in the order they reached it.
        if (codigo == Catalogo::IAA && !sondas_.empty()) {
            const Sonda sonda = sondas_.front();
            sondas_.pop_front();
            if (sonda == Sonda::Propia) {
                ++respondidas_;
                return;
            }
        }
        vistos_.push_back({true, codigo, campos});
        if (respondidas_ > 0 && codigo != Catalogo::IAA)
            trasLaVictoria_.push_back(codigo);
    }

    QTcpServer escucha_;
    quint16 destino_;
    QTcpSocket* jugador_ = nullptr;
    std::unique_ptr<ConexionCliente> servidor_;
    mdlInterfase::BufferRecepcion lectura_;
    std::deque<Sonda> sondas_;
    std::vector<Visto> vistos_;
    std::vector<int> trasLaVictoria_;
    bool ganada_ = false;
    bool marcada_ = false;
    int propias_ = 0;
    int respondidas_ = 0;
    // The relay's probe that follows its chat line.
    int sondaFinal_ = 0;
};

// Whether the player ended its turn itself between the start of its last
// turn and the win (false: the clock ended it).
bool TerminoSuTurno(const std::vector<Visto>& vistos, int color)
{
    bool termino = false;
    for (const Visto& v : vistos) {
        if (!v.delJugador && v.codigo == Catalogo::MisionCumplida)
            break;
        if (!v.delJugador && v.codigo == Catalogo::InformarInicioTurno && v.campos.value(0).toInt() == color)
            termino = false;
        termino = termino || (v.delJugador && v.codigo == Catalogo::FinTurno);
    }
    return termino;
}

TEST(Victoria, TrasLaVictoriaElJugadorVirtualNoPideNada)
{
    // A step of the players is shorter than the three seconds of a turn, and
    // there are far more steps to a turn than fit in it.
    qputenv("ZENTARNET_VP_PAUSE_SCALE", "0.25");
    qputenv("ZENTARNET_SEED", "49");
    soporte::ServidorPrueba servidor;
    ASSERT_TRUE(servidor.Iniciar()) << servidor.Errores().toStdString();
    const QString vp = soporte::RutaPrograma(QStringLiteral("ZentarNet VP"), QStringLiteral("ZentarNet_Virtual_Player"));
    std::map<int, std::unique_ptr<Relevo>> relevos;
    std::vector<std::unique_ptr<soporte::Proceso>> jugadores;
    // The highest bar for an attack: on this deal neither player attacks.
    const auto lanzar = [&](int color) {
        relevos[color] = std::make_unique<Relevo>(servidor.Puerto());
        jugadores.push_back(std::make_unique<soporte::Proceso>(
            vp, QStringList{QStringLiteral("|%1|127.0.0.1|Bot%2|%2|100|50").arg(relevos[color]->Puerto()).arg(color)}));
    };
    using namespace Reglas;
    const auto opcion = [](int id, const char* valor) { return QStringList{QString::number(id), QString::fromLatin1(valor)}; };
    // Turns of three seconds; nothing to place before the first action round;
    // 25 countries each, ten troops on every one, and 25 win.
    const QStringList opciones = opcion(OpcDuracion, "0") + opcion(OpcTolerancia, "3") + opcion(OpcPrimeraRonda, "0") +
                                 opcion(OpcSegundaRonda, "0") + opcion(OpcTropasInicio, "10") +
                                 opcion(OpcModoJuego, "M") + opcion(OpcObjetivoComun, "25");
    ASSERT_NO_FATAL_FAILURE(soporte::PartidaDeVirtuales(servidor.Puerto(), opciones, lanzar, 2));
    soporte::ClientePrueba observador;
    ASSERT_TRUE(observador.Conectar(servidor.Puerto()));
    ASSERT_TRUE(observador.EsperarColorConectado(1));

    const auto victoria = observador.Esperar(Catalogo::MisionCumplida, 120000);
    ASSERT_TRUE(victoria) << "nadie ganó";
    const int ganador = victoria->value(0).toInt();
    ASSERT_TRUE(relevos.count(ganador)) << ganador;
    ASSERT_TRUE(soporte::EsperarQue([&] { return relevos[1]->Asentado() && relevos[2]->Asentado(); }, 60000));
    EXPECT_FALSE(TerminoSuTurno(relevos[ganador]->Vistos(), ganador)) << "the winner ended his turn himself";
    for (const auto& [color, relevo] : relevos)
        EXPECT_TRUE(relevo->TrasLaVictoria().empty())
            << "color " << color << ": " << ::testing::PrintToString(relevo->TrasLaVictoria());

    EXPECT_EQ(servidor.Terminar(), 0);
    // The relays pass the server's close on, and each player ends with it.
    for (auto& j : jugadores) {
        EXPECT_TRUE(soporte::EsperarQue([&] { return !j->Corriendo(); }, 10000));
        EXPECT_EQ(j->q().exitCode(), 0);
    }
}

} // namespace
