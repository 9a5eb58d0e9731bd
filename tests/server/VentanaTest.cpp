// The server window run in this process: its log, its state label and its
// error report, how it shows at its start, with a real client on loopback.
#include "AcuerdoDeArranque.h"
#include "Arranque.h"
#include "Charla.h"
#include "Lectores.h"
#include "Oleada.h"
#include "Sesion.h"
#include "SesionCliente.h"
#include "Soporte.h"
#include "Sordo.h"
#include "frmServer.h"
#include "mdlServidor.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

using namespace soporte;

namespace {

QMessageBox* CajaVisible(QWidget& ventana)
{
    for (QMessageBox* caja : ventana.findChildren<QMessageBox*>())
        if (caja->isVisible())
            return caja;
    return nullptr;
}

// The window's server on a copy of the pristine database, with its
// administrator connected and registered in a new game as Ana.
class VentanaConPartida : public ::testing::Test {
protected:
    ~VentanaConPartida() override { mdlInterfase::desconectarBaseDatos(); }
    void Abrir(int color)
    {
        CopiarBaseDatos(QStringLiteral("Servidor.zorv"), carpeta.path());
        ASSERT_EQ(ventana.Form_Load({QString::number(puerto)}, carpeta.path()), mdlServidor::Inicio::Escuchando);
        ASSERT_TRUE(adm.Conectar(puerto));
        ASSERT_NO_FATAL_FAILURE(NuevaPartida(adm));
        ASSERT_EQ(Alta(adm, color, QStringLiteral("Ana")), 0);
    }
    // Ana as Rojo, and Beto, connected on his own, as Amarillo.
    void AbrirConBeto(ClientePrueba& beto)
    {
        ASSERT_NO_FATAL_FAILURE(Abrir(3));
        ASSERT_TRUE(beto.Conectar(puerto));
        ASSERT_TRUE(beto.Esperar(Catalogo::ConexionesActuales));
        ASSERT_EQ(Alta(beto, 5, QStringLiteral("Beto")), 0);
    }
    // The window's log lines from that row on.
    QStringList Bitacora(int desde = 0)
    {
        QStringList lineas;
        for (int i = desde; i < ventana.lstLog()->count(); ++i)
            lineas << ventana.lstLog()->item(i)->text();
        return lineas;
    }

    QTemporaryDir carpeta;
    mdlServidor::frmServer ventana;
    quint16 puerto = PuertoLibre();
    ClientePrueba adm;
};

TEST(VentanaServidor, BitacoraEstadoYReporteDeErrores)
{
    QTemporaryDir carpeta;
    CopiarBaseDatos(QStringLiteral("Servidor.zorv"), carpeta.path());
    mdlServidor::frmServer ventana;
    ventana.show();
    const quint16 puerto = PuertoLibre();
    ASSERT_EQ(ventana.Form_Load({QString::number(puerto)}, carpeta.path()), mdlServidor::Inicio::Escuchando);
    EXPECT_EQ(ventana.lblEstado()->text(), QStringLiteral("Esperando Adm"));

    ClientePrueba adm;
    ASSERT_TRUE(adm.Conectar(puerto));
    ASSERT_TRUE(adm.Esperar(Catalogo::ConfirmarAdm));
    EXPECT_EQ(ventana.lblEstado()->text(), QStringLiteral("Configurando Servidor"));
    QListWidget* log = ventana.lstLog();
    ASSERT_GT(log->count(), 0);
    const QString linea = log->item(log->count() - 1)->text();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\S+ \\S+.* - 127\\.0\\.0\\.1 se ha conectado físicamente\\.$"))
                    .match(linea)
                    .hasMatch())
        << linea.toStdString();
    EXPECT_EQ(log->currentRow(), log->count() - 1);

    // Number 0 shows no box; any other opens one without blocking this routine.
    mdlServidor::ReportErr(QStringLiteral("R"), QStringLiteral("M"), QStringLiteral("sin número"), 0, QStringLiteral("O"));
    EXPECT_EQ(CajaVisible(ventana), nullptr);
    mdlServidor::ReportErr(QStringLiteral("Rutina1"), QStringLiteral("mdlServidor"), QStringLiteral("Falla"), 9,
                           QStringLiteral("Origen1"));
    QMessageBox* caja = CajaVisible(ventana);
    ASSERT_NE(caja, nullptr);
    EXPECT_EQ(caja->windowTitle(), QStringLiteral("Error en sistema #9"));
    EXPECT_EQ(caja->text(), QStringLiteral("Rutina: Rutina1\nMódulo: mdlServidor\r\nDescripción: Falla          \r\nOrigen: Origen1"));

    // The server goes on while the box is open.
    adm.Pedir(Catalogo::TipoPartida, 2);
    EXPECT_TRUE(adm.Esperar(Catalogo::PartidasGuardadas));
    adm.Pedir(Catalogo::AltaJugador, 3, QStringLiteral("Ana"));
    ASSERT_TRUE(adm.Esperar(Catalogo::MostrarError));  // no game made yet
    adm.Pedir(Catalogo::TipoPartida, 1);
    adm.Pedir(Catalogo::AltaJugador, 3, QStringLiteral("Ana"));
    ASSERT_TRUE(adm.Esperar(Catalogo::ConfirmarAlta));
    EXPECT_EQ(ventana.lblEstado()->text(), QStringLiteral("Esperando Jugadores"));
    log = ventana.lstLog();
    EXPECT_TRUE(log->item(log->count() - 1)->text().endsWith(QStringLiteral(" - Ana ha sido validado con el color Rojo")));
    ClientePrueba otro;
    ASSERT_TRUE(otro.Conectar(puerto));
    ASSERT_TRUE(otro.Esperar(Catalogo::ConexionesActuales));
    ASSERT_EQ(Alta(otro, 5, QStringLiteral("Beto")), 0);
    otro.Cerrar();
    // The close is handled when the server next reads: wait for its line.
    const QString desconectado = QStringLiteral(" - El jugador Amarillo se ha desconectado.");
    auto ultima = [&ventana] { return ventana.lstLog()->item(ventana.lstLog()->count() - 1)->text(); };
    EXPECT_TRUE(EsperarQue([&] { return ultima().endsWith(desconectado); })) << ultima().toStdString();
    mdlInterfase::desconectarBaseDatos();
}

// Every accepted connection sends each answer at once, and is watched for a
// peer that vanishes without a word (a machine that sleeps or loses its
// network): the system probes it after a minute of silence and closes it
// when six probes ten seconds apart go unanswered, or when what was sent stays
// unacknowledged as long.
TEST(VentanaServidor, LasConexionesAceptadasSeVigilan)
{
    QTemporaryDir carpeta;
    CopiarBaseDatos(QStringLiteral("Servidor.zorv"), carpeta.path());
    mdlServidor::frmServer ventana;
    const quint16 puerto = PuertoLibre();
    ASSERT_EQ(ventana.Form_Load({QString::number(puerto)}, carpeta.path()), mdlServidor::Inicio::Escuchando);
    ClientePrueba adm, otro;
    ASSERT_TRUE(adm.Conectar(puerto));
    ASSERT_NO_FATAL_FAILURE(NuevaPartida(adm));
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    ASSERT_TRUE(otro.Conectar(puerto));
    ASSERT_TRUE(otro.Esperar(Catalogo::ConexionesActuales));
    auto opcion = [](int fd, int nivel, int nombre) {
        int valor = -1;
        socklen_t largo = sizeof valor;
        return ::getsockopt(fd, nivel, nombre, &valor, &largo) == 0 ? valor : -1;
    };
    int aceptadas = 0;
    for (QTcpSocket* s : ventana.findChildren<QTcpSocket*>()) {
        if (s->state() != QAbstractSocket::ConnectedState)
            continue;
        ++aceptadas;
        const int fd = static_cast<int>(s->socketDescriptor());
        EXPECT_EQ(opcion(fd, IPPROTO_TCP, TCP_NODELAY), 1);
        EXPECT_EQ(opcion(fd, SOL_SOCKET, SO_KEEPALIVE), 1);
        EXPECT_EQ(opcion(fd, IPPROTO_TCP, TCP_KEEPIDLE), 60);
        EXPECT_EQ(opcion(fd, IPPROTO_TCP, TCP_KEEPINTVL), 10);
        EXPECT_EQ(opcion(fd, IPPROTO_TCP, TCP_KEEPCNT), 6);
        // What is never acknowledged the server watches itself: the system's
        // limit for it would close a slow reader.
        EXPECT_EQ(opcion(fd, IPPROTO_TCP, TCP_USER_TIMEOUT), 0);
    }
    EXPECT_EQ(aceptadas, 2);
    mdlInterfase::desconectarBaseDatos();
}

// A log line's date is written in Spanish, whatever the regional settings say,
// and its time as hours, minutes and seconds, two digits each.
TEST(VentanaServidor, LaBitacoraFechaEnCastellano)
{
    const IdiomaPorDefecto ingles(QLocale(QLocale::English, QLocale::UnitedStates));
    mdlServidor::frmServer ventana;
    const QDate dia = QDate::currentDate();
    mdlServidor::GuardarLog(QStringLiteral("Prueba"));
    const QDate despues = QDate::currentDate();
    ASSERT_EQ(ventana.lstLog()->count(), 1);
    const QString linea = ventana.lstLog()->item(0)->text();
    bool delDia = false;
    for (const QDate& d : {dia, despues})
        delDia = delDia || linea.startsWith(FechaEnCastellano(d.year(), d.month(), d.day()) + u' ');
    EXPECT_TRUE(delDia) << linea.toStdString();
    EXPECT_TRUE(linea.endsWith(QStringLiteral(" - Prueba"))) << linea.toStdString();

    // Fixed moments of the local day: the morning's hours keep their leading zero.
    const struct {
        QTime hora;
        const char* texto;
    } momentos[] = {{QTime(0, 0, 0), "00:00:00"}, {QTime(7, 4, 9), "07:04:09"}, {QTime(9, 59, 59), "09:59:59"},
                    {QTime(23, 5, 30), "23:05:30"}};
    for (const auto& m : momentos) {
        const QDate fecha(2026, 3, 5);
        const qint64 momento = QDateTime(fecha, m.hora).toMSecsSinceEpoch();
        EXPECT_EQ(mdlServidor::LineaLog(momento, QStringLiteral("Prueba")),
                  FechaEnCastellano(2026, 3, 5) + u' ' + QString::fromLatin1(m.texto) + QStringLiteral(" - Prueba"));
    }
}

TEST(VentanaServidor, PuertoDeLaLineaDeOrdenes)
{
    struct Caso {
        QStringList argumentos;
        bool valido;
        quint16 puerto;
    };
    const Caso casos[] = {
        {{}, true, 5479},
        {{QStringLiteral("   ")}, true, 5479},
        {{QStringLiteral("6000")}, true, 6000},
        {{QStringLiteral(" 6000 ")}, true, 6000},
        {{QStringLiteral("60"), QStringLiteral("00")}, false, 0},  // the whole text is the port
        {{QStringLiteral("abc")}, false, 0},
        {{QStringLiteral("0")}, false, 0},
        {{QStringLiteral("65536")}, false, 0},
        {{QStringLiteral("-5")}, false, 0},
    };
    for (const Caso& c : casos) {
        quint16 puerto = 0;
        EXPECT_EQ(mdlServidor::PuertoDeArgumentos(c.argumentos, puerto), c.valido) << c.argumentos.join(u',').toStdString();
        if (c.valido) {
            EXPECT_EQ(puerto, c.puerto);
        }
    }
}

// The client organising a game starts the server with the command line it
// recorded here; run as the program's start runs it, that server's window
// does not show (offscreen has no tray: it is minimised) and the client
// connects to it and administers it. Started by hand, with the port alone, the
// window shows.
TEST(VentanaServidor, ElServidorDelClienteArrancaMinimizado)
{
    const quint16 puerto = PuertoLibre();
    SesionCliente organizador;
    organizador.Iniciar();
    organizador.sesion.cConectarAdm(QStringLiteral("127.0.0.1"), puerto, true);
    ASSERT_EQ(organizador.lanzador.iniciados.size(), 1u);
    const QStringList delCliente = organizador.lanzador.iniciados[0].argumentos;
    EXPECT_EQ(delCliente.value(0), QString::number(puerto));

    struct Caso {
        const char* como;
        QStringList lineaDeOrdenes;
        bool seMuestra;
    };
    const Caso casos[] = {
        {"started by the client", delCliente, false},
        {"started by hand", {QString::number(PuertoLibre())}, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.como);
        QTemporaryDir carpeta;
        CopiarBaseDatos(QStringLiteral("Servidor.zorv"), carpeta.path());
        mdlServidor::frmServer ventana;
        ASSERT_EQ(ventana.Arrancar(caso.lineaDeOrdenes, carpeta.path()), mdlServidor::Inicio::Escuchando);
        Procesar(50);
        EXPECT_EQ(ventana.isVisible() && !ventana.isMinimized(), caso.seMuestra);
        EXPECT_EQ(ventana.isMinimized(), !caso.seMuestra);
        if (!caso.seMuestra) {
            // The client's retries reach it: it is this game's server.
            EXPECT_TRUE(EsperarQue([&] { return organizador.sesion.blnAdministrador; }, 8000))
                << organizador.vista.llamadas.join(u'\n').toStdString();
            EXPECT_EQ(ventana.lblEstado()->text(), QStringLiteral("Configurando Servidor"));
        }
        mdlInterfase::desconectarBaseDatos();
    }
    EXPECT_EQ(delCliente, (QStringList{QString::number(puerto), mdlInterfase::kArgumentoMinimizado}));
    // A command line with our argument but no port is no port: the server does not start.
    QStringList sinPuerto{mdlInterfase::kArgumentoMinimizado};
    EXPECT_FALSE(mdlServidor::QuitarArgumentoMinimizado(sinPuerto));
}

// The log lines of a game's start, of its first turn and of a placement.
TEST_F(VentanaConPartida, BitacoraDelInicioDePartida)
{
    ClientePrueba otro;
    ASSERT_NO_FATAL_FAILURE(AbrirConBeto(otro));
    adm.Procesar(50);
    adm.Olvidar();
    QListWidget* log = ventana.lstLog();
    const int desde = log->count();
    adm.Pedir(Catalogo::IniciarPartida);
    const auto turno = adm.Esperar(Catalogo::InformarInicioTurno);
    ASSERT_TRUE(turno);
    const int activo = turno->at(0).toInt();
    const QString nombre = activo == 3 ? QStringLiteral("Rojo") : QStringLiteral("Amarillo");
    int pais = 0;
    for (const Recibido& r : adm.Recibidos())
        if (r.codigo == Catalogo::ActualizarPais && r.campos[1].toInt() == activo)
            pais = r.campos[0].toInt();
    ASSERT_NE(pais, 0);
    adm.Olvidar();
    (activo == 3 ? adm : otro).Pedir(Catalogo::AgregarTropas, pais, 2);
    ASSERT_TRUE(adm.Esperar(Catalogo::ActualizarPais));
    QStringList textos;
    for (const QString& l : Bitacora(desde))
        textos << l.mid(l.indexOf(QStringLiteral(" - ")) + 3);
    log = ventana.lstLog();
    const qsizetype inicio = textos.indexOf(QStringLiteral("Ha comenzado la partida."));
    const qsizetype primerTurno = textos.indexOf(QStringLiteral("Ha comenzado el turno del jugador ") + nombre);
    EXPECT_GE(inicio, 0) << textos.join(u'\n').toStdString();
    EXPECT_GT(primerTurno, inicio) << textos.join(u'\n').toStdString();
    const QRegularExpression agregado(QStringLiteral("^El jugador %1 ha agregado 2 tropa/s en \\S.*\\.$").arg(nombre));
    EXPECT_TRUE(agregado.match(textos.last()).hasMatch()) << textos.join(u'\n').toStdString();
    EXPECT_EQ(log->currentRow(), log->count() - 1);
}

// Beto closes while his old connection's last request waits for a probe,
// and comes back on a new connection: that one's leaving, when it comes, is
// nobody's, not his, who is back. The probe's wait runs inside this
// process, so what happens during it is done from a timer that fires there.
TEST_F(VentanaConPartida, LaSalidaDeLaConexionAnteriorNoEsDeQuienVolvio)
{
    ClientePrueba beto;
    ASSERT_NO_FATAL_FAILURE(AbrirConBeto(beto));
    adm.Pedir(Catalogo::IniciarPartida);
    ASSERT_TRUE(beto.Esperar(Catalogo::InformarInicioTurno));
    adm.ResponderAYA(false);

    ClientePrueba vuelve;
    bool volvio = false;
    QTimer sondeado;
    QObject::connect(&sondeado, &QTimer::timeout, [&] {
        if (adm.Cuenta(Catalogo::AYA) == 0)
            return;
        sondeado.stop();
        beto.CerrarSuLado();
        ASSERT_TRUE(vuelve.Conectar(puerto));
        ASSERT_TRUE(vuelve.Esperar(Catalogo::ConexionesActuales));
        vuelve.Pedir(Catalogo::ReconectarJugador, 5);
        const auto alta = vuelve.Esperar(Catalogo::ConfirmarAlta);
        ASSERT_TRUE(alta);
        ASSERT_EQ(alta->at(0), QStringLiteral("0"));
        volvio = true;
        adm.Pedir(Catalogo::IAA);
    });
    sondeado.start(kLatidoEspera);
    const int desde = ventana.lstLog()->count();
    beto.Pedir(Catalogo::ReconectarJugador, 3);

    const QString desconectado = QStringLiteral(" se ha desconectado.");
    auto nuevas = [&] { return Bitacora(desde).join(u'\n'); };
    ASSERT_TRUE(EsperarQue([&] { return nuevas().contains(desconectado); }, 20000)) << nuevas().toStdString();
    EXPECT_TRUE(volvio);
    EXPECT_FALSE(nuevas().contains(QStringLiteral("El jugador Amarillo") + desconectado)) << nuevas().toStdString();
}

// A connection held by a peer that reads nothing closes with more unread
// than the server keeps of one: the log says once that the rest is
// dropped, and the others get the start of it, whole lines in order.
TEST_F(VentanaConPartida, LaConexionQueDejaDemasiadoDejaSuPrincipio)
{
    ASSERT_NO_FATAL_FAILURE(Abrir(1));
    ASSERT_TRUE(adm.Esperar(Catalogo::ConexionesActuales));
    auto sordo = std::make_unique<Sordo>(puerto);
    // What is sent to the deaf peer fills the systems first, so that the
    // one that closes is held at once.
    auto llena = Inundador(puerto, Inundacion(800, 5));
    ASSERT_TRUE(EsperarQue([&] { return adm.Cuenta(Catalogo::MensajeChatEntrante) >= 450; }, 20000));
    const long tablas = adm.Cuenta(Catalogo::ConexionesActuales);
    adm.Olvidar();
    constexpr int kLineas = kLineasDeMas, kFuente = 7;
    Oleada oleada(puerto, {.conexiones = 1, .bytes = [](int) { return Inundacion(kLineas, kFuente); }});
    const QString descarta =
        QStringLiteral(" - Se descarta parte de lo que envió la conexión 4 (127.0.0.1) antes de cerrarse.");
    auto avisos = [&] { return Bitacora().filter(descarta).size(); };
    ASSERT_TRUE(EsperarQue([&] { return avisos() > 0; }, 20000)) << Bitacora().join(u'\n').toStdString();

    // Its arrival and its own leaving; once the deaf peer has gone, its lines.
    EXPECT_TRUE(EsperarQue([&] { return adm.Cuenta(Catalogo::ConexionesActuales) >= tablas + 2; }, 20000));
    sordo.reset();
    int siguiente = 0;
    size_t vistos = 0;
    // 64 KiB, less a read already framed and a line begun.
    auto lineas = [&] {
        const auto& recibidos = adm.Recibidos();
        for (; vistos < recibidos.size(); ++vistos) {
            const auto [fuente, numero] = NumeroDeLinea(recibidos[vistos].campos.value(1));
            if (recibidos[vistos].codigo != Catalogo::MensajeChatEntrante || fuente != kFuente)
                continue;
            EXPECT_EQ(numero, siguiente) << "out of order";
            siguiente = numero + 1;
        }
        return siguiente >= 218;
    };
    EXPECT_TRUE(EsperarQue(lineas, 20000)) << siguiente;
    ASSERT_TRUE(Responde(adm));
    lineas();
    EXPECT_LT(siguiente, kLineas);
    EXPECT_EQ(avisos(), 1);
}

// What a peer's own close cuts short is part of that close: a chat line cut
// inside its field, and bursts of chat that close while a slow reader holds
// them, each ending in a line cut short, open no error box, and the log says
// once for each that part of what it sent is dropped; connections that
// close after whole lines say nothing.
TEST_F(VentanaConPartida, LoQueCortaElCierreNoAbreNingunaCaja)
{
    ventana.show();
    ASSERT_NO_FATAL_FAILURE(Abrir(1));
    const QString descarta = QStringLiteral("Se descarta parte de lo que envió la conexión");
    auto avisos = [&] { return Bitacora().filter(descarta).size(); };
    auto salidas = [&] { return Bitacora().filter(QStringLiteral(" se ha desconectado.")).size(); };
    for (int i = 0; i < 3; ++i) {
        ClientePrueba limpio;
        ASSERT_TRUE(limpio.Conectar(puerto));
        ASSERT_TRUE(limpio.Esperar(Catalogo::ConexionesActuales));
        limpio.Pedir(Catalogo::MensajeChatSaliente, QStringLiteral("adiós"));
        limpio.Cerrar();
    }
    ClientePrueba cortado;
    ASSERT_TRUE(cortado.Conectar(puerto));
    ASSERT_TRUE(cortado.Esperar(Catalogo::ConexionesActuales));
    cortado.Escribir("#502|hol");
    cortado.Cerrar();
    ASSERT_TRUE(EsperarQue([&] { return salidas() >= 4; })) << Bitacora().join(u'\n').toStdString();
    EXPECT_EQ(avisos(), 1) << Bitacora().join(u'\n').toStdString();

    auto lento = Lectores(puerto, {{.bytesPorSegundo = 20e3, .recepcion = 4096}}, 0);
    // Each more than the server keeps of one, its last line cut, and no more
    // than the systems take in before its close.
    Oleada rafagas(puerto, {.conexiones = 3, .juntas = 3, .bytes = [](int k) {
                                return Inundacion(kLineasDeMas, k) + "#502|cort";
                            }});
    ASSERT_TRUE(EsperarQue([&] { return salidas() >= 7; }, 60000)) << Bitacora().join(u'\n').toStdString();
    EXPECT_EQ(avisos(), 4) << Bitacora().join(u'\n').toStdString();
    EXPECT_EQ(CajaVisible(ventana), nullptr);
    EXPECT_FALSE(lento.front()->Cerrado());
}

// The log keeps its newest lines, whether they reached the list in small
// batches or piled up unshown.
TEST(VentanaServidor, LaBitacoraGuardaSusUltimasLineas)
{
    mdlServidor::frmServer ventana;
    constexpr int kMaximo = mdlServidor::frmServer::MaximoLineas;
    int n = 0;
    for (; n < kMaximo; ++n) {
        mdlServidor::GuardarLog(QStringLiteral("línea %1").arg(n + 1));
        if (n % 1000 == 0)
            ventana.lstLog();
    }
    for (const int mas : {1500, 2 * kMaximo}) {
        for (const int fin = n + mas; n < fin; ++n)
            mdlServidor::GuardarLog(QStringLiteral("línea %1").arg(n + 1));
        QListWidget* log = ventana.lstLog();
        ASSERT_EQ(log->count(), kMaximo);
        EXPECT_TRUE(log->item(0)->text().endsWith(QStringLiteral(" - línea %1").arg(n - kMaximo + 1)))
            << log->item(0)->text().toStdString();
        EXPECT_TRUE(log->item(kMaximo - 1)->text().endsWith(QStringLiteral(" - línea %1").arg(n)));
        EXPECT_EQ(log->currentRow(), kMaximo - 1);
    }
}

// A connection that stops reading is closed once the server would owe it more
// than its limit, as if it had left, and the log says why; the connection that
// reads gets every broadcast, before and after.
TEST_F(VentanaConPartida, LaConexionQueNoLeeSeCierraYLaQueLeeRecibeTodo)
{
    ASSERT_NO_FATAL_FAILURE(Abrir(1));
    ASSERT_TRUE(adm.Esperar(Catalogo::ConexionesActuales));
    adm.Olvidar();
    // It takes in a few kB and then reads no more.
    QTcpSocket mudo;
    mudo.setReadBufferSize(4096);
    mudo.connectToHost(QHostAddress::LocalHost, puerto);
    ASSERT_TRUE(mudo.waitForConnected(5000));
    ASSERT_TRUE(adm.Esperar(Catalogo::ConexionesActuales));
    adm.Olvidar();

    const QString linea = Catalogo::AlServidor(Catalogo::MensajeChatSaliente, QString(255, u'x'));
    const qint64 porLinea = Catalogo::AlCliente(Catalogo::MensajeChatEntrante, 1, QString(255, u'x')).toUtf8().size();
    long enviadas = 0, vistas = 0;
    size_t leidos = 0;
    bool cerrada = false;
    // Handles what came, or sleeps until something does.
    auto leer = [&] {
        EsperarQue([&] { return leidos < adm.Recibidos().size(); }, 20);
        for (; leidos < adm.Recibidos().size(); ++leidos) {
            vistas += adm.Recibidos()[leidos].codigo == Catalogo::MensajeChatEntrante;
            // Its leaving goes out to the others as for any close.
            cerrada = cerrada || adm.Recibidos()[leidos].codigo == Catalogo::ConexionesActuales;
        }
    };
    // Far more than the limit and what the system buffers take: 16 MB.
    const long tope = 16L * 1024 * 1024 / porLinea;
    while (!cerrada && enviadas < tope) {
        for (; enviadas - vistas < 64; ++enviadas)
            adm.Enviar(linea);
        leer();
    }
    ASSERT_TRUE(cerrada) << enviadas << " lines";
    for (int i = 0; i < 3; ++i, ++enviadas)
        adm.Enviar(linea);
    for (QDeadlineTimer limite(10000); vistas < enviadas && !limite.hasExpired();)
        leer();
    EXPECT_EQ(vistas, enviadas);

    const QStringList lineas = Bitacora();
    EXPECT_EQ(lineas.filter(QStringLiteral(" - Se cierra la conexión 2 (127.0.0.1): no lee lo que se le envía.")).size(), 1)
        << lineas.join(u'\n').toStdString();
    // What was still owed to it is dropped, and it finds itself closed.
    mudo.setReadBufferSize(0);
    qint64 recibido = 0;
    for (QDeadlineTimer limite(10000); mudo.state() != QAbstractSocket::UnconnectedState && !limite.hasExpired();) {
        mudo.waitForReadyRead(50);
        recibido += mudo.readAll().size();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(mudo.state(), QAbstractSocket::UnconnectedState);
    EXPECT_LT(recibido, (enviadas - 3) * porLinea);
}

} // namespace
