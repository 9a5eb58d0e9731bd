// One valuation pass over a full board (it runs after every troop placed).
#include "Valoracion.h"

#include <benchmark/benchmark.h>

namespace {

void PrepararTablero()
{
    using namespace mdlVP;
    // One entry more than the 50 countries, so that an id is its own index and entry 0 stays
    // blank.
    vecPaises.assign(51, RegistroPaisVP{});
    vecContinentes.assign(7, RegistroContinente{});
    for (int i = 1; i <= 50; ++i) {
        vecPaises[i].Nombre = QStringLiteral("País %1").arg(i);
        // The continents take turns: country 6 falls in continent 6 and country 7 in 1 again.
        // Continents 1 and 2 end with nine countries, the others with eight.
        vecPaises[i].Continente = 1 + (i - 1) % 6;
        vecPaises[i].Color = static_cast<std::int16_t>(1 + (i * 7) % 6);
        vecPaises[i].Tropas = static_cast<std::int16_t>(1 + i % 9);
        ++vecContinentes[vecPaises[i].Continente].Total;
    }
    intMiColor = 2;
    vecTarjetas.assign(6, RegistroTarjetaVP{});
    vecTarjetas[1] = {4, 1, false};
    vecTarjetas[2] = {9, 2, true};
    RegistroObjetivo destruir;
    destruir.EsDestruir = true;
    destruir.Color = 5;
    RegistroObjetivo continente;
    continente.Continente = 3;
    continente.Cantidad = 6;
    vecObjetivos = {destruir, continente};
    // Comes after the colours and the own colour are set, and before the first valuation, the same
    // order as in DecisionesBench.cpp.
    CalcularMisPaisesPorContinente();
}

void BM_CalcularValorPais(benchmark::State& estado)
{
    PrepararTablero();
    for (auto _ : estado) {
        mdlVP::CalcularValorPais();
        benchmark::DoNotOptimize(mdlVP::vecPaises[50].Valor);
    }
}
BENCHMARK(BM_CalcularValorPais);

} // namespace
