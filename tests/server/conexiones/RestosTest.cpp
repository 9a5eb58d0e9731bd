// What a connection leaves when its peer closes, against the real server:
// it is handled as if the connection were still there, and what it makes
// the server send waits for the readers, one share for all the closed ones,
// so that no reader that reads is closed for it and no honest player waits
// behind it; it holds nobody: newcomers are seated and a player whose
// connection broke is back at once; its requests that only answer it are
// not done; however many leave something, the server keeps its descriptors
// and its memory; and a close is seen as soon as the system knows it,
// however much the peer sent before, also while one of its requests waits
// for a probe.
#include "Charla.h"
#include "Crudo.h"
#include "EstadoProceso.h"
#include "Lectores.h"
#include "Oleada.h"
#include "ParEnHilo.h"
#include "Sesion.h"
#include "Sordo.h"
#include "TablasSistema.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <optional>
#include <ostream>

#include <sys/socket.h>
#include <unistd.h>

#include <map>

using namespace soporte;
using Catalogo::Codigo;

namespace {

constexpr int kMaxConexiones = 32; // connections the server holds open at once
constexpr int kEsperaSondeo = 5000; // ms a probe waits for its answer

class Restos : public SesionServidor {
protected:
    // Seated within the wait (told of the connections): the time it took, or
    // -1 when it was refused or still waits.
    qint64 SentarUnRecienLlegado(int msEspera = 20000)
    {
        QElapsedTimer reloj;
        reloj.start();
        ClientePrueba& c = Nuevo();
        if (!c.Esperar(Codigo::ConexionesActuales, msEspera))
            return -1;
        c.GuardarRecibidos(false);
        return reloj.elapsed();
    }

    // Beto's connection breaks and he comes back by reconnecting: the time
    // the answer took (-1 when none came, or it was not 0). `beto` is his
    // connection, then his new one.
    qint64 VuelveBeto(ClientePrueba*& beto)
    {
        beto->Cerrar();
        QElapsedTimer reloj;
        reloj.start();
        beto = &Nuevo();
        if (!beto->Esperar(Codigo::ConexionesActuales, 20000))
            return -1;
        beto->Pedir(Codigo::ReconectarJugador, 2);
        const auto alta = beto->Esperar(Codigo::ConfirmarAlta, 20000);
        beto->GuardarRecibidos(false);
        return alta && alta->at(0) == QStringLiteral("0") ? reloj.elapsed() : -1;
    }

    // A raw connection (`fd`, or a new one) asks for the colour of
    // `callado`, who does not answer probes, and writes `despues` while the
    // server probes him for it; the connection.
    int PideElColorDe(ClientePrueba& callado, int color, const QByteArray& despues = {}, int fd = -1)
    {
        const long sondeos = callado.Cuenta(Codigo::AYA);
        if (fd < 0)
            fd = ConectarCrudo(servidor.Puerto());
        const QByteArray pedido = Catalogo::AlServidor(Codigo::ReconectarJugador, color).toUtf8();
        ::send(fd, pedido.constData(), static_cast<size_t>(pedido.size()), MSG_NOSIGNAL);
        EXPECT_TRUE(EsperarQue([&] { return callado.Cuenta(Codigo::AYA) > sondeos; })) << "no probe";
        for (qsizetype hecho = 0; hecho < despues.size();) {
            const ssize_t n = ::send(fd, despues.constData() + hecho, static_cast<size_t>(despues.size() - hecho),
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n <= 0)
                break;
            hecho += n;
        }
        return fd;
    }

    // Whether that peer gets a connection table within the wait.
    static bool LlegaUnaTabla(ClientePrueba& c, int msEspera)
    {
        const long antes = c.Cuenta(Codigo::ConexionesActuales);
        return EsperarQue([&] { return c.Cuenta(Codigo::ConexionesActuales) > antes; }, msEspera);
    }
};

// Waves of connections that flood and close, in a game, beside readers that
// read fully, at 2 MB/s, slowly, or in bursts with long pauses, as a client
// animating an attack does; some are held first by a peer that reads
// nothing, so that much of what they sent is still unread when they close,
// far more than the server may owe any reader. While what they left is
// handed on, newcomers are seated and Beto comes back and is answered at
// once, and nobody who reads is closed. Once nothing holds it any more,
// everything they left reaches everybody, each one's lines in order: all
// of it from those that left less than the server keeps of one. (Readers
// of a few kilobytes a second are measured by bench_lectores_lentos: what
// is left waits for them for minutes.)
struct Oleaje {
    const char* nombre;
    std::vector<ParEnHilo::Modo> lectores;  // beside the players and a reader at full speed
    bool sordo;       // a peer that reads nothing holds them, until they have all closed
    int conexiones;
    int juntas;       // closing at the same moment
    bool tablas;      // each asks for the connection table again and again, rather than chat
    int unidades;     // its lines, or its requests for the table
    bool hastaFrenar; // it closes as soon as the server holds it
};

void PrintTo(const Oleaje& o, std::ostream* os)
{
    *os << o.nombre;
}

class Oleadas : public Restos, public ::testing::WithParamInterface<Oleaje> {};

TEST_P(Oleadas, LoQueDejanEsperaALosLectoresYNoDetieneANadie)
{
    const Oleaje& caso = GetParam();
    ClientePrueba& ana = PartidaEnCurso();
    ana.GuardarRecibidos(false);
    clientes[1]->GuardarRecibidos(false);
    std::vector<ParEnHilo::Modo> modos = caso.lectores;
    modos.push_back(ParEnHilo::Modo{});
    auto lectores = Lectores(servidor.Puerto(), modos, std::numeric_limits<int>::max());
    ParEnHilo& testigo = *lectores.back();
    std::unique_ptr<Sordo> sordo;
    if (caso.sordo) {
        const long tablas = testigo.Cuenta(Codigo::ConexionesActuales);
        sordo = std::make_unique<Sordo>(servidor.Puerto());
        ASSERT_TRUE(EsperarQue([&] { return testigo.Cuenta(Codigo::ConexionesActuales) > tablas; }));
    }
    const long tablasAntes = testigo.Cuenta(Codigo::ConexionesActuales);

    Oleada oleada(servidor.Puerto(), {.conexiones = caso.conexiones,
                                      .juntas = caso.juntas,
                                      .bytes = [&](int k) {
                                          return caso.tablas ? QByteArray("#108||").repeated(caso.unidades).toStdString()
                                                             : Inundacion(caso.unidades, k % 100);
                                      },
                                      .hastaFrenar = caso.hastaFrenar});
    ASSERT_TRUE(EsperarQue([&] { return oleada.Cerradas() >= caso.conexiones; }, 120000)) << oleada.Cerradas();

    // Nobody waits for what they left.
    for (int i = 0; i < 3; ++i) {
        const qint64 sentado = SentarUnRecienLlegado();
        EXPECT_GE(sentado, 0) << "newcomer " << i << " refused";
        EXPECT_LT(sentado, 2000) << "newcomer " << i;
    }
    ClientePrueba* beto = clientes[1].get();
    const qint64 vuelta = VuelveBeto(beto);
    EXPECT_GE(vuelta, 0) << "the reconnection was not answered";
    EXPECT_LT(vuelta, 2000);
    beto->GuardarRecibidos(true);
    const qint64 peor = PeorIdaYVuelta(*beto);
    EXPECT_GE(peor, 0) << "a line never came back";
    EXPECT_LT(peor, 2000);
    auto nadieCerrado = [&] {
        for (const auto& l : lectores)
            EXPECT_FALSE(l->Cerrado()) << "a reader was closed after " << l->Recibidas() << " lines";
        EXPECT_TRUE(ana.Conectado());
        EXPECT_TRUE(beto->Conectado());
    };
    nadieCerrado();
    EXPECT_LT(DescriptoresAbiertos(servidor.Pid()), 64);

    sordo.reset();
    // Everything they left, or of those that left more than the server
    // keeps, the start of it: at least its first 218 lines (64 KiB, less a
    // read already framed and a line begun).
    ASSERT_TRUE(EsperarQue([&] { return oleada.Terminado(); }, 120000));
    const bool cortadas = oleada.EscritosLimpios() < oleada.Escritos();
    const long minimo = caso.tablas ? oleada.Escritos() / 6
                        : cortadas  ? 218L * caso.conexiones
                                    : oleada.Escritos() / (kLargoLinea + 6);
    for (const auto& l : lectores) {
        const auto recibidas = [&] {
            return caso.tablas ? l->Cuenta(Codigo::ConexionesActuales) - tablasAntes : l->Recibidas();
        };
        EXPECT_TRUE(EsperarQue([&] { return recibidas() >= minimo || l->Terminado(); }, 120000))
            << recibidas() << " of " << minimo;
        EXPECT_FALSE(l->Terminado() && !l->Cerrado()) << "a source's lines out of order";
    }
    nadieCerrado();
}

const ParEnHilo::Modo kDosMegas{.bytesPorSegundo = 2e6};
const ParEnHilo::Modo kAnimando{.bytesPorSegundo = 1e6, .entrePausas = 1.0, .pausa = 2.0};
const ParEnHilo::Modo kUnoDeCada4{.entrePausas = 1.0, .pausa = 3.0};
const ParEnHilo::Modo kUnoDeCada9{.entrePausas = 1.0, .pausa = 8.0};
const ParEnHilo::Modo kCincuentaKB{.bytesPorSegundo = 50e3, .recepcion = 4096};

INSTANTIATE_TEST_SUITE_P(
    Restos, Oleadas,
    ::testing::Values(
        // The table full: Ana, Beto, the readers, the deaf peer and them.
        Oleaje{"FrenadasPorUnSordoCierranJuntas", {kDosMegas, kAnimando, kUnoDeCada4, kUnoDeCada9}, true, 24, 24, false,
               kLineasDeMas, true},
        Oleaje{"FrenadasPorUnSordoCierranJuntasYUnoLeeA50KB", {kCincuentaKB}, true, 24, 24, false, kLineasDeMas, true},
        Oleaje{"DoceDe128KBCierranJuntasMientrasUnoAnima", {kAnimando}, false, 12, 12, false, 512, false},
        // Each asks for the table to everybody 1700 times: 56 kB for each reader.
        Oleaje{"VeintiseisDeTablasCierranJuntasYUnoLeeA50KB", {kCincuentaKB}, false, 26, 26, true, 1700, false},
        Oleaje{"VeinticincoCierranJuntas", {}, false, 25, 25, false, kLineasQueDeja, false},
        Oleaje{"TreintaYSeisUnaTrasOtra", {}, false, 36, 1, false, 195, false}),
    [](const ::testing::TestParamInfo<Oleaje>& i) { return std::string(i.param.nombre); });

// A connection whose request waits for a probe when its peer closes: from
// its close on it reads nothing and holds nobody, not even while the probe
// it asked for still waits. What it was owed holds nobody back: a peer that
// reads nothing, which held Ana, closes, and her next line comes back at once.
TEST_F(Restos, QuienNoLeeYSeVaDuranteSuSondeoNoRetieneANadie)
{
    ClientePrueba& ana = EnLaSala();
    ClientePrueba& beto = *clientes[1];
    beto.ResponderAYA(false);
    ana.GuardarRecibidos(false);
    const int sordo = ConectarCrudo(servidor.Puerto(), 4096);
    ASSERT_TRUE(LlegaUnaTabla(ana, 5000));
    // Far more than the deaf peer's system takes in: Ana waits for it.
    constexpr int kLineas = 1500;
    ana.Escribir(QByteArray::fromStdString(Inundacion(kLineas)));
    ASSERT_TRUE(EsperarQue([&] { return ana.Cuenta(Codigo::MensajeChatEntrante) >= 200; }, 30000));
    ana.Procesar(500);
    ASSERT_LT(ana.Cuenta(Codigo::MensajeChatEntrante), kLineas) << "nothing held Ana";

    PideElColorDe(beto, 2, {}, sordo);
    ::shutdown(sordo, SHUT_WR);
    ana.GuardarRecibidos(true);
    const qint64 peor = PeorIdaYVuelta(ana, {}, 1);
    EXPECT_GE(peor, 0);
    EXPECT_LT(peor, 2000) << "Ana waited for the probe of a peer that had gone";
    EXPECT_EQ(ana.Cuenta(Codigo::MensajeChatEntrante), kLineas + 1);
    ::close(sordo);
}

// Its close is told once, though the peer sent much that the server has not
// read: the server does not turn on it while the probe waits.
TEST_F(Restos, UnaCerradaQueEsperaSuSondeoNoHaceGirarAlServidor)
{
    ClientePrueba& ana = EnLaSala();
    ClientePrueba& beto = *clientes[1];
    beto.ResponderAYA(false);
    const int x = PideElColorDe(beto, 2, QByteArray::fromStdString(Inundacion(kLineasDeMas)));
    const double antes = SegundosDeProcesador(servidor.Pid());
    ::shutdown(x, SHUT_WR);
    // Its leaving, once the probe has run out.
    ASSERT_TRUE(LlegaUnaTabla(ana, 2 * kEsperaSondeo));
    EXPECT_LT(SegundosDeProcesador(servidor.Pid()) - antes, 1.0);
    ::close(x);
}

// The administrator's role goes to the first connection still there, not to
// one that has gone while its probe waits.
TEST_F(Restos, ElPapelDeAdministradorNoVaAUnaCerrada)
{
    ClientePrueba& ana = Administrador();
    ASSERT_EQ(Alta(ana, 1, QStringLiteral("Ana")), 0);
    const int x = ConectarCrudo(servidor.Puerto());
    ASSERT_TRUE(LlegaUnaTabla(ana, 5000));
    ClientePrueba& ceci = Jugador(3, QStringLiteral("Ceci"));
    ceci.ResponderAYA(false);
    PideElColorDe(ceci, 3, {}, x);
    ::shutdown(x, SHUT_WR);
    ASSERT_TRUE(Responde(ana));
    ana.Cerrar();
    EXPECT_TRUE(ceci.Esperar(Codigo::ConfirmarAdm, 2000)) << "the role went to the closed connection first";
    ::close(x);
}

// One that asked for a silent player's colour and has gone takes nothing
// when the probe runs out, although it sent so much after its request that
// its socket could not have seen the close yet: the silent player keeps his
// connection and his colour.
TEST_F(Restos, QuienPidioUnColorYSeFueNoSeLoQuitaAlCallado)
{
    ClientePrueba& ana = EnLaSala();
    ClientePrueba& beto = *clientes[1];
    beto.ResponderAYA(false);
    const int x = PideElColorDe(beto, 2, QByteArray::fromStdString(Inundacion(kLineasDeMas)));
    ::shutdown(x, SHUT_WR);
    ana.Olvidar();
    // Its leaving, once the probe has run out.
    const auto tabla = ana.Esperar(Codigo::ConexionesActuales, 2 * kEsperaSondeo);
    ASSERT_TRUE(tabla);
    EXPECT_EQ(tabla->at(1), QStringLiteral("Beto"));
    EXPECT_EQ(tabla->at(7), QStringLiteral("1")) << "Beto's colour is no longer held";
    EXPECT_TRUE(Responde(beto)) << "Beto was closed";
    ::close(x);
}

// Connections held by a slow reader, each with more unread than the server
// reads of a connection at a time, close at the same moment: the server sees
// every close at once and lets go of their descriptors.
TEST_F(Restos, LasQueCierranJuntasSeSueltanEnSeguida)
{
    PartidaEnCurso();
    auto lentos = Lectores(servidor.Puerto(), {{.bytesPorSegundo = 5e3, .recepcion = 4096}}, 0);
    const int propios = DescriptoresAbiertos(servidor.Pid());
    Oleada oleada(servidor.Puerto(), {.conexiones = 6,
                                      .juntas = 6,
                                      .bytes = [](int k) { return Inundacion(kLineasDeMas, k); },
                                      .hastaFrenar = true});
    ASSERT_TRUE(EsperarQue([&] { return oleada.Cerradas() >= 6; }, 60000));
    EXPECT_TRUE(EsperarQue([&] { return DescriptoresAbiertos(servidor.Pid()) <= propios; }, 2000))
        << DescriptoresAbiertos(servidor.Pid()) - propios << " still held";
}

// A newcomer that finds the table full of connections whose peers have
// closed is seated, even when the server has not come to their closes yet:
// its system knows of them. (The server is stopped while they come and go
// and he comes, so that it takes them all in one go when it goes on.)
TEST_F(Restos, UnRecienLlegadoNoCuentaLasQueYaCerraron)
{
    PartidaEnCurso();
    ASSERT_TRUE(servidor.Detener());
    constexpr int kLlenas = kMaxConexiones - 2;
    std::vector<int> llenas;
    for (int i = 0; i < kLlenas; ++i) {
        llenas.push_back(ConectarCrudo(servidor.Puerto()));
        ::shutdown(llenas.back(), SHUT_WR);
    }
    // Its system has seen every close: each of those sockets waits for the server to close it.
    auto cerradas = [&] {
        const auto sockets = SocketsEnPuerto(servidor.Puerto());
        return std::count_if(sockets.begin(), sockets.end(), [](const SocketDelSistema& s) { return s.estado == "08"; });
    };
    ASSERT_TRUE(EsperarQue([&] { return cerradas() >= kLlenas; }));
    ClientePrueba& nuevo = Nuevo();
    servidor.Seguir();
    EXPECT_TRUE(nuevo.Esperar(Codigo::ConexionesActuales)) << "refused";
    for (const int fd : llenas)
        ::close(fd);
}

// Three players chat beside an observer who reads 5 kB a second while
// connections that leave many lines close together: every line of theirs is
// answered within five seconds, for what the closed ones left waits at the
// observer behind one share, not in front of the players' lines.
TEST_F(Restos, UnLectorLentoNoDetieneLaPartida)
{
    ClientePrueba& ana = PartidaEnCurso();
    ClientePrueba& ceci = Nuevo();
    ASSERT_TRUE(ceci.Esperar(Codigo::ConexionesActuales));
    auto observador = Lectores(servidor.Puerto(), {{.bytesPorSegundo = 5e3, .recepcion = 4096}}, 0);
    const std::vector<ClientePrueba*> jugadores{&ana, clientes[1].get(), &ceci};
    Oleada oleada(servidor.Puerto(), {.conexiones = 17, .juntas = 17, .bytes = [](int k) { return Inundacion(195, k); }});
    ASSERT_TRUE(EsperarQue([&] { return oleada.Cerradas() >= 17; }, 60000));

    // A line each every quarter of a second, a hundred each (a kilobyte a
    // second each, far less than the observer takes); each player sees his
    // own come back.
    constexpr int kLineas = 100;
    QElapsedTimer reloj;
    reloj.start();
    std::vector<std::vector<qint64>> enviadas(jugadores.size());
    std::vector<int> vueltas(jugadores.size(), 0);
    std::vector<size_t> vistos(jugadores.size(), 0);
    qint64 peor = 0;
    for (ClientePrueba* j : jugadores)
        j->Olvidar();
    QTimer charla;
    QObject::connect(&charla, &QTimer::timeout, [&] {
        for (size_t j = 0; j < jugadores.size(); ++j) {
            jugadores[j]->Pedir(Codigo::MensajeChatSaliente,
                                QStringLiteral("%1-%2-").arg(j).arg(enviadas[j].size()).leftJustified(kLargoLinea, u'x'));
            enviadas[j].push_back(reloj.elapsed());
        }
        if (enviadas.front().size() == kLineas)
            charla.stop();
    });
    charla.start(250);
    auto todasDeVuelta = [&] {
        for (size_t j = 0; j < jugadores.size(); ++j) {
            const auto& r = jugadores[j]->Recibidos();
            for (; vistos[j] < r.size(); ++vistos[j]) {
                const QStringList partes = r[vistos[j]].campos.value(1).split(u'-');
                if (r[vistos[j]].codigo != Codigo::MensajeChatEntrante || partes.value(0) != QString::number(j))
                    continue;
                peor = std::max(peor, reloj.elapsed() - enviadas[j].at(partes.value(1).toInt()));
                ++vueltas[j];
            }
            // One sent long ago and not back yet.
            if (static_cast<size_t>(vueltas[j]) < enviadas[j].size())
                peor = std::max(peor, reloj.elapsed() - enviadas[j][static_cast<size_t>(vueltas[j])]);
        }
        return std::all_of(vueltas.begin(), vueltas.end(), [](int v) { return v == kLineas; }) || peor > 5000;
    };
    EXPECT_TRUE(EsperarQue(todasDeVuelta, 120000));
    EXPECT_LT(peor, 5000) << "lines answered " << vueltas[0] << ", " << vueltas[1] << ", " << vueltas[2];
    EXPECT_FALSE(observador.front()->Cerrado());
}

// Rounds of connections that fill the table and close together: some ask
// for the whole game again and again (answers only they would have read,
// which are not done once they have gone), others flood the chat behind a
// slow reader and leave what it cannot take yet. Every round, a newcomer is
// seated and Beto, whose connection broke, is back within two seconds;
// however many closed ones wait with what they left, the server keeps its
// descriptors and its memory.
struct Ronda {
    const char* nombre;
    bool lento;  // a reader of 5 kB/s
    std::function<std::string(int k)> bytes;
    bool hastaFrenar;
    int rondas;
};

void PrintTo(const Ronda& r, std::ostream* os)
{
    *os << r.nombre;
}

class Rondas : public Restos, public ::testing::WithParamInterface<Ronda> {};

TEST_P(Rondas, LasCerradasNoOcupanLugarNiMemoria)
{
    const Ronda& caso = GetParam();
    ClientePrueba& ana = PartidaEnCurso();
    ana.GuardarRecibidos(false);
    ClientePrueba* beto = clientes[1].get();
    beto->GuardarRecibidos(false);
    std::vector<std::unique_ptr<ParEnHilo>> lento;
    if (caso.lento)
        lento = Lectores(servidor.Puerto(), {{.bytesPorSegundo = 5e3, .recepcion = 4096}}, 0);
    const qint64 pid = servidor.Pid();
    const double megas = MegasDeEstado(pid, "VmRSS");
    const double procesador = SegundosDeProcesador(pid);
    ReiniciarPico(pid);
    const int conexiones = kMaxConexiones - 2 - static_cast<int>(lento.size());
    for (int ronda = 0; ronda < caso.rondas; ++ronda) {
        SCOPED_TRACE(ronda);
        Oleada oleada(servidor.Puerto(),
                      {.conexiones = conexiones, .juntas = conexiones, .bytes = caso.bytes, .hastaFrenar = caso.hastaFrenar});
        ASSERT_TRUE(EsperarQue([&] { return oleada.Cerradas() >= conexiones; }, 60000));
        const qint64 sentado = SentarUnRecienLlegado();
        EXPECT_GE(sentado, 0) << "refused";
        EXPECT_LT(sentado, 2000);
        clientes.back()->Cerrar();
        const qint64 vuelta = VuelveBeto(beto);
        EXPECT_GE(vuelta, 0) << "the reconnection was not answered";
        EXPECT_LT(vuelta, 2000);
    }
    EXPECT_LE(MegasDeEstado(pid, "VmHWM") - megas, 24.0);
    // What only they would have read is not done: no work for nobody.
    EXPECT_LT(SegundosDeProcesador(pid) - procesador, 10.0);
    EXPECT_LT(DescriptoresAbiertos(pid), 64);
    for (const auto& l : lento)
        EXPECT_FALSE(l->Cerrado());
}

INSTANTIATE_TEST_SUITE_P(
    Restos, Rondas,
    ::testing::Values(Ronda{"Resincronizaciones", false, [](int) { return QByteArray("#308||").repeated(1700).toStdString(); },
                            false, 4},
                      // Hundreds waiting with what they left, were all of it kept.
                      Ronda{"CharlaDetrasDeUnLento", true, [](int k) { return Inundacion(kLineasDeMas, k); }, true, 20}),
    [](const ::testing::TestParamInfo<Ronda>& i) { return std::string(i.param.nombre); });

} // namespace
