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
#include <algorithm>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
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

// A request leaves at once: without it the system would hold a small write
// back until the server acknowledged the previous one (tens of milliseconds).
TEST(ConexionCliente, CadaPedidoSaleAlInstante)
{
    Servidor s;
    Cliente c;
    ASSERT_TRUE(c.ConectarA(s));
    int valor = 0;
    socklen_t largo = sizeof valor;
    ASSERT_EQ(::getsockopt(static_cast<int>(c.conexion.Socket().socketDescriptor()), IPPROTO_TCP, TCP_NODELAY, &valor,
                           &largo),
              0);
    EXPECT_EQ(valor, 1);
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
        QThread::msleep(mdlInterfase::DespachoPorVuelta / 5);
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

// Bursts far larger than the queue's bound, against handlers that each give
// the event loop a turn (so the socket is read while they run) and leave the
// queue for after them: the client reads no more than a full queue, one read
// and one unfinished message ahead of what it has handled, its socket holds
// no more than its own bound, and the rest waits in the systems' buffers.
// Every message is still handled, in order,
// every probe answered, and a close that follows a burst at once comes after
// all of it.
TEST(ConexionCliente, UnaRafagaMayorQueLaColaEsperaEnElSistema)
{
    constexpr int kMensajes = 100000;
    constexpr int kCadaSondeo = 1000;
    constexpr qint64 kAdelanto =
        ConexionCliente::LimiteCola + ConexionCliente::LecturaPorVuelta + mdlInterfase::BufferRecepcion::Limite;
    Servidor s;
    Cliente c;
    qint64 leidos = 0, atendidos = 0, adelanto = 0, enElSocket = 0;
    QObject::connect(&c.conexion, &ConexionCliente::BytesRecibidos, [&](const QByteArray& b) { leidos += b.size(); });
    auto atender = [&](int codigo, const QStringList& campos) {
        atendidos += mdlInterfase::ArmarMensajeVector(codigo, campos).toUtf8().size();
        adelanto = std::max(adelanto, leidos - atendidos);
        enElSocket = std::max(enElSocket, c.conexion.Socket().bytesAvailable());
    };
    c.conexion.EstablecerInmediata([&](int codigo, const QStringList& campos) {
        if (codigo != Catalogo::AYA)
            return false;
        atender(codigo, campos);
        c.conexion.Enviar(Catalogo::AlServidor(Catalogo::IAA));
        return true;
    });
    std::vector<int> orden;
    c.conexion.EstablecerDistribuidor([&](int codigo, const QStringList& campos) {
        atender(codigo, campos);
        orden.push_back(campos.value(0).toInt());
        QCoreApplication::processEvents();
    });
    ASSERT_TRUE(c.ConectarA(s));
    // The numbers desde..hasta, with a probe after every kCadaSondeo of them when asked for.
    auto rafaga = [&](int desde, int hasta, bool conSondeos) {
        QByteArray bytes;
        for (int i = desde; i <= hasta; ++i) {
            bytes += mdlInterfase::ArmarMensaje(Catalogo::ActualizarTipoRonda, i).toUtf8();
            if (conSondeos && i % kCadaSondeo == 0)
                bytes += Catalogo::AlCliente(Catalogo::AYA).toUtf8();
        }
        EXPECT_GT(bytes.size(), 4 * kAdelanto);
        return bytes;
    };
    const QByteArray primera = rafaga(1, kMensajes, true);
    s.Escribir(primera);
    ASSERT_TRUE(EsperarQue([&] { return s.recibido.count("#203||") == kMensajes / kCadaSondeo; }, 60000))
        << orden.size();
    // The server closes as soon as its last byte is written.
    const QByteArray segunda = rafaga(kMensajes + 1, 2 * kMensajes, false);
    s.Escribir(segunda);
    s.par->disconnectFromHost();
    ASSERT_TRUE(EsperarQue([&] { return c.cerradas == 1; }, 60000)) << orden.size();
    ASSERT_EQ(orden.size(), size_t{2 * kMensajes});
    for (int i = 0; i < 2 * kMensajes; ++i)
        ASSERT_EQ(orden[static_cast<size_t>(i)], i + 1);
    EXPECT_EQ(leidos, primera.size() + segunda.size());
    EXPECT_LE(adelanto, kAdelanto);
    EXPECT_LE(enElSocket, ConexionCliente::LecturaAdelantada);
}

// A message that could be whole is held while its rest waits unread behind a
// full queue, however long that is: the first handler waits, with the queue
// left for after it, until the read that framed the held message has filled
// the queue, the rest has come, and a wait longer than the hold has gone by.
TEST(ConexionCliente, LoRetenidoEsperaLoQueLaColaLlenaNoDejaLeer)
{
    Servidor s;
    Cliente c;
    std::vector<QStringList> campos;
    std::vector<mdlInterfase::ErrorSistema> informes;
    c.conexion.EstablecerReportador([&](const mdlInterfase::ErrorSistema& e) { informes.push_back(e); });
    qint64 leidos = 0;
    QObject::connect(&c.conexion, &ConexionCliente::BytesRecibidos, [&](const QByteArray& b) { leidos += b.size(); });
    // Messages of about that many bytes.
    auto relleno = [](qsizetype bytes) {
        QByteArray r;
        for (int i = 1; r.size() < bytes; ++i)
            r += mdlInterfase::ArmarMensaje(Catalogo::ActualizarTipoRonda, i).toUtf8();
        return r;
    };
    // The first write leaves the queue just short of full (each message counts
    // for its bytes), the second, a small one that arrives whole, fills it.
    const QByteArray primero = "#409|0|" + relleno(ConexionCliente::LimiteCola - 64);
    const QByteArray conElRetenido = relleno(128) + "#402|1|2|";
    c.conexion.EstablecerDistribuidor([&](int codigo, const QStringList& f) {
        campos.push_back(f);
        if (codigo != Catalogo::ActualizarTipoRonda || f.value(0) != "0")
            return;
        ASSERT_TRUE(EsperarQue([&] { return leidos == primero.size(); }));
        s.Escribir(conElRetenido);
        ASSERT_TRUE(EsperarQue([&] { return leidos == primero.size() + conElRetenido.size(); }));
        s.Escribir("3|4|#409|-1|");
        bool pasada = false;
        QTimer::singleShot(2 * mdlInterfase::BufferRecepcion::EsperaRetenido, [&] { pasada = true; });
        ASSERT_TRUE(EsperarQue([&] { return pasada; }));
    });
    ASSERT_TRUE(c.ConectarA(s));
    s.Escribir(primero);
    ASSERT_TRUE(EsperarQue([&] { return !campos.empty() && campos.back() == QStringList{"-1"}; }, 10000));
    EXPECT_TRUE(informes.empty()) << informes.front().descripcion.toStdString();
    const auto ronda = std::find(campos.begin(), campos.end(), QStringList{"1", "2", "3", "4"});
    EXPECT_NE(ronda, campos.end());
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

// The server's close ends what it sent: a message that could be whole is
// handed on, one cut inside a field is reported, and then the close is told.
TEST(ConexionCliente, ElCierreTerminaLoQueQuedaba)
{
    for (const QByteArray& resto : {QByteArray("#302|Conquistar|"), QByteArray("#302|Conq")}) {
        SCOPED_TRACE(resto.toStdString());
        Servidor s;
        Cliente c;
        std::vector<mdlInterfase::ErrorSistema> informes;
        c.conexion.EstablecerReportador([&](const mdlInterfase::ErrorSistema& e) { informes.push_back(e); });
        ASSERT_TRUE(c.ConectarA(s));
        s.Escribir("#404||" + resto);
        s.par->disconnectFromHost();
        ASSERT_TRUE(EsperarQue([&] { return c.cerradas == 1; }));
        const bool entero = resto.endsWith('|');
        EXPECT_EQ(c.codigos, entero ? (std::vector<int>{404, 302}) : (std::vector<int>{404}));
        EXPECT_EQ(informes.size(), entero ? 0u : 1u);
    }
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

TEST(ConexionCliente, UnaConexionRechazadaSeInformaConSuNumero)
{
    quint16 puerto = 0;
    {
        QTcpServer libre;
        ASSERT_TRUE(libre.listen(QHostAddress::LocalHost, 0));
        puerto = libre.serverPort();
    }
    Cliente rechazado;
    rechazado.conexion.Conectar(kLocal, puerto);
    ASSERT_TRUE(EsperarQue([&] { return !rechazado.fallos.empty(); }));
    EXPECT_EQ(rechazado.fallos.front(), QAbstractSocket::ConnectionRefusedError);
    EXPECT_EQ(ConexionCliente::NumeroError(rechazado.fallos.front()), 10061);
}

} // namespace
