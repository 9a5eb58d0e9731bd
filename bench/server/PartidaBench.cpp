// A whole game of six computer players against the real server, timed from
// the start request (401) until the winner is announced (422): most of its
// time goes to turn changes and attacks. The computer players think without
// pauses; the server's deal is fixed by its seed.
#include "Pares.h"
#include "Virtual.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace bancos;
using Reloj = std::chrono::steady_clock;

constexpr int kMinutosPartida = 10; // a game that takes longer is abandoned

// The administrator makes the game, takes colour 1 and starts it once the
// computer players hold colours 2 to 6, then leaves; a sixth computer player
// takes colour 1 over and an observer counts what everybody is told.
bool JugarPartida(benchmark::State& estado)
{
    Servidor servidor;
    std::vector<std::unique_ptr<Par>> pares;
    if (!servidor.Iniciar() || !AbrirSala(servidor, pares, {QStringLiteral("Administrador")}))
        return false;
    std::unique_ptr<Par> adm = std::move(pares.front());
    std::vector<std::unique_ptr<Virtual>> virtuales;
    for (int color = 2; color <= 6; ++color) {
        virtuales.push_back(std::make_unique<Virtual>(servidor.puerto, color, true));
        if (!Par::EsperarQue([&] { return ColorConectado(*adm, color); }))
            return false;
    }
    const auto inicio = Reloj::now();
    adm->Pedir(Codigo::IniciarPartida);
    if (!adm->Esperar(Codigo::ConfirmarInicioPartida, 0))
        return false;
    adm.reset();
    virtuales.push_back(std::make_unique<Virtual>(servidor.puerto, 1, true));
    Par observador;
    if (!observador.Conectar(servidor.puerto) ||
        !Par::EsperarQue([&] { return observador.Cuenta(Codigo::MisionCumplida) > 0; }, kMinutosPartida * 60 * 1000))
        return false;
    const double segundos = std::chrono::duration<double>(Reloj::now() - inicio).count();
    estado.SetIterationTime(segundos);
    const int turnos = observador.Cuenta(Codigo::InformarInicioTurno);
    estado.counters["turnos"] = turnos;
    estado.counters["ataques"] = observador.Cuenta(Codigo::AckAtacar);
    estado.counters["rondas"] = observador.Cuenta(Codigo::ActualizarTipoRonda);
    estado.counters["ms_por_turno"] = turnos > 0 ? segundos * 1000.0 / turnos : 0.0;
    return true;
}

void BM_PartidaSeisVirtuales(benchmark::State& estado)
{
    for (auto _ : estado)
        if (!JugarPartida(estado)) {
            estado.SkipWithError("the game did not come to a winner");
            return;
        }
}
BENCHMARK(BM_PartidaSeisVirtuales)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return CorrerBancos(argc, argv);
}
