// The tabulated battle probability against the roll-by-roll reference.
// Compare BM_Conquista_Tabla and BM_Conquista_Referencia on the same pair for the ratio.
#include "mdlProbabilidades.h"
#include "referencia/ReferenciaConquista.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

namespace {

using Reloj = std::chrono::steady_clock;

double Segundos(Reloj::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Gives the mean time of one call, in seconds, over a million calls. BM_Conquista_Referencia
// divides its own time per call by it.
double SegundosPorAtaque(std::int16_t A, std::int16_t D)
{
    constexpr int kVeces = 1000000;
    double suma = mdlProbabilidades::ProbabilidadAtaque(A, D);  // the table is filled before timing
    const auto inicio = Reloj::now();
    for (int i = 0; i < kVeces; ++i) {
        // The arguments never change, so without this the compiler could compute the call once and
        // reuse the result.
        benchmark::DoNotOptimize(A);
        suma += mdlProbabilidades::ProbabilidadAtaque(A, D);
    }
    // The sum has to count as used before the clock is read, or the whole loop could be dropped.
    benchmark::DoNotOptimize(suma);
    return Segundos(Reloj::now() - inicio) / kVeces;
}

void BM_Ataque_Grilla(benchmark::State& estado)
{
    for (auto _ : estado) {
        double suma = 0.0;
        for (std::int16_t a = 0; a <= 200; ++a)
            for (std::int16_t d = 0; d <= 200; ++d)
                suma += mdlProbabilidades::ProbabilidadAtaque(a, d);
        benchmark::DoNotOptimize(suma);
    }
    // One iteration makes 201 x 201 = 40401 calls, so the items per second in the report are calls
    // per second.
    estado.SetItemsProcessed(estado.iterations() * 201 * 201);
}
BENCHMARK(BM_Ataque_Grilla);

// Each pair arrives as range(0) for A and range(1) for D. The three benchmarks share the list, so
// their rows can be compared pair by pair.
void Pares(benchmark::internal::Benchmark* b)
{
    b->Args({10, 40})->Args({12, 16})->Args({3, 400});
}

void BM_Conquista_Tabla(benchmark::State& estado)
{
    const auto A = static_cast<std::int16_t>(estado.range(0));
    const auto D = static_cast<std::int16_t>(estado.range(1));
    for (auto _ : estado)
        benchmark::DoNotOptimize(mdlProbabilidades::ProbabilidadConquista(A, D));
}
BENCHMARK(BM_Conquista_Tabla)->Apply(Pares);

void BM_Ataque_Par(benchmark::State& estado)
{
    const auto A = static_cast<std::int16_t>(estado.range(0));
    const auto D = static_cast<std::int16_t>(estado.range(1));
    for (auto _ : estado)
        benchmark::DoNotOptimize(mdlProbabilidades::ProbabilidadAtaque(A, D));
}
BENCHMARK(BM_Ataque_Par)->Apply(Pares);

void BM_Conquista_Referencia(benchmark::State& estado)
{
    const auto A = static_cast<std::int16_t>(estado.range(0));
    const auto D = static_cast<std::int16_t>(estado.range(1));
    const auto inicio = Reloj::now();
    for (auto _ : estado)
        benchmark::DoNotOptimize(referencia::ProbabilidadConquista(A, D));
    // The loop is also timed by hand because the ratio needs the time per call here, inside the
    // function. It is read before the counters below, whose own calls would otherwise be counted
    // in it.
    const double porLlamada = Segundos(Reloj::now() - inicio) / static_cast<double>(estado.iterations());
    estado.counters["evaluaciones"] = static_cast<double>(referencia::Evaluaciones(A, D));
    // How many times slower the reference is than the attack probability the decisions call.
    estado.counters["razon"] = porLlamada / SegundosPorAtaque(A, D);
}
BENCHMARK(BM_Conquista_Referencia)->Apply(Pares)->Unit(benchmark::kMillisecond);

} // namespace
