// What one connection's requests make the server send is paced by the
// reading of those it goes to, against the real server: slow readers get
// floods larger than what the server may owe them, from one sender or many,
// every line of it, and stay connected; a peer that reads nothing is closed
// and holds nobody for long; a flood of requests does not pile up in the
// server's memory; a message held for its short wait is never handed on cut
// while its connection waits for the others; an honest player's requests
// never wait for what others sent.
#include "Charla.h"
#include "Crudo.h"
#include "EstadoProceso.h"
#include "Lectores.h"
#include "ParEnHilo.h"
#include "Sesion.h"
#include "Sordo.h"

#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <functional>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace soporte;
using Catalogo::Codigo;

namespace {

using Ritmo = SesionServidor;

constexpr int kLimiteServidor = 1024 * 1024; // what the server may owe one connection
constexpr int kLargoTabla = 33; // bytes of a connection table in the lobby of Ana and Beto
constexpr int kCuotaServidor = kLimiteServidor / 64; // what one sender's requests may leave owed to one of them
const QString kInforme = QStringLiteral("Error en sistema #");

TEST_F(Ritmo, UnLectorLentoRecibeTodaUnaInundacionMayorQueLoQueSeLePuedeDeber)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    adm.GuardarRecibidos(false);
    const int lineas = 3 * kLimiteServidor / kLargoLinea;
    auto lectores = Lectores(servidor.Puerto(), {{.bytesPorSegundo = 2e6}}, lineas);
    ParEnHilo& lector = *lectores.front();
    auto inundador = Inundador(servidor.Puerto(), Inundacion(lineas));
    ASSERT_TRUE(EsperarQue([&] { return lector.Terminado(); }, 120000)) << lector.Recibidas();
    EXPECT_FALSE(lector.Cerrado()) << "closed after " << lector.Recibidas() << " lines";
    EXPECT_TRUE(lector.Completo()) << lector.Recibidas();
    EXPECT_TRUE(EsperarQue([&] { return adm.Cuenta(Codigo::MensajeChatEntrante) >= lineas; }, 30000));
    EXPECT_FALSE(inundador->Cerrado());
}

// Many flooding connections in a game (anybody may open them without
// registering): what they leave owed together to one reader stays below the
// limit, so readers that take what they are sent, at a person's pace, with
// pauses as the client's animations make, or slowly for longer than the wait
// for a silent peer, are never closed and get every line of every flood. The
// slow one, on a link with little room to receive, stays owed more than a
// share all along: whenever its system takes some, it has its ten seconds
// again.
TEST_F(Ritmo, MuchosInundadoresNoCierranANadieQueLea)
{
    struct Caso {
        const char* nombre;
        int inundadores;
        int lineas;  // each
        std::vector<ParEnHilo::Modo> lectores;
    };
    const ParEnHilo::Modo persona{.bytesPorSegundo = 1e6};
    const ParEnHilo::Modo animaciones{.bytesPorSegundo = 1e6, .entrePausas = 1.0, .pausa = 2.0};
    const Caso casos[] = {
        {"sixteen floods, readers at 1 MB/s and one pausing 2 s at a time", 16, 450, {persona, persona, animaciones}},
        {"twenty-four floods, the same readers", 24, 300, {persona, persona, animaciones}},
        {"four floods to a reader at 30 kB/s for over ten seconds", 4, 460,
         {{.bytesPorSegundo = 30e3, .recepcion = 4096}}},
    };
    ClientePrueba& adm = PartidaEnCurso();
    adm.GuardarRecibidos(false);
    clientes[1]->GuardarRecibidos(false);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const int total = caso.inundadores * caso.lineas;
        const long antes = adm.Cuenta(Codigo::MensajeChatEntrante);
        auto lectores = Lectores(servidor.Puerto(), caso.lectores, total);
        std::vector<std::unique_ptr<ParEnHilo>> inundadores;
        for (int k = 0; k < caso.inundadores; ++k)
            inundadores.push_back(Inundador(servidor.Puerto(), Inundacion(caso.lineas, k)));
        for (const auto& l : lectores) {
            ASSERT_TRUE(EsperarQue([&] { return l->Terminado(); }, 180000)) << l->Recibidas();
            EXPECT_FALSE(l->Cerrado()) << "closed after " << l->Recibidas() << " lines";
            EXPECT_TRUE(l->Completo()) << l->Recibidas();
        }
        EXPECT_TRUE(EsperarQue([&] { return adm.Cuenta(Codigo::MensajeChatEntrante) >= antes + total; }, 30000));
        for (const auto& i : inundadores)
            EXPECT_FALSE(i->Cerrado());
    }
    EXPECT_TRUE(adm.Conectado());
    EXPECT_TRUE(clientes[1]->Conectado());
}

// A peer that reads nothing holds back only the senders whose lines it is
// owed, never another player's request, and is closed once it has taken
// nothing for a while, however much is sent to it meanwhile; then the others
// get what it held back.
TEST_F(Ritmo, QuienNoLeeNadaSeCierraYLosDemasRecibenLoSuyo)
{
    ClientePrueba& adm = PartidaEnCurso();
    adm.GuardarRecibidos(false);
    long tablas = adm.Cuenta(Codigo::ConexionesActuales);
    Sordo sordo(servidor.Puerto());
    ASSERT_TRUE(EsperarQue([&] { return adm.Cuenta(Codigo::ConexionesActuales) > tablas; }));

    // Several senders, none of them past its share, leave it owed more than
    // a share in all; their lines go on reaching the others: no table but
    // those of their arrivals comes, none telling of the deaf peer's leaving.
    constexpr int kEmisores = 20, kLineasEmisor = kCuotaServidor / (kLargoLinea + 16);
    tablas = adm.Cuenta(Codigo::ConexionesActuales);
    std::vector<std::unique_ptr<ParEnHilo>> emisores;
    for (int k = 0; k < kEmisores; ++k)
        emisores.push_back(Inundador(servidor.Puerto(), Inundacion(kLineasEmisor, k)));
    long lineas = kEmisores * kLineasEmisor;
    ASSERT_TRUE(EsperarQue([&] { return adm.Cuenta(Codigo::MensajeChatEntrante) >= lineas; }, 30000))
        << adm.Cuenta(Codigo::MensajeChatEntrante);
    EXPECT_EQ(adm.Cuenta(Codigo::ConexionesActuales), tablas + kEmisores) << "the lines waited for the deaf peer's close";
    // Another player's request is answered at once too.
    tablas = adm.Cuenta(Codigo::ConexionesActuales);
    adm.GuardarRecibidos(true);
    adm.Pedir(Codigo::PedirPartidasGuardadas);
    ASSERT_TRUE(adm.Esperar(Codigo::PartidasGuardadas, 30000));
    EXPECT_EQ(adm.Cuenta(Codigo::ConexionesActuales), tablas) << "the request waited for the deaf peer's close";
    adm.GuardarRecibidos(false);

    // A flood it holds back reaches the others once it is closed, while
    // arrivals and leavings keep being sent to it.
    const int kLineasInundacion = 2 * kLimiteServidor / kLargoLinea;
    auto inundador = Inundador(servidor.Puerto(), Inundacion(kLineasInundacion, kEmisores));
    lineas += kLineasInundacion;
    QDeadlineTimer limite(120000);
    while (adm.Cuenta(Codigo::MensajeChatEntrante) < lineas && !limite.hasExpired()) {
        ClientePrueba va;
        ASSERT_TRUE(va.Conectar(servidor.Puerto()));
        va.Esperar(Codigo::ConexionesActuales);
        va.Cerrar();
        Procesar(100);
    }
    EXPECT_GE(adm.Cuenta(Codigo::MensajeChatEntrante), lineas);
    EXPECT_FALSE(inundador->Cerrado());
    EXPECT_TRUE(sordo.CerradoAlVaciarse()) << "still open";
}

// A peer whose own requests leave it owed more than its share is held, not
// closed, while it reads its answers slowly.
TEST_F(Ritmo, QuienPideMasDeLoQueLeeEsperaSinCerrarse)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    adm.GuardarRecibidos(false);
    constexpr int kPedidos = 80000;
    ParEnHilo pide(servidor.Puerto(), {.bytesPorSegundo = 600e3, .enviar = QByteArray("#108||").repeated(kPedidos).toStdString()});
    ASSERT_TRUE(EsperarQue([&] { return pide.Cuenta(Codigo::ConexionesActuales) >= kPedidos || pide.Cerrado(); }, 120000))
        << pide.Cuenta(Codigo::ConexionesActuales);
    EXPECT_FALSE(pide.Cerrado()) << "closed after " << pide.Cuenta(Codigo::ConexionesActuales) << " answers";
}

// A flood of requests, read as fast as they are answered or never answered,
// stays in the sender's own buffers until the server takes it: the server's
// memory does not grow with it.
TEST_F(Ritmo, UnaInundacionDePedidosNoLlenaLaMemoriaDelServidor)
{
    struct Caso {
        const char* nombre;
        QByteArray pedidos;
        long respuestas;  // 105s by the end
    };
    const Caso casos[] = {
        {"answered to everybody", QByteArray("#108||").repeated(500000), 500000},
        {"never answered, 30 MB", QByteArray("#203||").repeated(5000000) + "#108||", 1},
    };
    ClientePrueba& adm = Nuevo();
    ASSERT_TRUE(adm.Esperar(Codigo::ConfirmarAdm));
    adm.GuardarRecibidos(false);
    const qint64 pid = servidor.Pid();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const long antes = adm.Cuenta(Codigo::ConexionesActuales);
        const double megas = MegasDeEstado(pid, "VmRSS");
        ReiniciarPico(pid);
        adm.Socket().write(caso.pedidos);
        ASSERT_TRUE(EsperarQue([&] { return adm.Cuenta(Codigo::ConexionesActuales) >= antes + caso.respuestas; }, 120000))
            << adm.Cuenta(Codigo::ConexionesActuales) - antes;
        EXPECT_LE(MegasDeEstado(pid, "VmHWM") - megas, 24.0);
    }
}

// A message that could be whole waits for its rest for the short wait; when
// its connection is held meanwhile (a reader that pauses is owed too much
// on its requests), the wait does not run out while its rest, sent soon
// after, stays unread: every message arrives whole and nothing is reported.
TEST_F(Ritmo, UnMensajeRetenidoNoSeEntregaCortadoMientrasSuConexionEspera)
{
    ClientePrueba& adm = Administrador();
    ASSERT_EQ(Alta(adm, 1, QStringLiteral("Ana")), 0);
    adm.GuardarRecibidos(false);
    auto lectores = Lectores(servidor.Puerto(), {{.entrePausas = 0.5, .pausa = 3.0}}, 0);
    // A chat line and the first half of a change of options, and a
    // millisecond later the other half, again and again.
    constexpr int kVeces = 3000;
    const QByteArray linea = Catalogo::AlServidor(Codigo::MensajeChatSaliente, QString(255, u'x')).toUtf8();
    int hechas = 0;
    QTimer escritor;
    QObject::connect(&escritor, &QTimer::timeout, [&] {
        adm.Escribir(hechas % 2 == 0 ? linea + "#303|1|5|" : QByteArray("2|25|"));
        adm.Socket().flush();
        if (++hechas == 2 * kVeces)
            escritor.stop();
    });
    escritor.start(1);
    ASSERT_TRUE(EsperarQue([&] { return adm.Cuenta(Codigo::EnviarOpciones) >= kVeces; }, 120000))
        << adm.Cuenta(Codigo::EnviarOpciones);
    EXPECT_FALSE(servidor.Errores().contains(kInforme)) << servidor.Errores().toStdString();
    EXPECT_FALSE(lectores.front()->Cerrado());
}

// A peer that opens connections and closes each as soon as the server has
// answered it (told everybody of its arrival, or refused it), in a thread of
// its own: every arrival and every leaving is told to everybody, on
// nobody's request.
class Rotador {
public:
    // Several at once, so that the server always has one to answer, even
    // on a machine that hands it the processor seldom.
    explicit Rotador(quint16 puerto, int hilos = 4)
    {
        for (int i = 0; i < hilos; ++i)
            hilos_.emplace_back([this, puerto] {
                while (!fin_) {
                    const int fd = ConectarCrudo(puerto);
                    pollfd p{fd, POLLIN, 0};
                    ::poll(&p, 1, 1000);
                    ::close(fd);
                }
            });
    }
    ~Rotador()
    {
        fin_ = true;
        for (std::thread& h : hilos_)
            h.join();
    }

private:
    std::atomic<bool> fin_{false};
    std::vector<std::thread> hilos_;
};

// What others send, and what is sent on nobody's request, never holds an
// honest player's requests: however slowly one reader reads, his chat
// lines are taken at once.
struct Ataque {
    const char* nombre;
    bool enPartida;
    std::optional<ParEnHilo::Modo> lector;  // the one reader that may be slow
    int inundadores;                         // peers that flood the chat, each with...
    int lineas;                              // ...that many lines
    bool rotar;                              // a peer opens and closes connections meanwhile
    // Messages owed to the reader (or, with none, sent to everybody) before
    // the honest player's lines are timed.
    Codigo codigo;
    long pendientes;
};

void PrintTo(const Ataque& a, std::ostream* os)
{
    *os << a.nombre;
}

class Equidad : public SesionServidor, public ::testing::WithParamInterface<Ataque> {};

TEST_P(Equidad, LasRespuestasDeUnJugadorHonestoNoEsperanALasDeOtros)
{
    const Ataque& a = GetParam();
    ClientePrueba& ana = a.enPartida ? PartidaEnCurso() : EnLaSala();
    ana.GuardarRecibidos(false);
    std::vector<std::unique_ptr<ParEnHilo>> lector;
    if (a.lector)
        lector = Lectores(servidor.Puerto(), {*a.lector}, 0);
    std::vector<std::unique_ptr<ParEnHilo>> inundadores;
    for (int k = 0; k < a.inundadores; ++k)
        inundadores.push_back(Inundador(servidor.Puerto(), Inundacion(a.lineas, k)));
    std::unique_ptr<Rotador> rotador = a.rotar ? std::make_unique<Rotador>(servidor.Puerto()) : nullptr;
    const long antes = ana.Cuenta(a.codigo);
    ASSERT_TRUE(EsperarQue(
        [&] {
            return ana.Cuenta(a.codigo) - (lector.empty() ? antes : lector.front()->Cuenta(a.codigo)) >= a.pendientes;
        },
        180000))
        << ana.Cuenta(a.codigo);

    // The honest player: Beto, in a game back on a new connection after all of them.
    ClientePrueba* beto = clientes[1].get();
    if (a.enPartida) {
        beto->Cerrar();
        beto = &Nuevo();
        ASSERT_TRUE(beto->Esperar(Codigo::ConexionesActuales, 30000));
        beto->Pedir(Codigo::ReconectarJugador, 2);
        const auto alta = beto->Esperar(Codigo::ConfirmarAlta, 30000);
        ASSERT_TRUE(alta) << "the reconnection waited";
        EXPECT_EQ(alta->at(0), QStringLiteral("0"));
    }
    // Between his lines the arrivals and leavings go on, far more than a
    // share of them after each: were they his, the next would wait.
    auto tablasDeNadie = [&] {
        const long tablas = ana.Cuenta(Codigo::ConexionesActuales);
        EXPECT_TRUE(EsperarQue([&] { return ana.Cuenta(Codigo::ConexionesActuales) >= tablas + 2 * kCuotaServidor / kLargoTabla; },
                               60000));
    };
    // Three lines: two waits, each past what the second would wait for.
    const qint64 peor = a.rotar ? PeorIdaYVuelta(*beto, tablasDeNadie, 3) : PeorIdaYVuelta(*beto);
    EXPECT_GE(peor, 0) << "a line never came back";
    EXPECT_LT(peor, 2000);
}

const ParEnHilo::Modo kLento{.bytesPorSegundo = 5e3, .recepcion = 4096};
// 4 KiB every four seconds, with little room to receive: never silent long
// enough to be closed, and slower than the connections opened and closed
// even on a machine that hands the server the processor seldom.
const ParEnHilo::Modo kATirones{.bytesPorSegundo = 1e3, .entrePausas = 0.5, .pausa = 3.5, .recepcion = 4096};
// Past half of what the server may owe the reader: connection tables.
constexpr long kTablasDeMasDeMedioMega = 700000 / kLargoTabla;

INSTANTIATE_TEST_SUITE_P(
    Ritmo, Equidad,
    ::testing::Values(
        Ataque{"CatorceInundanYUnoLeeDespacio", true, kLento, 14, 300, false, Codigo::MensajeChatEntrante, 1000},
        Ataque{"CatorceInundanYUnoLee", true, ParEnHilo::Modo{}, 14, 300, false, Codigo::MensajeChatEntrante, 0},
        Ataque{"RotanConexionesYUnoLeeATirones", false, kATirones, 0, 0, true, Codigo::ConexionesActuales,
               kTablasDeMasDeMedioMega},
        Ataque{"UnoLeeATirones", false, kATirones, 0, 0, false, Codigo::ConexionesActuales, 0},
        Ataque{"RotanConexiones", false, std::nullopt, 0, 0, true, Codigo::ConexionesActuales,
               kTablasDeMasDeMedioMega},
        Ataque{"UnaRafagaYUnoLeeDespacio", false, kLento, 1, 2000, false, Codigo::MensajeChatEntrante, 400},
        Ataque{"UnaRafagaYUnoLee", false, ParEnHilo::Modo{}, 1, 2000, false, Codigo::MensajeChatEntrante, 0}),
    [](const ::testing::TestParamInfo<Ataque>& i) { return std::string(i.param.nombre); });

} // namespace
