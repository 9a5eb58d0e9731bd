// The client's connection against the real staged server on a free loopback
// port: organising with a server the client starts itself, joining a server
// another connection administers, the keep-alive probe answered while a box
// is open, the server closing, and the connection errors a player meets.
#include "AcuerdoDeArranque.h"
#include "Instalacion.h"
#include "Sesion.h"
#include "SesionCliente.h"
#include "SesionConectada.h"
#include "TablasSistema.h"

#include <QCoreApplication>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace soporte;
using Cliente = cliente::mdlCliente;

namespace {

// The session started, its launcher starting the programs for real.
void IniciarConProgramasReales(SesionCliente& c)
{
    c.Iniciar();
    c.lanzador.iniciarDeVerdad = true;
}

TEST(Organizar, ConElServidorQueIniciaElCliente)
{
    Instalacion instalacion;
    // The server starts once the test has seen the client wait for it.
    instalacion.InstalarServidorRetenido();
    SesionCliente c(instalacion.Cliente());
    IniciarConProgramasReales(c);
    c.sesion.lngTipoPartida = 1;
    int rechazos = 0;
    QObject::connect(&c.sesion.Winsock1.Socket(), &QTcpSocket::errorOccurred, [&](QAbstractSocket::SocketError e) {
        rechazos += e == QAbstractSocket::ConnectionRefusedError;
    });
    const quint16 puerto = PuertoLibre();
    c.sesion.cConectarAdm(QStringLiteral("127.0.0.1"), puerto, true);
    ASSERT_EQ(c.lanzador.iniciados.size(), 1u);
    EXPECT_EQ(c.lanzador.iniciados[0].programa, instalacion.Servidor() + QStringLiteral("/ZentarNet_Server"));
    // Minimised: the server's window keeps out of the way of the board.
    EXPECT_EQ(c.lanzador.iniciados[0].argumentos, (QStringList{QString::number(puerto), mdlInterfase::kArgumentoMinimizado}));
    EXPECT_EQ(c.lanzador.iniciados[0].carpeta, instalacion.Servidor());
    // The connection waits for the new server, counted as on its way: it is
    // made once that server listens, not tried before. Then the server names
    // this client administrator and answers the game type with the options.
    EXPECT_TRUE(c.sesion.SocketActivo());
    EXPECT_EQ(c.sesion.Winsock1.Estado(), QAbstractSocket::UnconnectedState);
    instalacion.SoltarServidor();
    ASSERT_TRUE(EsperarQue([&] { return c.vista.Hubo("frmOpciones.Mostrar(0)"); }, 60000))
        << c.vista.llamadas.join(u'\n');
    EXPECT_TRUE(c.vista.Hubo("MsgBox(Administración|Usted ha sido designado Administrador de la Partida.)"));
    EXPECT_FALSE(c.vista.Hubo("MsgBox(Error de conexión|No existe un servidor activo o el puerto es inválido (127.0.0.1:" +
                              QString::number(puerto) + ").)"));
    EXPECT_EQ(c.sesion.lngEstadoCliente, Cliente::Conectado);
    EXPECT_TRUE(c.sesion.blnAdministrador);
    EXPECT_EQ(c.vista.paneles[6], "ADM");
    EXPECT_EQ(c.vista.paneles[5], "Conectado");
    EXPECT_TRUE(c.vista.Hubo("mdifrmPrincipal.BotonImagen(1,13)"));
    EXPECT_EQ(rechazos, 0);
    EXPECT_EQ(c.sesion.vecOpciones.Cantidad(), 20);
    EXPECT_EQ(c.sesion.vecOpcionesDefault.Cantidad(), 20);
    EXPECT_TRUE(c.vista.errores.isEmpty()) << c.vista.errores.join(u'\n');
    // In a session and process group of its own: neither an interrupt typed
    // in the client's terminal nor that terminal closing reaches the game's
    // server, which everybody plays on.
    ASSERT_EQ(c.lanzador.pids.size(), 1u);
    const auto servidor = static_cast<pid_t>(c.lanzador.pids[0]);
    EXPECT_EQ(::getsid(servidor), servidor);
    EXPECT_EQ(::getpgid(servidor), servidor);
    EXPECT_NE(::getsid(servidor), ::getsid(0));
    // The administrator shuts the server down; it ends by itself.
    c.sesion.cBajarServidor();
    EXPECT_TRUE(EsperarQue([&] { return c.sesion.lngEstadoCliente == Cliente::Desconectado; }, 10000));
    EXPECT_TRUE(c.vista.Hubo("MsgBox(Atención|El Servidor no está disponible.)"));
}

// Disconnecting while the connection waits for the server just started ends
// the wait and that server: nothing is on its way any more, the hourglass
// goes, nothing of that server is left once it would have been let go, and
// the next game is organised on the same port.
TEST(Organizar, DesconectarMientrasEsperaAlServidor)
{
    Instalacion instalacion;
    instalacion.InstalarServidorRetenido();
    SesionCliente c(instalacion.Cliente());
    IniciarConProgramasReales(c);
    bool intentado = false;
    QObject::connect(&c.sesion.Winsock1.Socket(), &QAbstractSocket::stateChanged,
                     [&](QAbstractSocket::SocketState e) { intentado = intentado || e != QAbstractSocket::UnconnectedState; });
    const quint16 puerto = PuertoLibre();
    c.sesion.cConectarAdm(QStringLiteral("127.0.0.1"), puerto, true);
    ASSERT_TRUE(c.sesion.SocketActivo());
    ASSERT_EQ(c.lanzador.pids.size(), 1u);
    EXPECT_EQ(c.vista.Empiezan("Puntero"), QStringList{"PunteroEspera"});
    c.sesion.cDesconectar();
    EXPECT_FALSE(c.sesion.SocketActivo());
    EXPECT_FALSE(c.sesion.EsperandoServidor());
    EXPECT_EQ(c.vista.Empiezan("Puntero").last(), "PunteroNormal");
    instalacion.SoltarServidor();
    EXPECT_TRUE(EsperarQue([&] { return ProcesoTerminado(c.lanzador.pids[0]); }, 20000));
    EXPECT_FALSE(intentado);
    EXPECT_TRUE(c.vista.Empiezan("MsgBox").isEmpty()) << c.vista.llamadas.join(u'\n');
    // The port is free: the next server listens there, and the client administers it.
    instalacion.InstalarServidor();
    c.sesion.lngTipoPartida = 1;
    c.sesion.cConectarAdm(QStringLiteral("127.0.0.1"), puerto, true);
    ASSERT_TRUE(EsperarQue([&] { return c.sesion.blnAdministrador; }, 20000)) << c.vista.llamadas.join(u'\n');
    EXPECT_EQ(c.vista.Empiezan("MsgBox"),
              QStringList{"MsgBox(Administración|Usted ha sido designado Administrador de la Partida.)"});
    EXPECT_TRUE(c.vista.errores.isEmpty()) << c.vista.errores.join(u'\n');
}

QString Rechazo(quint16 puerto)
{
    return QStringLiteral("MsgBox(Error de conexión|No existe un servidor activo o el puerto es inválido (127.0.0.1:%1).)")
        .arg(puerto);
}

// What a connection of the last game on that port leaves when the server's
// side closed it first: the system keeps it there waiting out its close
// (TIME_WAIT), and nothing listens.
void DejarConexionCerrada(quint16 puerto)
{
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost, puerto));
    QTcpSocket cliente;
    cliente.connectToHost(QHostAddress::LocalHost, puerto);
    ASSERT_TRUE(EsperarQue([&] { return servidor.hasPendingConnections(); }));
    QTcpSocket* ladoServidor = servidor.nextPendingConnection();
    servidor.close();
    ladoServidor->close();
    ASSERT_TRUE(EsperarQue([&] {
        bool cerrandose = false;
        for (const soporte::SocketDelSistema& s : soporte::SocketsEnPuerto(puerto)) {
            if (s.estado == "0A")
                return false;
            cerrandose = cerrandose || s.estado == "06";
        }
        return cerrandose;
    }));
}

// The server started ends for a reason of its own (here its database is
// missing): nothing listens on the port, and the connection is refused as
// any is, without waiting for a server that is gone. A connection of an
// earlier game still closing on the port is no server holding it.
TEST(Organizar, UnServidorQueNoArrancaSeDiceComoUnRechazo)
{
    for (bool conexionCerrada : {false, true}) {
        SCOPED_TRACE(conexionCerrada ? "a connection still closing on the port" : "nothing on the port");
        Instalacion instalacion;
        ASSERT_TRUE(QFile::remove(instalacion.Servidor() + QStringLiteral("/Servidor.zorv")));
        SesionCliente c(instalacion.Cliente());
        IniciarConProgramasReales(c);
        const quint16 puerto = PuertoLibre();
        if (conexionCerrada)
            DejarConexionCerrada(puerto);
        c.sesion.cConectarAdm(QStringLiteral("127.0.0.1"), puerto, true);
        ASSERT_TRUE(EsperarQue([&] { return !c.vista.Empiezan("MsgBox").isEmpty(); }, 30000))
            << c.vista.llamadas.join(u'\n');
        EXPECT_EQ(c.vista.Empiezan("MsgBox"), QStringList{Rechazo(puerto)});
        EXPECT_FALSE(c.sesion.SocketActivo());
        EXPECT_EQ(c.sesion.lngEstadoCliente, Cliente::Desconectado);
    }
}

// A server that starts and neither listens nor ends (a start that hangs) is
// waited for, with the hourglass, fifteen seconds and no longer; then it is
// told as a server that does not answer, nothing is joined, the server is
// ended, and the player can organise again.
TEST(Organizar, UnServidorQueNiEscuchaNiTerminaSeDaPorPerdido)
{
    Instalacion instalacion;
    instalacion.InstalarServidorColgado();
    SesionCliente c(instalacion.Cliente());
    IniciarConProgramasReales(c);
    bool intentado = false;
    QObject::connect(&c.sesion.Winsock1.Socket(), &QAbstractSocket::stateChanged,
                     [&](QAbstractSocket::SocketState e) { intentado = intentado || e != QAbstractSocket::UnconnectedState; });
    const quint16 puerto = PuertoLibre();
    c.sesion.cConectarAdm(QStringLiteral("127.0.0.1"), puerto, true);
    ASSERT_EQ(c.lanzador.pids.size(), 1u);
    EXPECT_TRUE(c.sesion.EsperandoServidor());
    EXPECT_EQ(c.vista.Empiezan("Puntero"), QStringList{"PunteroEspera"});
    ASSERT_TRUE(EsperarQue([&] { return instalacion.PidSuplente() != 0; }, 20000));
    // Just short of fifteen seconds the server is still waited for.
    c.reloj.Avanzar(14999);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(c.sesion.EsperandoServidor());
    EXPECT_TRUE(c.vista.Empiezan("MsgBox").isEmpty());
    EXPECT_FALSE(ProcesoTerminado(c.lanzador.pids[0]));
    c.reloj.Avanzar(1);
    ASSERT_TRUE(EsperarQue([&] { return !c.sesion.EsperandoServidor(); }));
    EXPECT_EQ(c.vista.Empiezan("MsgBox"), QStringList{Rechazo(puerto)});
    EXPECT_EQ(c.vista.Empiezan("Puntero").last(), "PunteroNormal");
    EXPECT_FALSE(c.sesion.SocketActivo());
    EXPECT_FALSE(intentado);
    EXPECT_EQ(c.sesion.lngEstadoCliente, Cliente::Desconectado);
    EXPECT_TRUE(c.vista.habilitados.at(cliente::ElementoPrincipal::mnuPartidaConectar));
    EXPECT_TRUE(EsperarQue([&] { return ProcesoTerminado(c.lanzador.pids[0]); }, 20000));
    EXPECT_TRUE(c.vista.errores.isEmpty()) << c.vista.errores.join(u'\n');
}

TEST(Organizar, SinElProgramaDelServidorNoSeConecta)
{
    QTemporaryDir vacia;
    SesionCliente c(vacia.path() + QStringLiteral("/Cliente"));
    c.Iniciar();
    c.sesion.cConectarAdm(QStringLiteral("127.0.0.1"), PuertoLibre(), true);
    EXPECT_TRUE(c.lanzador.iniciados.empty());
    ASSERT_EQ(c.vista.errores.size(), 1);
    EXPECT_TRUE(c.vista.errores[0].startsWith("Error en sistema #53|Rutina: cConectarAdm\n"));
    EXPECT_FALSE(c.sesion.SocketActivo());
    // A start that fails is reported the same way.
    Instalacion instalacion;
    SesionCliente d(instalacion.Cliente());
    d.Iniciar();
    d.lanzador.falla = true;
    d.sesion.cConectarAdm(QStringLiteral("127.0.0.1"), PuertoLibre(), true);
    EXPECT_EQ(d.lanzador.iniciados.size(), 1u);
    ASSERT_EQ(d.vista.errores.size(), 1);
    EXPECT_FALSE(d.sesion.SocketActivo());
}

class ConServidor : public SesionServidor {
protected:
    void SetUp() override
    {
        SesionServidor::SetUp();
        c.Iniciar();
    }
    SesionCliente c;
};

TEST_F(ConServidor, UnirseAUnaPartidaQueOtroAdministra)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    ASSERT_TRUE(c.Conectar(servidor.Puerto()));
    ASSERT_TRUE(EsperarQue([&] { return c.vista.Hubo("frmSeleccionColor.Actualizar(1)"); }, 5000));
    EXPECT_EQ(c.sesion.lngEstadoCliente, Cliente::Conectado);
    EXPECT_FALSE(c.sesion.blnAdministrador);
    EXPECT_EQ(c.sesion.vecJugadores(1).Nombre, "@Ana");
    EXPECT_EQ(c.sesion.vecJugadores(1).TipoConexion, 1);
    // Registering takes the client to the waiting room.
    c.sesion.cAltaJugador(3, QStringLiteral("Bea"));
    ASSERT_TRUE(EsperarQue([&] { return c.sesion.lngEstadoCliente == Cliente::Validado; }, 5000));
    EXPECT_EQ(c.sesion.intMiColor, 3);
    EXPECT_TRUE(c.vista.errores.isEmpty()) << c.vista.errores.join(u'\n');
}

// While the administrator notice's box is open, a second connection makes the
// server probe the administrator: the client answers at once from inside the
// box, so the newcomer is refused instead of taking the administrator's place.
TEST_F(ConServidor, ElSondeoSeRespondeConUnaCajaAbierta)
{
    ClientePrueba nuevo;
    bool probado = false;
    c.vista.alMsgBox = [&](const QString& texto, int, const QString&) {
        if (texto.startsWith("Usted ha sido designado")) {
            EXPECT_TRUE(nuevo.Conectar(servidor.Puerto()));
            EXPECT_TRUE(nuevo.EsperarCierre(10000));
            probado = true;
        }
        return cliente::EstiloMsg::vbOK;
    };
    ASSERT_TRUE(c.Conectar(servidor.Puerto()));
    ASSERT_TRUE(EsperarQue([&] { return probado; }, 15000));
    EXPECT_TRUE(nuevo.Recibidos().empty());
    EXPECT_TRUE(c.sesion.blnAdministrador);
    EXPECT_EQ(c.sesion.lngEstadoCliente, Cliente::Conectado);
}

TEST_F(ConServidor, ElCierreDelServidorSeAvisa)
{
    ASSERT_TRUE(c.Conectar(servidor.Puerto()));
    ASSERT_TRUE(EsperarQue([&] { return c.sesion.blnAdministrador; }, 5000));
    servidor.Terminar();
    ASSERT_TRUE(EsperarQue([&] { return c.sesion.lngEstadoCliente == Cliente::Desconectado; }, 5000));
    EXPECT_EQ(c.vista.Veces("MsgBox(Atención|El Servidor no está disponible.)"), 1);
    EXPECT_FALSE(c.sesion.blnAdministrador);
    EXPECT_TRUE(c.vista.Hubo("mdifrmPrincipal.BotonImagen(1,12)"));
    EXPECT_FALSE(c.sesion.SocketActivo());
    // Closing on our side afterwards asks nothing and tells nothing.
    c.vista.Olvidar();
    c.sesion.cDesconectar();
    EXPECT_TRUE(c.vista.Empiezan("MsgBox").isEmpty());
}

TEST(ErroresDeConexion, LosTresTextos)
{
    const quint16 libre = PuertoLibre();
    struct Caso {
        QString servidor;
        quint16 puerto;
        QString caja;
    };
    const Caso casos[] = {
        {QStringLiteral("127.0.0.1"), libre,
         QStringLiteral("MsgBox(Error de conexión|No existe un servidor activo o el puerto es inválido (127.0.0.1:%1).)")
             .arg(libre)},
        {QStringLiteral("servidor.invalid"), 5479,
         QStringLiteral("MsgBox(Error de conexión|No es posible localizar el servidor en: servidor.invalid.)")},
        {QStringLiteral("255.255.255.255"), 5479,
         // The socket's own description, in the language Qt's texts are shown in.
         QStringLiteral("MsgBox(Error de conexión con el Servidor|Error: 10051 - %1)")
             .arg(QCoreApplication::translate("QNativeSocketEngine", "Network unreachable"))},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.servidor.toStdString());
        SesionCliente c;
        c.Iniciar();
        c.sesion.cConectar(caso.servidor, caso.puerto);
        ASSERT_TRUE(EsperarQue([&] { return c.vista.Hubo("PunteroNormal"); }, 10000));
        EXPECT_EQ(c.vista.Empiezan("MsgBox"), QStringList{caso.caja});
        EXPECT_EQ(c.sesion.strServidor, caso.servidor);
        EXPECT_FALSE(c.sesion.SocketActivo());
        EXPECT_EQ(c.sesion.lngEstadoCliente, Cliente::Desconectado);
        EXPECT_TRUE(c.vista.habilitados.at(cliente::ElementoPrincipal::mnuPartidaConectar));
    }
}

// Without the map, or with a connection already open, no way of connecting
// starts anything: no server is started and no connection is tried.
TEST(ErroresDeConexion, SinMapaOConUnaConexionAbiertaNoSeConecta)
{
    struct Pedido {
        const char* como;
        const char* rutina;
        std::function<void(Cliente&, quint16)> pedir;
    };
    const Pedido pedidos[] = {
        {"joining", "cConectar", [](Cliente& s, quint16 p) { s.cConectar(QStringLiteral("127.0.0.1"), p); }},
        {"organising on a running server", "cConectarAdm",
         [](Cliente& s, quint16 p) { s.cConectarAdm(QStringLiteral("127.0.0.1"), p, false); }},
        {"organising with the server to be started", "cConectarAdm",
         [](Cliente& s, quint16 p) { s.cConectarAdm(QStringLiteral("127.0.0.1"), p, true); }},
    };
    for (bool abierta : {false, true})
        for (const Pedido& pedido : pedidos) {
            SCOPED_TRACE(std::string(abierta ? "a connection open, " : "no map, ") + pedido.como);
            Instalacion instalacion;
            SesionCliente c(instalacion.Cliente());
            ServidorFalso falso;
            if (abierta) {
                ASSERT_NE(ConectarSesion(c, falso), nullptr);
            } else {
                c.Iniciar();
                c.sesion.blnMapaCargado = false;
            }
            const QAbstractSocket::SocketState antes = c.sesion.Winsock1.Estado();
            pedido.pedir(c.sesion, PuertoLibre());
            EXPECT_TRUE(c.lanzador.iniciados.empty());
            EXPECT_FALSE(c.sesion.EsperandoServidor());
            EXPECT_EQ(c.sesion.Winsock1.Estado(), antes);
            EXPECT_EQ(c.sesion.strServidor, abierta ? QStringLiteral("127.0.0.1") : QString());
            EXPECT_EQ(c.sesion.intPuerto, abierta ? falso.Puerto() : 0);
            ASSERT_EQ(c.vista.errores.size(), 1);
            EXPECT_TRUE(c.vista.errores[0].contains(QStringLiteral("Rutina: %1\n").arg(pedido.rutina)));
            EXPECT_TRUE(c.vista.errores[0].contains(abierta ? "Ya existe una conexión con el Servidor."
                                                            : "Sin el mapa del juego"))
                << c.vista.errores[0].toStdString();
        }
}

} // namespace
