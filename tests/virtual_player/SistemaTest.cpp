// The whole system: the real server and six computer players on loopback, the
// administrator's seat left to one of them by reconnection, played to a winner.
// Each player talks to the server through a recording relay, so what is sent
// only to one connection (refusals, resynchronisation requests, the end-of-turn
// reasons) is seen without touching either program.
#include "ClientePrueba.h"
#include "ConexionCliente.h"
#include "ServidorPrueba.h"
#include "Sesion.h"
#include "Soporte.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <memory>

namespace {

struct Visto {
    bool delJugador;
    int codigo;
    QStringList campos;
    qint64 ms;
};

// Forwards one player's connection to the server byte for byte and keeps every
// message of both directions in order.
class Relevo {
public:
    Relevo(quint16 puertoServidor, const QElapsedTimer& reloj) : destino_(puertoServidor), reloj_(reloj)
    {
        escucha_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&escucha_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* entrante = escucha_.nextPendingConnection()) {
                auto* saliente = new ConexionCliente(QStringLiteral("Relevo"), QStringLiteral("prueba"), entrante);
                auto bufJugador = std::make_shared<mdlInterfase::BufferRecepcion>();
                QObject::connect(entrante, &QTcpSocket::readyRead, entrante, [=, this] {
                    const QByteArray b = entrante->readAll();
                    saliente->Enviar(b);
                    Anotar(*bufJugador, b);
                });
                QObject::connect(saliente, &ConexionCliente::BytesRecibidos, entrante,
                                 [=](const QByteArray& b) { entrante->write(b); });
                saliente->EstablecerDistribuidor([this](int codigo, const QStringList& campos) {
                    vistos_.push_back({false, codigo, campos, reloj_.elapsed()});
                });
                // The server's last bytes are read in a queued call: they are passed on first.
                QObject::connect(saliente, &ConexionCliente::Cerrada, entrante, [=] {
                    QMetaObject::invokeMethod(entrante, [=] { entrante->disconnectFromHost(); }, Qt::QueuedConnection);
                });
                QObject::connect(entrante, &QTcpSocket::disconnected, saliente, [=] { saliente->Cerrar(); });
                saliente->Conectar(QHostAddress(QHostAddress::LocalHost).toString(), destino_);
                saliente->Socket().waitForConnected(5000);
            }
        });
    }
    quint16 Puerto() const { return escucha_.serverPort(); }
    const std::vector<Visto>& Vistos() const { return vistos_; }

private:
    void Anotar(mdlInterfase::BufferRecepcion& buffer, const QByteArray& bytes)
    {
        buffer.Agregar(
            bytes,
            [&](int codigo, const QStringList& campos) { vistos_.push_back({true, codigo, campos, reloj_.elapsed()}); },
            QStringLiteral("Relevo"), QStringLiteral("prueba"));
    }

    QTcpServer escucha_;
    quint16 destino_;
    const QElapsedTimer& reloj_;
    std::vector<Visto> vistos_;
};

// A computer player whose standard error is kept apart for the test to read.
struct Jugador {
    int color;
    std::unique_ptr<Relevo> relevo;
    QProcess proceso;
    QString errores;
};

int Reportes(const QString& errores)
{
    return static_cast<int>(errores.count(QStringLiteral("Error en sistema #")));
}

struct Caso {
    const char* modo; // option 31: "M" secret missions, "C" conquer the world
    const char* semilla;
    int minutos;      // how long a winner may take to come
};

void JugarPartida(const Caso& caso)
{
    qputenv("ZENTARNET_VP_PAUSE_SCALE", "0");
    qputenv("ZENTARNET_SEED", qEnvironmentVariable("ZN_SEMILLA_SISTEMA", QString::fromLatin1(caso.semilla)).toUtf8());
    soporte::ServidorPrueba servidor;
    ASSERT_TRUE(servidor.Iniciar()) << servidor.Errores().toStdString();
    const QString vp = soporte::RutaPrograma(QStringLiteral("ZentarNet VP"), QStringLiteral("ZentarNet_Virtual_Player"));
    QElapsedTimer reloj;
    reloj.start();

    std::vector<std::unique_ptr<Jugador>> jugadores;
    auto lanzar = [&](int color) {
        auto j = std::make_unique<Jugador>();
        j->color = color;
        j->relevo = std::make_unique<Relevo>(servidor.Puerto(), reloj);
        j->proceso.setProcessChannelMode(QProcess::SeparateChannels);
        j->proceso.start(vp, {soporte::ArgumentoJugadorVirtual(j->relevo->Puerto(), color)});
        jugadores.push_back(std::move(j));
    };

    // The administrator's colour goes on with a computer player (309).
    ASSERT_NO_FATAL_FAILURE(
        soporte::PartidaDeVirtuales(servidor.Puerto(), {"31", QString::fromLatin1(caso.modo)}, lanzar));
    soporte::ClientePrueba observador;
    ASSERT_TRUE(observador.Conectar(servidor.Puerto()));
    ASSERT_TRUE(observador.EsperarColorConectado(1));

    const auto victoria = observador.Esperar(Catalogo::MisionCumplida, caso.minutos * 60 * 1000);
    const qint64 duracion = reloj.elapsed();

    // What the broadcasts tell: rounds (each opens with its kind) and turns per colour.
    int rondas = 0, ataques = 0;
    std::map<int, int> turnos;
    for (const auto& r : observador.Recibidos()) {
        rondas += r.codigo == Catalogo::ActualizarTipoRonda;
        ataques += r.codigo == Catalogo::AckAtacar;
        if (r.codigo == Catalogo::InformarInicioTurno)
            ++turnos[r.campos.value(0).toInt()];
    }
    // What each connection alone saw: refusals, resynchronisations, turns ended
    // by the server's timer, and requests left unanswered long enough for the
    // player's 20-second watchdog to fire.
    std::map<QString, int> rechazos;
    int resincronizaciones = 0, reconexiones = 0, vencidos = 0, vigilancias = 0, totalRechazos = 0;
    int peorTurno = 0; // most refusals one player got within one turn: a loop shows here
    for (const auto& j : jugadores) {
        const auto& v = j->relevo->Vistos();
        int enTurno = 0;
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].delJugador && v[i].codigo == Catalogo::InformarInicioTurno)
                enTurno = 0;
            if (!v[i].delJugador && v[i].codigo == Catalogo::MostrarError) {
                ++rechazos[v[i].campos.value(0)];
                ++totalRechazos;
                peorTurno = std::max(peorTurno, ++enTurno);
            }
            if (v[i].delJugador && v[i].codigo == Catalogo::Resincronizar)
                ++resincronizaciones;
            if (v[i].delJugador && v[i].codigo == Catalogo::ReconectarJugador)
                ++reconexiones;
            if (!v[i].delJugador && v[i].codigo == Catalogo::ConfirmarFinTurno && v[i].campos.value(0) == QStringLiteral("-1"))
                ++vencidos;
            // An expiry: the player's next request comes 19 s or more after one
            // the server left unanswered (keep-alive probes and answers aside).
            if (v[i].delJugador && v[i].codigo != Catalogo::IAA) {
                size_t k = i + 1;
                while (k < v.size() && (v[k].codigo == Catalogo::AYA || v[k].codigo == Catalogo::IAA))
                    ++k;
                if (k < v.size() && v[k].delJugador && v[k].ms - v[i].ms >= 19000)
                    ++vigilancias;
            }
        }
    }
    std::printf("Modo %s, semilla %s: %s en %.1f s, %d rondas, %d ataques\n", caso.modo,
                qgetenv("ZENTARNET_SEED").constData(),
                victoria ? qPrintable(QStringLiteral("ganó el color ") + victoria->value(0)) : "sin ganador",
                duracion / 1000.0, rondas, ataques);
    for (const auto& [color, n] : turnos)
        std::printf("  color %d: %d turnos\n", color, n);
    std::printf("  %d rechazos (hasta %d en un turno), %d resincronizaciones, %d reconexiones, %d turnos vencidos, "
                "%d vigilancias\n",
                totalRechazos, peorTurno, resincronizaciones, reconexiones, vencidos, vigilancias);
    for (const auto& [texto, n] : rechazos)
        std::printf("    %4d x %s\n", n, qPrintable(texto));
    std::fflush(stdout);

    ASSERT_TRUE(victoria) << "nadie ganó";
    const int ganador = victoria->value(0).toInt();

    // The server recorded that winner, and the text is that colour's mission
    // or the common objective.
    {
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sistema"));
        db.setDatabaseName(servidor.RutaBaseDatos());
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT p.Par_Ronda_Nro, p.Par_Jug_Ganador, m.Mis_Desc FROM Partidas p "
                                          "JOIN Jugadores j ON j.Par_Id = p.Par_Id AND j.Col_Id = p.Par_Jug_Ganador "
                                          "LEFT JOIN Misiones m ON m.Mis_Id = j.Mis_Id "
                                          "ORDER BY p.Par_Id DESC LIMIT 1")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(1).toInt(), ganador);
        // The observer joined after the first round had been announced.
        EXPECT_EQ(q.value(0).toInt(), rondas + 1);
        const QString texto = victoria->value(1);
        const bool comun = texto.startsWith(QStringLiteral("Conquistar ")) &&
                           texto.endsWith(QStringLiteral(" países correspondientes al objetivo común."));
        EXPECT_TRUE(comun || texto == q.value(2).toString()) << qPrintable(texto);
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("sistema"));

    EXPECT_EQ(turnos.size(), 6u);
    EXPECT_GT(rondas, 0);
    EXPECT_GT(ataques, 0);
    EXPECT_EQ(reconexiones, 1);
    EXPECT_EQ(vigilancias, 0);
    // Two refusals of one request move the player on, so a turn has few of them.
    EXPECT_LE(peorTurno, 6);

    EXPECT_EQ(servidor.Terminar(), 0);
    EXPECT_EQ(Reportes(servidor.Errores()), 0) << servidor.Errores().toStdString();
    // The relays must keep running for the server's close to reach the players.
    QDeadlineTimer fin(10000);
    auto corriendo = [&] {
        for (const auto& j : jugadores)
            if (j->proceso.state() != QProcess::NotRunning)
                return true;
        return false;
    };
    while (corriendo() && !fin.hasExpired())
        observador.Procesar(50);
    for (auto& j : jugadores) {
        EXPECT_EQ(j->proceso.state(), QProcess::NotRunning) << j->color;
        j->errores = QString::fromLocal8Bit(j->proceso.readAllStandardError());
        EXPECT_EQ(j->proceso.exitStatus(), QProcess::NormalExit) << j->color;
        EXPECT_EQ(j->proceso.exitCode(), 0) << j->color << qPrintable(j->errores);
        EXPECT_EQ(Reportes(j->errores), 0) << j->color << qPrintable(j->errores);
        if (j->proceso.state() != QProcess::NotRunning) {
            j->proceso.kill();
            j->proceso.waitForFinished(2000);
        }
    }
}

#ifndef ZN_SOAK
TEST(Sistema, SeisJugadoresVirtualesConMisionesSecretas)
{
    JugarPartida({"M", "20261215", 2});
}
#else
class SistemaLargo : public ::testing::TestWithParam<Caso> {};

TEST_P(SistemaLargo, SeisJugadoresVirtualesHastaUnGanador)
{
    JugarPartida(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Partidas, SistemaLargo,
                         ::testing::Values(Caso{"C", "1", 15}, Caso{"C", "3", 15},
                                           Caso{"M", "6", 5}, Caso{"M", "7", 5}, Caso{"M", "9", 5}));
#endif

} // namespace
