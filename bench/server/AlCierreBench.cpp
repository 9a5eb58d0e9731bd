// What a closed connection left, in a game of two players and two computer
// players (or its lobby), beside a reader so slow that what the connection
// sent is still held when it closes; each case beside its control without
// that reader (or without the attackers, or the peer that reads nothing):
// - FinDeTurno: the player whose turn it is writes twelve times a line, a
//   placement and the end of his turn, and closes; a moment later a player
//   (or a computer player) takes his colour. How long his turn took to end,
//   whether his placement came in it; how long the take took, the new
//   holder's first line's round trip, whether his own first turn was cut
//   short by the old connection (or when the computer player first played),
//   all from the close.
// - Papel: the administrator writes his options and the start (lobby) or a
//   save (game) and closes: how long the role takes to reach the next one,
//   whether they took effect before it, and that one's list and save.
// - Vuelta: beside eight closed attackers, a player's connection closes
//   with lines held and he comes back: the answer and his first lines'
//   round trips.
// - Muchas: with that many closed connections waiting with their chat, the
//   player whose turn it is says a line, ends his turn and closes.
// - Lugar: a full lobby; a player leaves with thousands of requests for the
//   table held and a newcomer asks for his colour.
// Counters are in ms; -1 means it never came.
#include "Charla.h"
#include "Mesa.h"
#include "Oleada.h"
#include "ParEnHilo.h"
#include "Pares.h"
#include "Sordo.h"

#include <QDate>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace bancos;
using soporte::Oleada;
using soporte::ParEnHilo;
using Reloj = std::chrono::steady_clock;

constexpr int kFuente = 99;       // the leaver's lines; the attackers number theirs from 0 up
constexpr int kLineas = 600;      // more than the systems on their way to a slow reader take in
constexpr int kEsperaLarga = 90000;

double Ms(Reloj::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

int Activo(const Par& p)
{
    return p.Ultimo(Codigo::InformarInicioTurno).value(0).toInt();
}

// How many of the leaver's lines that peer has got.
int Suyas(const Par& p)
{
    int n = 0;
    for (const auto& [codigo, campos] : p.mensajes)
        n += codigo == Codigo::MensajeChatEntrante && soporte::NumeroDeLinea(campos.value(1)).first == kFuente ? 1 : 0;
    return n;
}

// Writes those requests after the leaver's lines and, once `testigo` has
// some of the lines (the slow reader holds the rest, when there is one),
// closes its side; the moment of the close.
Reloj::time_point DiceYSeVa(Par& sale, const QByteArray& pedidos, Par& testigo)
{
    testigo.guardar = true;
    sale.Escribir(QByteArray::fromStdString(soporte::Inundacion(kLineas, kFuente)) + pedidos);
    Par::EsperarQue([&] { return Suyas(testigo) > 0; });
    Par::EsperarQue([] { return false; }, 300);
    sale.CerrarSuLado();
    return Reloj::now();
}

// A reader that takes that many bytes a second, with little room to
// receive, once it is seated; none when it was not.
std::unique_ptr<ParEnHilo> LectorLento(quint16 puerto, double bytesPorSegundo)
{
    auto p = std::make_unique<ParEnHilo>(puerto, ParEnHilo::Modo{.bytesPorSegundo = bytesPorSegundo, .recepcion = 4096});
    if (!Par::EsperarQue([&] { return p->Cuenta(Codigo::ConexionesActuales) > 0; }))
        return nullptr;
    return p;
}

// Each case runs once, timed by what it measures.
void UnaVez(benchmark::internal::Benchmark* b)
{
    b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

// Ana and Beto with two computer players, the game started or in its
// lobby; false, the run skipped, when that failed.
bool Abrir(Mesa& mesa, bool iniciar, benchmark::State& estado)
{
    if (mesa.Abrir({QStringLiteral("Ana"), QStringLiteral("Beto")}, iniciar, true))
        return true;
    estado.SkipWithError("the game did not open");
    return false;
}

// That game started, at a turn of Ana's or Beto's; false, the run skipped,
// when none came.
bool EnTurnoDeUnJugador(Mesa& mesa, benchmark::State& estado)
{
    if (!Abrir(mesa, true, estado))
        return false;
    Par& ana = *mesa.jugadores[0];
    Par& beto = *mesa.jugadores[1];
    if (Par::EsperarQue(
            [&] {
                const int a = Activo(ana);
                return (a == 1 || a == 2) && Activo(beto) == a;
            },
            kEsperaLarga))
        return true;
    estado.SkipWithError("no player's turn came");
    return false;
}

// A new connection that asks for that colour back until it is given it;
// how long from `desde` it took, -1 when not within the wait.
double Tomar(quint16 puerto, std::unique_ptr<Par>& quien, int color, Reloj::time_point desde)
{
    const auto limite = desde + std::chrono::milliseconds(kEsperaLarga);
    while (Reloj::now() < limite) {
        quien = std::make_unique<Par>();
        if (quien->Conectar(puerto) && quien->Esperar(Codigo::ConexionesActuales, 0)) {
            const QStringList alta =
                quien->Pedido(Catalogo::AlServidor(Codigo::ReconectarJugador, color), Codigo::ConfirmarAlta);
            if (alta.value(0) == QStringLiteral("0"))
                return Ms(Reloj::now() - desde);
        }
        Par::EsperarQue([] { return false; }, 200);
    }
    return -1;
}

// Until the condition holds, that player ends each of his turns at once.
template <typename Condicion> bool Jugando(Par& p, int suColor, Condicion condicion, int ms)
{
    int pasado = 0;
    return Par::EsperarQue(
        [&] {
            if (condicion())
                return true;
            if (const int turnos = p.Cuenta(Codigo::InformarInicioTurno); Activo(p) == suColor && turnos != pasado) {
                pasado = turnos;
                p.Pedir(Codigo::FinTurno);
            }
            return false;
        },
        ms);
}

// The player whose turn it is leaves with twelve times a line, a placement
// and his end of turn held; then a player (quien 0) or a computer player
// (quien 1) takes his colour.
void BM_FinDeTurno(benchmark::State& estado)
{
    const bool lento = estado.range(0) != 0;
    const bool virtualToma = estado.range(1) != 0;
    for (auto _ : estado) {
        Mesa mesa;
        if (!EnTurnoDeUnJugador(mesa, estado))
            return;
        const quint16 puerto = mesa.servidor.puerto;
        const int activo = Activo(*mesa.jugadores[0]);
        Par& sale = *mesa.jugadores[activo - 1];
        Par& queda = *mesa.jugadores[2 - activo];
        const int colorQueda = 3 - activo;
        // A country of his, from the board as the server sends it.
        queda.guardar = true;
        queda.Pedir(Codigo::Resincronizar);
        int pais = 0;
        Par::EsperarQue([&] {
            for (const auto& [codigo, campos] : queda.mensajes)
                if (codigo == Codigo::ActualizarPais && campos.value(1).toInt() == activo)
                    pais = campos.value(0).toInt();
            return pais != 0;
        });
        std::unique_ptr<ParEnHilo> lector;
        if (lento && !(lector = LectorLento(puerto, 2e3))) {
            estado.SkipWithError("the reader did not connect");
            return;
        }
        queda.mensajes.clear();
        QByteArray pedidos;
        for (int i = 0; i < 12; ++i)
            pedidos += Catalogo::AlServidor(Codigo::MensajeChatSaliente, QStringLiteral("fin %1").arg(i)).toUtf8() +
                       Catalogo::AlServidor(Codigo::AgregarTropas, pais, 1).toUtf8() +
                       Catalogo::AlServidor(Codigo::FinTurno).toUtf8();
        const auto cierre = DiceYSeVa(sale, pedidos, queda);

        // His turn ends, and his placement came before, whatever else goes on.
        double finTurno = -1;
        bool puesta = false;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            for (const auto& [codigo, campos] : queda.mensajes) {
                if (finTurno >= 0)
                    return;
                if (codigo == Codigo::InformarInicioTurno && campos.value(0).toInt() != activo)
                    finTurno = Ms(Reloj::now() - cierre);
                puesta = puesta || (codigo == Codigo::ActualizarPais && campos.value(0).toInt() == pais);
            }
        });
        vigia.start(5);

        // A moment after the close, somebody takes his colour; then his first turn.
        Par::EsperarQue([] { return false; }, 200);
        std::unique_ptr<Par> q;
        std::unique_ptr<Virtual> vp;
        double tomado = -1, linea = -1, juega = -1;
        int cortado = -1;
        if (!virtualToma) {
            tomado = Tomar(puerto, q, activo, cierre);
            const auto ida = Reloj::now();
            if (tomado >= 0 && q->IdaYVuelta(QStringLiteral("nuevo"), kEsperaLarga))
                linea = Ms(Reloj::now() - ida);
            Par::EsperarQue([&] { return finTurno >= 0; }, kEsperaLarga);
            vigia.stop();
            // His own turn, which he does not end: nothing should end it soon.
            if (tomado >= 0 && Jugando(queda, colorQueda, [&] { return Activo(*q) == activo; }, kEsperaLarga)) {
                const int turnos = q->Cuenta(Codigo::InformarInicioTurno);
                Par::EsperarQue([&] { return q->Cuenta(Codigo::InformarInicioTurno) > turnos; }, 4000);
                cortado = q->Cuenta(Codigo::InformarInicioTurno) > turnos ? 1 : 0;
            }
        } else {
            vp = std::make_unique<Virtual>(puerto, activo, true);
            if (Par::EsperarQue([&] { return ColorConectado(queda, activo); }, kEsperaLarga))
                tomado = Ms(Reloj::now() - cierre);
            Par::EsperarQue([&] { return finTurno >= 0; }, kEsperaLarga);
            vigia.stop();
            // It plays: a country changes in one of its turns.
            queda.mensajes.clear();
            bool suTurno = false;
            Jugando(
                queda, colorQueda,
                [&] {
                    for (const auto& [codigo, campos] : queda.mensajes) {
                        if (codigo == Codigo::InformarInicioTurno)
                            suTurno = campos.value(0).toInt() == activo;
                        if (suTurno && codigo == Codigo::ActualizarPais) {
                            juega = Ms(Reloj::now() - cierre);
                            return true;
                        }
                    }
                    queda.mensajes.clear();
                    return false;
                },
                kEsperaLarga);
        }
        estado.SetIterationTime(std::max(finTurno, 0.0) / 1000.0);
        estado.counters["fin_turno_ms"] = finTurno;
        estado.counters["puesta_en_su_turno"] = puesta ? 1 : 0;
        estado.counters["toma_ms"] = tomado;
        if (!virtualToma) {
            estado.counters["primera_linea_ms"] = linea;
            estado.counters["su_turno_cortado"] = cortado;
        } else {
            estado.counters["virtual_juega_ms"] = juega;
        }
    }
}
BENCHMARK(BM_FinDeTurno)
    ->ArgNames({"lento", "virtual"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Apply(UnaVez);

// The administrator leaves with his last requests held: in the lobby
// (partida 0) his options and the start, in a game (partida 1) a save.
void BM_Papel(benchmark::State& estado)
{
    const bool enPartida = estado.range(0) != 0;
    const bool lento = estado.range(1) != 0;
    for (auto _ : estado) {
        Mesa mesa;
        if (!Abrir(mesa, enPartida, estado))
            return;
        const quint16 puerto = mesa.servidor.puerto;
        Par& ana = *mesa.jugadores[0];
        Par& beto = *mesa.jugadores[1];
        std::unique_ptr<ParEnHilo> lector;
        if (lento && !(lector = LectorLento(puerto, 1.5e3))) {
            estado.SkipWithError("the reader did not connect");
            return;
        }
        beto.guardar = true;
        beto.mensajes.clear();
        const int roles = beto.Cuenta(Codigo::ConfirmarAdm);
        const auto cierre =
            DiceYSeVa(ana, enPartida ? QByteArray("#312|DeAna|") : QByteArray("#303|1|9|#401||"), beto);
        double papel = -1;
        if (Par::EsperarQue([&] { return beto.Cuenta(Codigo::ConfirmarAdm) > roles; }, kEsperaLarga))
            papel = Ms(Reloj::now() - cierre);
        estado.SetIterationTime(std::max(papel, 0.0) / 1000.0);
        estado.counters["papel_ms"] = papel;
        if (!enPartida) {
            // His options, then the start, came before the role.
            std::vector<int> orden;
            for (const auto& [codigo, campos] : beto.mensajes) {
                const bool suyas = codigo != Codigo::EnviarOpciones ||
                                   campos.mid(0, 2) == QStringList{QStringLiteral("1"), QStringLiteral("9")};
                if (suyas && std::find(orden.begin(), orden.end(), codigo) == orden.end() &&
                    (codigo == Codigo::EnviarOpciones || codigo == Codigo::ConfirmarInicioPartida ||
                     codigo == Codigo::ConfirmarAdm))
                    orden.push_back(codigo);
            }
            estado.counters["antes_del_papel"] =
                orden == std::vector<int>{Codigo::EnviarOpciones, Codigo::ConfirmarInicioPartida, Codigo::ConfirmarAdm};
            continue;
        }
        auto desde = Reloj::now();
        const QStringList lista = beto.Pedido(Catalogo::AlServidor(Codigo::PedirPartidasGuardadas), Codigo::PartidasGuardadas);
        estado.counters["lista_ms"] = lista.isEmpty() ? -1 : Ms(Reloj::now() - desde);
        estado.counters["su_partida_guardada"] =
            lista.contains(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("DeAna"));
        desde = Reloj::now();
        const QStringList ack =
            beto.Pedido(Catalogo::AlServidor(Codigo::GuardarPartida, QStringLiteral("DeBeto")), Codigo::AckGuardarPartida);
        estado.counters["guardar_ms"] = ack.value(0) == QStringLiteral("0") ? Ms(Reloj::now() - desde) : -1;
    }
}
BENCHMARK(BM_Papel)
    ->ArgNames({"partida", "lento"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Apply(UnaVez);

// Beside a reader of 5 KB/s and, with ataque 1, eight connections that
// flooded and closed, Beto's connection closes with three lines held and
// he comes back.
void BM_Vuelta(benchmark::State& estado)
{
    const bool ataque = estado.range(0) != 0;
    for (auto _ : estado) {
        Mesa mesa;
        if (!Abrir(mesa, true, estado))
            return;
        const quint16 puerto = mesa.servidor.puerto;
        const auto lector = LectorLento(puerto, 5e3);
        if (!lector) {
            estado.SkipWithError("the reader did not connect");
            return;
        }
        std::unique_ptr<Oleada> oleada;
        if (ataque) {
            oleada = std::make_unique<Oleada>(
                puerto, Oleada::Plan{.conexiones = 8, .juntas = 8, .bytes = [](int k) { return soporte::Inundacion(320, k); }});
            if (!Par::EsperarQue([&] { return oleada->Cerradas() >= 8; }, kEsperaLarga)) {
                estado.SkipWithError("the attackers did not close");
                return;
            }
        }
        const auto cierre = DiceYSeVa(*mesa.jugadores[1],
                                      QByteArray::fromStdString(soporte::Inundacion(3, kFuente, kLineas)), *mesa.jugadores[0]);
        const double vuelta = Tomar(puerto, mesa.jugadores[1], 2, cierre);
        double peor = vuelta < 0 ? -1 : 0;
        for (int i = 0; vuelta >= 0 && i < 4 && peor >= 0; ++i) {
            const auto ida = Reloj::now();
            peor = mesa.jugadores[1]->IdaYVuelta(QStringLiteral("de vuelta %1").arg(i), kEsperaLarga)
                       ? std::max(peor, Ms(Reloj::now() - ida))
                       : -1;
        }
        estado.SetIterationTime(std::max(peor, 0.0) / 1000.0);
        estado.counters["vuelta_ms"] = vuelta;
        estado.counters["peor_linea_ms"] = peor;
    }
}
BENCHMARK(BM_Vuelta)->ArgName("ataque")->Arg(0)->Arg(1)->Apply(UnaVez);

// That many closed connections wait with 80 KB of chat each behind a reader
// of 5 KB/s; the player whose turn it is says a line, ends his turn and
// closes at once.
void BM_Muchas(benchmark::State& estado)
{
    const int cerradas = static_cast<int>(estado.range(0));
    for (auto _ : estado) {
        Mesa mesa;
        if (!EnTurnoDeUnJugador(mesa, estado))
            return;
        const quint16 puerto = mesa.servidor.puerto;
        const int activo = Activo(*mesa.jugadores[0]);
        Par& sale = *mesa.jugadores[activo - 1];
        Par& queda = *mesa.jugadores[2 - activo];
        const auto lector = LectorLento(puerto, 5e3);
        if (!lector) {
            estado.SkipWithError("the reader did not connect");
            return;
        }
        Oleada oleada(puerto, Oleada::Plan{.conexiones = cerradas, .juntas = 20, .bytes = [](int k) {
                                               return soporte::Inundacion(320, k % 100);
                                           }});
        if (!Par::EsperarQue([&] { return oleada.Cerradas() >= cerradas; }, 2 * kEsperaLarga)) {
            estado.SkipWithError("the attackers did not close");
            return;
        }
        const int turnos = queda.Cuenta(Codigo::InformarInicioTurno);
        sale.Escribir("#502|me voy|#407||");
        sale.CerrarSuLado();
        const auto cierre = Reloj::now();
        double finTurno = -1;
        if (Par::EsperarQue([&] { return queda.Cuenta(Codigo::InformarInicioTurno) > turnos; }, 30000) &&
            Activo(queda) != activo)
            finTurno = Ms(Reloj::now() - cierre);
        estado.SetIterationTime(std::max(finTurno, 0.0) / 1000.0);
        estado.counters["fin_turno_ms"] = finTurno;
    }
}
BENCHMARK(BM_Muchas)->ArgName("cerradas")->Arg(0)->Arg(64)->Arg(80)->Apply(UnaVez);

// The lobby full (Ana, Pepe, two computer players and three more, one of
// which reads nothing with sordo 1): Pepe leaves with 20,000 requests for
// the table written, and a newcomer asks for his colour.
void BM_Lugar(benchmark::State& estado)
{
    const bool sordo = estado.range(0) != 0;
    for (auto _ : estado) {
        Mesa mesa;
        if (!mesa.Abrir({QStringLiteral("Ana"), QStringLiteral("Pepe")}, false, true)) {
            estado.SkipWithError("the lobby did not open");
            return;
        }
        const quint16 puerto = mesa.servidor.puerto;
        std::unique_ptr<soporte::Sordo> callado;
        std::vector<std::unique_ptr<Par>> otros;
        if (sordo)
            callado = std::make_unique<soporte::Sordo>(puerto);
        while (otros.size() < (sordo ? 2u : 3u)) {
            otros.push_back(std::make_unique<Par>());
            if (!otros.back()->Conectar(puerto) || !otros.back()->Esperar(Codigo::ConexionesActuales, 0)) {
                estado.SkipWithError("the lobby did not fill");
                return;
            }
        }
        Par& pepe = *mesa.jugadores[1];
        pepe.Escribir(QByteArray("#108||").repeated(20000));
        pepe.CerrarSuLado();
        const auto cierre = Reloj::now();
        double sentado = -1;
        int rechazos = 0;
        while (sentado < 0 && Reloj::now() < cierre + std::chrono::milliseconds(kEsperaLarga)) {
            Par nuevo;
            if (nuevo.Conectar(puerto) &&
                Par::EsperarQue([&] { return nuevo.Cuenta(Codigo::ConexionesActuales) > 0 || !nuevo.Conectado(); }, 30000) &&
                nuevo.Conectado()) {
                for (;;) {
                    const QStringList alta =
                        nuevo.Pedido(Catalogo::AlServidor(Codigo::AltaJugador, 2, QStringLiteral("Nora")), Codigo::ConfirmarAlta);
                    if (alta.value(0) == QStringLiteral("0")) {
                        sentado = Ms(Reloj::now() - cierre);
                        break;
                    }
                    if (alta.isEmpty() || Reloj::now() > cierre + std::chrono::milliseconds(kEsperaLarga))
                        break;
                    Par::EsperarQue([] { return false; }, 100);
                }
                if (sentado >= 0)
                    break;
            }
            ++rechazos;
            Par::EsperarQue([] { return false; }, 100);
        }
        estado.SetIterationTime(std::max(sentado, 0.0) / 1000.0);
        estado.counters["sentado_ms"] = sentado;
        estado.counters["rechazos"] = rechazos;
    }
}
BENCHMARK(BM_Lugar)->ArgName("sordo")->Arg(0)->Arg(1)->Apply(UnaVez);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return CorrerBancos(argc, argv);
}
