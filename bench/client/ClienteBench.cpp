// The client as a player meets it: its start-up until the connection wizard
// shows, a repaint of the whole board, a full resynchronisation replay
// handled by the session and drawn by the windows, and floods from a hostile
// server. Run it with QT_SCALE_FACTOR=2 for the board at device pixel ratio 2.
#include "BaseDatos.h"
#include "Cliente.h"
#include "Mensajes.h"
#include "frmComienzo.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The client's folder with the pristine map database, made on first use.
const QString& Carpeta()
{
    static QTemporaryDir carpeta;
    static const bool copiada = QFile::copy(QDir(QStringLiteral(ZN_DATOS_BENCH)).filePath(QStringLiteral("Cliente.zorv")),
                                            QDir(carpeta.path()).filePath(QStringLiteral("Cliente.zorv")));
    static const QString ruta = copiada ? carpeta.path() : QString();
    return ruta;
}

struct Entorno {
    cliente::RelojSistema reloj;
    cliente::LanzadorSistema lanzador;
};

// Everything a running game sends to a client that asks for it again.
QString Repeticion()
{
    QString t = QStringLiteral("#105|@Ana|Bea|Carla|Dani|Eva|Fede|1|1|1|1|1|1|2|");
    for (int p = 1; p <= 50; ++p)
        t += QStringLiteral("#301|%1|%2|%3|0|").arg(p).arg((p - 1) % 6 + 1).arg(1 + p % 9);
    t += QStringLiteral("#302|Conquistar América del Sur y Oceanía|3|0|0|N|6|0|0|N|#402|1|2|3|4|5|6|#409|1|");
    for (int c = 1; c <= 6; ++c)
        t += QStringLiteral("#406|%1|%2|0|0|3|0|0|0|").arg(c).arg(c);
    for (int c = 1; c <= 6; ++c)
        t += QStringLiteral("#416|%1|%2|").arg(c).arg(c % 4);
    t += QStringLiteral("#417|3|1|N|#417|9|2|S|#417|15|4|N|");
    t += QStringLiteral("#303|1|3|2|15|10|5|11|3|12|R|20|2|0|#405|1|160|#307|5|");
    return t;
}

void Recibir(cliente::mdlCliente& sesion, const QString& texto)
{
    mdlInterfase::SepararMensajes(
        texto, [&sesion](int codigo, const QStringList& campos) { sesion.DistribuirMensaje(codigo, campos); },
        QStringLiteral("Winsock1_DataArrival"), QStringLiteral("mdifrmPrincipal"));
}

// Starts the client; the wizard that opens after its start-up is cancelled
// from inside its wait, by a call posted after the one that opens it.
void Iniciar(Cliente& c)
{
    c.Iniciar();
    QTimer::singleShot(0, &c.Principal(), [&c] {
        for (frmComienzo* asistente : c.Principal().findChildren<frmComienzo*>())
            if (asistente->isVisible())
                asistente->cmdCancelar[0]->click();
    });
    QApplication::processEvents();
}

void BM_Arranque(benchmark::State& estado)
{
    Entorno e;
    for (auto _ : estado) {
        auto c = std::make_unique<Cliente>(e.reloj, e.lanzador, Carpeta());
        // The first pass of the event loop paints the windows and shows the wizard.
        Iniciar(*c);
        benchmark::DoNotOptimize(c->Sesion().blnMapaCargado);
        estado.PauseTiming();
        if (!c->Sesion().blnMapaCargado)
            estado.SkipWithError("the map database did not load");
        c.reset();
        QApplication::processEvents();
        estado.ResumeTiming();
    }
}
BENCHMARK(BM_Arranque)->Unit(benchmark::kMillisecond);

// A client in a game with every token showing and an origin lit.
struct EnPartida {
    EnPartida() : c(e.reloj, e.lanzador, Carpeta())
    {
        Iniciar(c);
        Recibir(c.Sesion(), QStringLiteral("#107|0|1|Ana|#404||") + Repeticion());
        c.Principal().Mapa().MostrarImgPais(4, 4);
        QApplication::processEvents();
    }
    Entorno e;
    Cliente c;
};

void BM_RepintadoTablero(benchmark::State& estado)
{
    EnPartida p;
    frmMapa& mapa = p.c.Principal().Mapa();
    estado.SetLabel("dpr " + std::to_string(mapa.devicePixelRatioF()));
    for (auto _ : estado)
        mapa.repaint();
}
BENCHMARK(BM_RepintadoTablero)->Unit(benchmark::kMicrosecond);

// The board drawn again after every token changed (its troops).
void BM_RepintadoFichasNuevas(benchmark::State& estado)
{
    EnPartida p;
    frmMapa& mapa = p.c.Principal().Mapa();
    estado.SetLabel("dpr " + std::to_string(mapa.devicePixelRatioF()));
    int n = 0;
    for (auto _ : estado) {
        ++n;
        for (int k = 1; k <= 50; ++k)
            mapa.Ficha(k, 0x0000FF, 0xFFFFFF, 0xFFFFFF, QString::number((k + n) % 30));
        mapa.repaint();
    }
}
BENCHMARK(BM_RepintadoFichasNuevas)->Unit(benchmark::kMicrosecond);

void BM_Resincronizacion(benchmark::State& estado)
{
    EnPartida p;
    const QString repeticion = Repeticion();
    for (auto _ : estado) {
        // The request empties the hand; the replay deals it again.
        for (cliente::RegistroTarjeta& t : p.c.Sesion().vecTarjetas)
            t.Pais = 0;
        Recibir(p.c.Sesion(), repeticion);
        QApplication::processEvents();
    }
    estado.SetItemsProcessed(estado.iterations());
}
BENCHMARK(BM_Resincronizacion)->Unit(benchmark::kMillisecond);

// A point inside the country, away from its token.
QPointF PuntoDe(frmMapa& mapa, int pais)
{
    for (int y = 4; y < frmMapa::TamanoMapa.height(); y += 8)
        for (int x = 3; x < frmMapa::TamanoMapa.width(); x += 6)
            if (mapa.PaisEn(QPointF(x, y)) == pais && mapa.rejilla.PaisEn(x, y) == pais)
                return QPointF(x, y);
    return {};
}

// The pointer moving over the board while attacking: each move reaches
// another country, so the whole hover runs (tooltip, bold label, highlight,
// cursor); arg 1 moves inside one country, which costs only the look-up.
void BM_Puntero(benchmark::State& estado)
{
    EnPartida p;
    frmMapa& mapa = p.c.Principal().Mapa();
    const QPointF puntos[] = {PuntoDe(mapa, 1), PuntoDe(mapa, estado.range(0) ? 1 : 2)};
    int n = 0;
    for (auto _ : estado) {
        const QPointF punto = puntos[++n % 2];
        QMouseEvent movida(QEvent::MouseMove, punto, mapa.mapToGlobal(punto), Qt::NoButton, Qt::NoButton,
                           Qt::NoModifier);
        QApplication::sendEvent(&mapa, &movida);
    }
}
BENCHMARK(BM_Puntero)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A clock whose waits take no time: the dice animation scaled to zero.
class RelojInstantaneo : public cliente::RelojSistema {
public:
    void Dormir(int) override {}
};

// One attack answer as every client handles it: the 412 with its dice
// animation and the two countries, then the 301s the server sends with it,
// and the repaint that shows them.
void BM_RespuestaAtaque(benchmark::State& estado)
{
    RelojInstantaneo reloj;
    cliente::LanzadorSistema lanzador;
    Cliente c(reloj, lanzador, Carpeta());
    Iniciar(c);
    Recibir(c.Sesion(), QStringLiteral("#107|0|1|Ana|#404||") + Repeticion());
    QApplication::processEvents();
    int n = 0;
    for (auto _ : estado) {
        const int tropas = 3 + ++n % 5;
        Recibir(c.Sesion(), QStringLiteral("#412|6|5|3|4|2|0|1|1|%1|2|2|1|#301|1|1|%1|0|#301|2|2|1|0|").arg(tropas));
        QApplication::processEvents();
    }
}
BENCHMARK(BM_RespuestaAtaque)->Unit(benchmark::kMicrosecond);

// A server that writes a burst of messages to the client in one write, through
// the client's real connection: the time per message until the last one is
// handled, and the longest time the event loop went without turning (a
// precise 1 ms timer that measures the gaps between its ticks).
void Inundar(benchmark::State& estado, const QString& mensaje)
{
    const int veces = static_cast<int>(estado.range(0));
    Entorno e;
    Cliente c(e.reloj, e.lanzador, Carpeta());
    Iniciar(c);
    QTcpServer servidor;
    servidor.listen(QHostAddress::LocalHost);
    c.Sesion().cConectar(QStringLiteral("127.0.0.1"), servidor.serverPort());
    QDeadlineTimer limite(5000);
    while (!(servidor.hasPendingConnections() && c.Sesion().Winsock1.EstaConectada()) && !limite.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    std::unique_ptr<QTcpSocket> par(servidor.nextPendingConnection());
    if (!par) {
        estado.SkipWithError("the client did not connect");
        return;
    }
    // In a game, with the players' names known; the replay ends in state 5.
    par->write(QStringLiteral("#107|0|1|Ana|#404||").append(Repeticion()).toUtf8());
    while (c.Sesion().lngEstadoCliente != 5 && !limite.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    long ronda = c.Sesion().lngTipoDeRonda;
    double peor = 0;
    for (auto _ : estado) {
        // A round type the client does not show yet marks the end of the burst.
        ronda = (ronda + 1) % 3;
        const QByteArray rafaga = mensaje.repeated(veces).append(QStringLiteral("#409|%1|").arg(ronda)).toUtf8();
        QElapsedTimer desdeTick;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] { peor = std::max(peor, desdeTick.restart() / 1000.0); });
        QElapsedTimer total;
        total.start();
        desdeTick.start();
        tick.start();
        par->write(rafaga);
        while (c.Sesion().lngTipoDeRonda != ronda && total.elapsed() < 600000)
            QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        estado.SetIterationTime(total.nsecsElapsed() / 1e9);
        estado.counters["us_por_mensaje"] = total.nsecsElapsed() / 1e3 / veces;
    }
    estado.counters["s_peor_vuelta"] = peor;
    if (!c.Sesion().Winsock1.EstaConectada())
        estado.SkipWithError("the client closed the connection");
}

// Messages the client refuses, each reported: a colour out of range.
void BM_InundacionRechazados(benchmark::State& estado)
{
    Inundar(estado, QStringLiteral("#405|9|60|"));
}
BENCHMARK(BM_InundacionRechazados)->Arg(100000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Chat lines, each shown in the chat window.
void BM_InundacionChat(benchmark::State& estado)
{
    Inundar(estado, QStringLiteral("#501|2|Buen ataque, ¿seguimos mañana?|"));
}
BENCHMARK(BM_InundacionChat)->Arg(10000)->Arg(100000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
