// Connections that flood the real server and close, in a game of two
// players and two computer players, beside readers at several paces (a
// client animating an attack reads one second in three); each attack
// beside the control without it. Once the attackers have all closed,
// while what they left may still wait for its readers: how long three
// newcomers wait for their seat (those refused apart) and how long a
// player whose connection broke waits for his reconnection; then, for
// twenty seconds while what they left reaches the readers, the worst of
// his partner's chat round trips; and at the end, who that reads was
// closed (nobody should be), the server's peak memory and descriptors.
//
// A second benchmark counts the chat lines three players get answered in
// two minutes beside a reader of 5 KB/s, and the longest one waited, with
// and without seventeen connections that leave 50 KB of chat each and
// close together.
#include "Charla.h"
#include "EstadoProceso.h"
#include "Oleada.h"
#include "ParEnHilo.h"
#include "Pares.h"
#include "Mesa.h"
#include "Sordo.h"

#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace bancos;
using soporte::Oleada;
using soporte::ParEnHilo;
using Reloj = std::chrono::steady_clock;

using soporte::kLargoLinea;
constexpr int kPlazo = 300;            // s an attack may take before the run is abandoned
constexpr int kEsperaAsiento = 20000;  // ms a newcomer or a reconnection is given
// How long the players are watched once the attackers have closed: twice
// as long as a reader that takes nothing is let be.
constexpr std::chrono::seconds kObservacion{20};

double Ms(Reloj::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// The time a newcomer took to be told of the connections (seated), -1 when
// it was refused or still waits; the newcomer stays.
double Sentar(quint16 puerto, std::vector<std::unique_ptr<Par>>& sentados)
{
    const auto inicio = Reloj::now();
    sentados.push_back(std::make_unique<Par>());
    Par& p = *sentados.back();
    if (!p.Conectar(puerto) ||
        !Par::EsperarQue([&] { return p.Cuenta(Codigo::ConexionesActuales) > 0 || !p.Conectado(); }, kEsperaAsiento) ||
        !p.Conectado())
        return -1;
    return Ms(Reloj::now() - inicio);
}

// A player's connection breaks and he comes back by reconnecting with his
// colour: the time the answer took, -1 when none came or it was a refusal.
double Volver(quint16 puerto, std::unique_ptr<Par>& jugador, int color)
{
    jugador = std::make_unique<Par>();
    const auto inicio = Reloj::now();
    if (!jugador->Conectar(puerto) || !jugador->Esperar(Codigo::ConexionesActuales, 0))
        return -1;
    const QStringList alta = jugador->Pedido(Catalogo::AlServidor(Codigo::ReconectarJugador, color), Codigo::ConfirmarAlta);
    return alta.value(0) == QStringLiteral("0") ? Ms(Reloj::now() - inicio) : -1;
}

// The longest that player's chat lines took to come back to him, one every
// quarter of a second for that long; -1 when one never came.
double PeorIdaYVuelta(Par& par, std::chrono::milliseconds durante)
{
    double peor = 0;
    const auto fin = Reloj::now() + durante;
    for (int i = 0; Reloj::now() < fin; ++i) {
        const auto ida = Reloj::now();
        if (!par.IdaYVuelta(QStringLiteral("honesto %1").arg(i), 60000))
            return -1;
        peor = std::max(peor, Ms(Reloj::now() - ida));
        Par::EsperarQue([] { return false; }, static_cast<int>(std::max(0.0, 250 - Ms(Reloj::now() - ida))));
    }
    par.guardar = false;
    par.mensajes.clear();
    return peor;
}

const ParEnHilo::Modo kCompleto{};
const ParEnHilo::Modo kDosMegas{.bytesPorSegundo = 2e6};
const ParEnHilo::Modo kAnimando{.bytesPorSegundo = 1e6, .entrePausas = 1.0, .pausa = 2.0};
const ParEnHilo::Modo kUnoDeCada4{.entrePausas = 1.0, .pausa = 3.0};
const ParEnHilo::Modo kUnoDeCada9{.entrePausas = 1.0, .pausa = 8.0};
ParEnHilo::Modo Lento(double bytesPorSegundo)
{
    return {.bytesPorSegundo = bytesPorSegundo, .recepcion = 4096};
}

enum class Pedido { Charla, Tabla, Tablero };

struct Ataque {
    std::string nombre;
    std::vector<ParEnHilo::Modo> lectores = {};  // beside the players and a reader at full speed
    bool sordo = false;      // a peer that reads nothing holds them until they have all closed
    int conexiones = 0;      // each round's; none is the control
    int juntas = 1;          // opening and closing at the same moment
    Pedido pedido = Pedido::Charla;
    int unidades = 0;        // 250-character chat lines, or requests
    bool hastaFrenar = false; // each closes as soon as the server holds it
    int rondas = 1;          // 15 s apart
};

std::string Bytes(const Ataque& a, int k)
{
    switch (a.pedido) {
    case Pedido::Tabla:
        return QByteArray("#108||").repeated(a.unidades).toStdString();
    case Pedido::Tablero:
        return QByteArray("#308||").repeated(a.unidades).toStdString();
    case Pedido::Charla:
        break;
    }
    return soporte::Inundacion(a.unidades, k % 100);
}

void Restos(benchmark::State& estado, const Ataque& caso)
{
    for (auto _ : estado) {
        Mesa mesa;
        if (!mesa.Abrir({QStringLiteral("Ana"), QStringLiteral("Beto")})) {
            estado.SkipWithError("the game did not start");
            return;
        }
        const quint16 puerto = mesa.servidor.puerto;
        const qint64 pid = mesa.servidor.Pid();
        Par& ana = *mesa.jugadores[0];
        std::vector<std::unique_ptr<ParEnHilo>> lectores;
        for (const ParEnHilo::Modo& m : caso.lectores)
            lectores.push_back(std::make_unique<ParEnHilo>(puerto, m));
        lectores.push_back(std::make_unique<ParEnHilo>(puerto, kCompleto));
        const int tablas = ana.Cuenta(Codigo::ConexionesActuales);
        std::unique_ptr<soporte::Sordo> sordo;
        if (caso.sordo)
            sordo = std::make_unique<soporte::Sordo>(puerto);
        if (!ana.Esperar(Codigo::ConexionesActuales, tablas, static_cast<int>(lectores.size()) + (caso.sordo ? 1 : 0))) {
            estado.SkipWithError("the readers did not connect");
            return;
        }
        int descriptores = 0;
        auto contar = [&] {
            descriptores = std::max(descriptores, soporte::DescriptoresAbiertos(pid));
            return false;
        };

        const auto inicio = Reloj::now();
        std::vector<std::unique_ptr<Oleada>> oleadas;
        for (int ronda = 0; caso.conexiones > 0 && ronda < caso.rondas; ++ronda) {
            if (ronda > 0)
                Par::EsperarQue(contar, 15000);
            oleadas.push_back(std::make_unique<Oleada>(
                puerto, Oleada::Plan{.conexiones = caso.conexiones,
                                     .juntas = caso.juntas,
                                     .bytes = [&caso](int k) { return Bytes(caso, k); },
                                     .hastaFrenar = caso.hastaFrenar}));
            const Oleada& o = *oleadas.back();
            if (!Par::EsperarQue([&] { return contar() || o.Cerradas() >= caso.conexiones; }, kPlazo * 1000)) {
                estado.SkipWithError("the attackers did not close");
                return;
            }
        }
        const double ataque = Ms(Reloj::now() - inicio);

        std::vector<std::unique_ptr<Par>> sentados;
        double llegada = 0;
        int rechazados = 0;
        for (int i = 0; i < 3; ++i) {
            const double t = Sentar(puerto, sentados);
            rechazados += t < 0 ? 1 : 0;
            llegada = std::max(llegada, t);
        }
        const double vuelta = Volver(puerto, mesa.jugadores[1], 2);
        // What they left reaches the readers meanwhile: the deaf peer holds it no more.
        sordo.reset();
        const double ida = PeorIdaYVuelta(ana, kObservacion);
        contar();
        int cerrados = 0;
        for (const auto& l : lectores)
            cerrados += l->Cerrado() ? 1 : 0;
        for (const auto& j : mesa.jugadores)
            cerrados += j->Conectado() ? 0 : 1;
        cerrados += 2 - mesa.VirtualesConectados(ana);

        estado.SetIterationTime(ataque / 1000.0);
        estado.counters["cerrados"] = cerrados;
        estado.counters["rechazados"] = rechazados;
        estado.counters["llegada_ms"] = llegada;
        estado.counters["vuelta_ms"] = vuelta;
        estado.counters["ida_y_vuelta_ms"] = ida;
        estado.counters["memoria_MB"] = soporte::MegasDeEstado(pid, "VmHWM");
        estado.counters["descriptores"] = descriptores;
    }
}

// What three players chatting, each a long line every half second, get
// answered in two minutes beside a reader of 5 KB/s.
void BM_CharlaJuntoAUnLento(benchmark::State& estado)
{
    constexpr int kSegundos = 120;
    for (auto _ : estado) {
        Mesa mesa;
        if (!mesa.Abrir({QStringLiteral("Ana"), QStringLiteral("Beto"), QStringLiteral("Ceci")})) {
            estado.SkipWithError("the game did not start");
            return;
        }
        const quint16 puerto = mesa.servidor.puerto;
        ParEnHilo observador(puerto, Lento(5e3));
        if (!Par::EsperarQue([&] { return observador.Cuenta(Codigo::ConexionesActuales) > 0; })) {
            estado.SkipWithError("the reader did not connect");
            return;
        }
        std::unique_ptr<Oleada> oleada;
        if (estado.range(0) != 0)
            oleada = std::make_unique<Oleada>(
                puerto, Oleada::Plan{.conexiones = 17, .juntas = 17, .bytes = [](int k) {
                                         return soporte::Inundacion(195, k);
                                     }});

        const size_t n = mesa.jugadores.size();
        std::vector<std::vector<Reloj::time_point>> idas(n);
        std::vector<std::vector<bool>> vueltas(n);
        for (auto& j : mesa.jugadores)
            j->guardar = true;
        int respuestas = 0;
        double peor = 0;
        QTimer latido;
        QObject::connect(&latido, &QTimer::timeout, [&] {
            for (size_t j = 0; j < n; ++j) {
                const QString linea = QStringLiteral("p%1-%2-").arg(j).arg(idas[j].size());
                mesa.jugadores[j]->Pedir(Codigo::MensajeChatSaliente, linea.leftJustified(kLargoLinea, u'x'));
                idas[j].push_back(Reloj::now());
                vueltas[j].push_back(false);
            }
        });
        latido.start(500);
        const auto fin = Reloj::now() + std::chrono::seconds(kSegundos);
        Par::EsperarQue(
            [&] {
                for (size_t j = 0; j < n; ++j) {
                    const QString propio = QStringLiteral("p%1-").arg(j);
                    for (const auto& [codigo, campos] : mesa.jugadores[j]->mensajes) {
                        const QString texto = campos.value(1);
                        if (codigo != Codigo::MensajeChatEntrante || !texto.startsWith(propio))
                            continue;
                        const size_t i = texto.mid(propio.size()).section(u'-', 0, 0).toULong();
                        if (i < vueltas[j].size() && !vueltas[j][i]) {
                            vueltas[j][i] = true;
                            ++respuestas;
                            peor = std::max(peor, Ms(Reloj::now() - idas[j][i]));
                        }
                    }
                    mesa.jugadores[j]->mensajes.clear();
                }
                return Reloj::now() >= fin;
            },
            (kSegundos + 10) * 1000);
        latido.stop();
        // A line never answered waited all the rest.
        for (size_t j = 0; j < n; ++j)
            for (size_t i = 0; i < idas[j].size(); ++i)
                if (!vueltas[j][i])
                    peor = std::max(peor, Ms(fin - idas[j][i]));
        int enviadas = 0;
        for (const auto& v : idas)
            enviadas += static_cast<int>(v.size());
        estado.SetIterationTime(kSegundos);
        estado.counters["respuestas"] = respuestas;
        estado.counters["enviadas"] = enviadas;
        estado.counters["peor_espera_ms"] = peor;
        estado.counters["lento_cerrado"] = observador.Cerrado() ? 1 : 0;
    }
}
BENCHMARK(BM_CharlaJuntoAUnLento)->ArgName("ataque")->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// Waves as clients that leave send them: chat held by the readers' shares,
// tables asked for everybody, boards asked for oneself.
const std::vector<Ataque>& Ataques()
{
    static const std::vector<Ataque> ataques{
        {.nombre = "Control", .lectores = {kDosMegas, Lento(5e3)}},
        {.nombre = "VeinticincoFrenadasCierranJuntas", .lectores = {kDosMegas}, .conexiones = 25, .juntas = 25,
         .unidades = 4000, .hastaFrenar = true},
        {.nombre = "VeinticincoFrenadasCierranJuntasJuntoA5KB", .lectores = {kDosMegas, Lento(5e3)},
         .conexiones = 25, .juntas = 25, .unidades = 4000, .hastaFrenar = true},
        {.nombre = "VeinticuatroFrenadasPorUnSordo", .lectores = {kDosMegas, kAnimando}, .sordo = true,
         .conexiones = 24, .juntas = 24, .unidades = 440, .hastaFrenar = true},
        {.nombre = "VeinticuatroDe50KBJuntoA5KB", .lectores = {Lento(5e3)}, .conexiones = 24, .juntas = 24,
         .unidades = 195},
        {.nombre = "VeinticuatroDe50KBJuntoA20KB", .lectores = {Lento(20e3)}, .conexiones = 24, .juntas = 24,
         .unidades = 195},
        {.nombre = "VeinticuatroDe50KBJuntoA50KB", .lectores = {Lento(50e3)}, .conexiones = 24, .juntas = 24,
         .unidades = 195},
        {.nombre = "VeinticuatroDe50KBJuntoAUnoDeCada4", .lectores = {kUnoDeCada4}, .conexiones = 24, .juntas = 24,
         .unidades = 195},
        {.nombre = "VeinticuatroDe50KBJuntoAUnoDeCada9", .lectores = {kUnoDeCada9}, .conexiones = 24, .juntas = 24,
         .unidades = 195},
        {.nombre = "TreintaYCuatroDe50KBUnaTrasOtraJuntoA20KB", .lectores = {Lento(20e3)}, .conexiones = 34,
         .unidades = 195},
        {.nombre = "DiecisieteDeTablasJuntoA50KB", .lectores = {Lento(50e3)}, .conexiones = 17, .juntas = 17,
         .pedido = Pedido::Tabla, .unidades = 1700},
        {.nombre = "DoceDe128KBMientrasUnoAnima", .lectores = {kAnimando}, .conexiones = 12, .juntas = 12,
         .unidades = 512},
        {.nombre = "VeintiseisDeTablerosDe10KB", .conexiones = 26, .juntas = 26, .pedido = Pedido::Tablero,
         .unidades = 1700},
        {.nombre = "VeintiseisDeTablerosDe60KB", .conexiones = 26, .juntas = 26, .pedido = Pedido::Tablero,
         .unidades = 10000},
        {.nombre = "CuatroRondasDeTableros", .conexiones = 26, .juntas = 26, .pedido = Pedido::Tablero,
         .unidades = 1700, .rondas = 4},
    };
    return ataques;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (const Ataque& a : Ataques())
        benchmark::RegisterBenchmark(("BM_Restos/" + a.nombre).c_str(), [&a](benchmark::State& s) { Restos(s, a); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    return CorrerBancos(argc, argv);
}
