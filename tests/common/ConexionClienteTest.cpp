// The client end of a connection against a scripted server on loopback.
#include "Catalogo.h"
#include "ConexionCliente.h"
#include "Soporte.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

using soporte::EsperarQue;

const QString kLocal = QStringLiteral("127.0.0.1");

// A server that accepts one connection and writes what the test asks.
struct Servidor {
    QTcpServer escucha;
    QPointer<QTcpSocket> par;
    QByteArray recibido;
    Servidor()
    {
        escucha.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&escucha, &QTcpServer::newConnection, [this] {
            par = escucha.nextPendingConnection();
            QObject::connect(par, &QTcpSocket::readyRead, [this] { recibido += par->readAll(); });
        });
    }
    quint16 Puerto() const { return escucha.serverPort(); }
    void Escribir(const QByteArray& b)
    {
        par->write(b);
        par->flush();
    }
};

struct Cliente {
    ConexionCliente conexion{QStringLiteral("prueba"), QStringLiteral("prueba")};
    std::vector<int> codigos;
    int cerradas = 0;
    int conectadas = 0;
    std::vector<QAbstractSocket::SocketError> fallos;
    Cliente()
    {
        conexion.EstablecerDistribuidor([this](int codigo, const QStringList&) { codigos.push_back(codigo); });
        QObject::connect(&conexion, &ConexionCliente::Cerrada, [this] { ++cerradas; });
        QObject::connect(&conexion, &ConexionCliente::Conectada, [this] { ++conectadas; });
        QObject::connect(&conexion, &ConexionCliente::Fallo,
                         [this](QAbstractSocket::SocketError e) { fallos.push_back(e); });
    }
    // Connects to the server; true once both ends hold the connection.
    bool ConectarA(const Servidor& s)
    {
        conexion.Conectar(kLocal, s.Puerto());
        return EsperarQue([&] { return conectadas == 1 && s.par; });
    }
};

TEST(ConexionCliente, EntregaEnOrdenFueraDeLaSenalDelSocket)
{
    Servidor s;
    Cliente c;
    EXPECT_FALSE(c.conexion.Enviar(QStringLiteral("#108||")));  // not connected yet
    ASSERT_TRUE(c.ConectarA(s));
    EXPECT_TRUE(c.conexion.Enviar(QStringLiteral("#108||")));
    ASSERT_TRUE(EsperarQue([&] { return s.recibido == "#108||"; }));
    s.Escribir("#404||#409|1|#4");
    s.Escribir("08|0|");
    ASSERT_TRUE(EsperarQue([&] { return c.codigos.size() == 3; }));
    EXPECT_EQ(c.codigos, (std::vector<int>{404, 409, 408}));
}

// A burst that one read frames whole is still handed on in several turns of
// the event loop: each turn hands messages on for a short while only, so a
// zero timer (as the windows' repaints and input are) runs between the slices.
TEST(ConexionCliente, UnaRafagaSeEntregaEnVariasVueltas)
{
    Servidor s;
    Cliente c;
    int vueltas = 0;
    QTimer latido;
    QObject::connect(&latido, &QTimer::timeout, [&] { ++vueltas; });
    std::vector<int> vueltaDe;
    c.conexion.EstablecerDistribuidor([&](int, const QStringList&) {
        vueltaDe.push_back(vueltas);
        // Each handler takes a fifth of a slice or more.
        QThread::msleep(ConexionCliente::DespachoPorVuelta / 5);
    });
    ASSERT_TRUE(c.ConectarA(s));
    constexpr int kMensajes = 50;
    s.Escribir(QByteArrayLiteral("#409|1|").repeated(kMensajes));
    latido.start(0);
    ASSERT_TRUE(EsperarQue([&] { return vueltaDe.size() == kMensajes; }, 20000));
    // However slow the machine, a slice holds five such handlers at most.
    const std::set<int> distintas(vueltaDe.begin(), vueltaDe.end());
    EXPECT_GE(distintas.size(), static_cast<size_t>(kMensajes / 5)) << distintas.size();
}

TEST(ConexionCliente, UnManejadorQueEsperaNoDetieneLaConexion)
{
    // The first handler waits in a nested loop; the probe that arrives meanwhile
    // is answered at once and the other messages follow it in order.
    Servidor s;
    Cliente c;
    bool esperando = false;
    c.conexion.EstablecerInmediata([&](int codigo, const QStringList&) {
        if (codigo == Catalogo::AYA)
            c.conexion.Enviar(Catalogo::AlServidor(Catalogo::IAA));
        return codigo == Catalogo::AYA;
    });
    c.conexion.EstablecerDistribuidor([&](int codigo, const QStringList&) {
        c.codigos.push_back(codigo);
        if (codigo != 399)
            return;
        esperando = true;
        s.Escribir("#202||#404||");
        EXPECT_TRUE(EsperarQue([&] { return s.recibido.contains("#203||"); }));
        EXPECT_EQ(c.codigos, (std::vector<int>{399}));
        esperando = false;
    });
    ASSERT_TRUE(c.ConectarA(s));
    s.Escribir("#399|No.|-1|");
    ASSERT_TRUE(EsperarQue([&] { return c.codigos.size() == 2; }));
    EXPECT_FALSE(esperando);
    EXPECT_EQ(c.codigos, (std::vector<int>{399, 404}));
}

TEST(ConexionCliente, UnManejadorQueEsperaPuedeRecibirDentroDeSuEspera)
{
    // A modal window of the client waits in a nested loop and needs the
    // messages that arrive meanwhile; the ones after it in the first read, and
    // the later reads, are handed on inside the wait, in order.
    Servidor s;
    Cliente c;
    c.conexion.EstablecerAnidados(ConexionCliente::Anidados::Dentro);
    std::vector<int> dentro;
    c.conexion.EstablecerDistribuidor([&](int codigo, const QStringList&) {
        c.codigos.push_back(codigo);
        if (codigo != 105)
            return;
        s.Escribir("#404||");
        EXPECT_TRUE(EsperarQue([&] { return c.codigos.size() == 3; }));
        dentro = c.codigos;
    });
    ASSERT_TRUE(c.ConectarA(s));
    s.Escribir("#105|a||||||1|0|0|0|0|0|1|#107|0|1|a|");
    ASSERT_TRUE(EsperarQue([&] { return c.codigos.size() == 3; }));
    EXPECT_EQ(dentro, (std::vector<int>{105, 107, 404}));
    EXPECT_EQ(c.codigos, (std::vector<int>{105, 107, 404}));
}

TEST(ConexionCliente, SusInformesVanASuReportador)
{
    Servidor s;
    Cliente c;
    std::vector<mdlInterfase::ErrorSistema> informes;
    c.conexion.EstablecerReportador([&](const mdlInterfase::ErrorSistema& e) { informes.push_back(e); });
    ASSERT_TRUE(c.ConectarA(s));
    s.Escribir("#10x1||#404||");
    ASSERT_TRUE(EsperarQue([&] { return c.codigos.size() == 1; }));
    ASSERT_EQ(informes.size(), 1u);
    EXPECT_EQ(informes[0].rutina, "prueba");
}

TEST(ConexionCliente, UnCierrePropioDescartaLoPendienteYNoAvisa)
{
    Servidor s;
    Cliente c;
    c.conexion.EstablecerDistribuidor([&](int codigo, const QStringList&) {
        c.codigos.push_back(codigo);
        c.conexion.Cerrar();  // the messages after this one in the same read are dropped
    });
    c.conexion.Conectar(kLocal, s.Puerto());
    ASSERT_TRUE(EsperarQue([&] { return s.par; }));
    const quint64 generacion = c.conexion.Generacion();
    s.Escribir("#404||#409|1|");
    ASSERT_TRUE(EsperarQue([&] { return c.conexion.Estado() == QAbstractSocket::UnconnectedState; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(c.codigos, (std::vector<int>{404}));
    EXPECT_EQ(c.cerradas, 0);
    EXPECT_GT(c.conexion.Generacion(), generacion);
}

TEST(ConexionCliente, ElCierreDelServidorSeAvisaUnaVez)
{
    Servidor s;
    Cliente c;
    c.conexion.Conectar(kLocal, s.Puerto());
    ASSERT_TRUE(EsperarQue([&] { return s.par && c.conectadas == 1; }));
    s.Escribir("#399|Adiós|-1|");
    s.par->disconnectFromHost();
    ASSERT_TRUE(EsperarQue([&] { return c.cerradas == 1 && c.codigos.size() == 1; }));
    EXPECT_TRUE(c.fallos.empty());
}

TEST(ConexionCliente, UnMensajeCortadoEsperaSuResto)
{
    Servidor s;
    Cliente c;
    c.conexion.Conectar(kLocal, s.Puerto());
    ASSERT_TRUE(EsperarQue([&] { return s.par; }));
    s.Escribir("#412|1|2|");  // ends in "|" but lacks ten fields: it waits for them, however late
    EXPECT_FALSE(EsperarQue([&] { return !c.codigos.empty(); }, 600));
    s.Escribir("0|4|0|0|12|3|5|13|2|1|");
    ASSERT_TRUE(EsperarQue([&] { return !c.codigos.empty(); }, 2000));
    EXPECT_EQ(c.codigos, (std::vector<int>{412}));
    // A ring of seats could be whole as it stands: when nothing more comes
    // it is handed on as it arrived once the short wait is over.
    s.Escribir("#402|1|2|");
    EXPECT_FALSE(EsperarQue([&] { return c.codigos.size() > 1; }, 100));
    ASSERT_TRUE(EsperarQue([&] { return c.codigos.size() > 1; }, 2000));
    EXPECT_EQ(c.codigos, (std::vector<int>{412, 402}));
}

TEST(ConexionCliente, ReintentaUnaConexionRechazadaHastaQueElServidorEscucha)
{
    quint16 puerto = 0;
    {
        QTcpServer libre;
        ASSERT_TRUE(libre.listen(QHostAddress::LocalHost, 0));
        puerto = libre.serverPort();
    }
    Cliente sinReintento;
    sinReintento.conexion.Conectar(kLocal, puerto);
    ASSERT_TRUE(EsperarQue([&] { return !sinReintento.fallos.empty(); }));
    EXPECT_EQ(sinReintento.fallos.front(), QAbstractSocket::ConnectionRefusedError);
    EXPECT_EQ(ConexionCliente::NumeroError(sinReintento.fallos.front()), 10061);

    Cliente c;
    c.conexion.Conectar(kLocal, puerto, ConexionCliente::Reintento::HastaCincoSegundos);
    QTcpServer tarde;
    QTimer::singleShot(700, [&] { tarde.listen(QHostAddress::LocalHost, puerto); });
    ASSERT_TRUE(EsperarQue([&] { return c.conectadas == 1; }, 6000));
    EXPECT_TRUE(c.fallos.empty());
}

} // namespace
