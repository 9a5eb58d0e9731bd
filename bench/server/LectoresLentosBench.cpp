// One connection floods the real server with chat lines in one write while
// four players read at a person's client's pace (about 1 MB/s) and a fifth
// does chat round trips at full speed. The server relays every line to
// everybody: whether each slow reader stays connected and receives every
// line in order, how long the fifth waits for its own lines and how long
// they take to reach a slow reader (as a probe would), how long the flood
// takes to reach everybody, and how much memory the server takes for it.
//
// Arguments: the flood's lines (of 250 characters each).
#include "EstadoProceso.h"
#include "ParEnHilo.h"
#include "Pares.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace bancos;
using soporte::ParEnHilo;
using soporte::MegasDeEstado;
using Reloj = std::chrono::steady_clock;

constexpr int kLectores = 4;
constexpr double kRitmoLector = 1e6; // bytes a second
constexpr int kLargoLinea = 250;
constexpr int kPlazo = 300;          // s a run may take before it is abandoned

double Ms(Reloj::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_LectoresLentosBajoInundacion(benchmark::State& estado)
{
    const int lineas = static_cast<int>(estado.range(0));
    QByteArray inundacion;
    for (int i = 0; i < lineas; ++i)
        inundacion += Catalogo::AlServidor(Codigo::MensajeChatSaliente,
                                           QString::fromStdString(ParEnHilo::Linea(i, kLargoLinea)))
                          .toUtf8();

    for (auto _ : estado) {
        Servidor servidor;
        std::vector<std::unique_ptr<Par>> pares;
        if (!servidor.Iniciar() || !AbrirSala(servidor, pares, {QStringLiteral("Ana")})) {
            estado.SkipWithError("the server did not start");
            return;
        }
        Par& adm = *pares[0];
        std::vector<std::unique_ptr<ParEnHilo>> lectores;
        for (int i = 0; i < kLectores; ++i)
            lectores.push_back(std::make_unique<ParEnHilo>(servidor.puerto, ParEnHilo::Modo{kRitmoLector}, lineas));
        auto todos = [&](auto condicion) {
            return std::all_of(lectores.begin(), lectores.end(), [&](const auto& l) { return condicion(*l); });
        };
        // Each reader's arrival is announced to everybody; the flood starts once all are in.
        const int tablas = adm.Cuenta(Codigo::ConexionesActuales);
        if (!Par::EsperarQue([&] { return todos([](const ParEnHilo& l) { return l.Conectado(); }); }) ||
            !adm.Esperar(Codigo::ConexionesActuales, tablas, kLectores)) {
            estado.SkipWithError("the readers did not connect");
            return;
        }
        const qint64 pid = servidor.Pid();
        const double antes = MegasDeEstado(pid, "VmRSS");
        adm.guardar = true;
        std::vector<double> vueltas;
        std::vector<Reloj::time_point> idas;
        const auto inicio = Reloj::now();
        {
            ParEnHilo inundador(servidor.puerto, {.enviar = inundacion.toStdString()});
            for (int i = 0; !todos([](const ParEnHilo& l) { return l.Terminado(); }); ++i) {
                const QString linea = QStringLiteral("vuelta %1").arg(i);
                const auto ida = Reloj::now();
                idas.push_back(ida);
                const bool llego = adm.IdaYVuelta(linea, kPlazo * 1000);
                if (!llego || inundador.Roto()) {
                    estado.SkipWithError(llego ? "the server did not take the flood" : "a round trip took too long");
                    return;
                }
                vueltas.push_back(Ms(Reloj::now() - ida));
                if (Reloj::now() - inicio > std::chrono::seconds(kPlazo)) {
                    estado.SkipWithError("the flood did not reach the readers in time");
                    return;
                }
            }
        }
        const auto fin = Reloj::now();
        std::sort(vueltas.begin(), vueltas.end());
        int completos = 0, cerrados = 0, menor = lineas;
        double lento = 0;
        for (const auto& l : lectores) {
            l->Parar();
            for (const auto& [texto, llegada] : l->Otras())
                if (const size_t i = std::strtoul(texto.c_str() + std::strlen("vuelta "), nullptr, 10); i < idas.size())
                    lento = std::max(lento, Ms(llegada - idas[i]));
            completos += l->Completo() ? 1 : 0;
            cerrados += l->Cerrado() ? 1 : 0;
            menor = std::min(menor, l->Recibidas());
        }
        estado.SetIterationTime(std::chrono::duration<double>(fin - inicio).count());
        estado.counters["completos"] = completos;
        estado.counters["cerrados"] = cerrados;
        estado.counters["menos_lineas"] = menor;
        estado.counters["vueltas"] = static_cast<double>(vueltas.size());
        estado.counters["mediana_ms"] = vueltas[vueltas.size() / 2];
        estado.counters["peor_ms"] = vueltas.back();
        estado.counters["lento_peor_ms"] = lento;
        estado.counters["inundacion_s"] = Ms(fin - inicio) / 1000.0;
        estado.counters["memoria_MB"] = MegasDeEstado(pid, "VmHWM") - antes;
    }
}
BENCHMARK(BM_LectoresLentosBajoInundacion)->Arg(40000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return CorrerBancos(argc, argv);
}
