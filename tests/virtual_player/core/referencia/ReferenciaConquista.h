#pragma once
// The battle probability computed roll by roll with no memory, exactly as the
// rules define it. Used only by the tests and the benchmarks as the reference
// the tabulated version must equal bit for bit; far too slow for play.
#include "mdlProbabilidades.h"

#include <algorithm>
#include <cstdint>

namespace referencia {

// Called with every pair the recursion evaluates and the value it got.
struct SinVisita {
    void operator()(int, int, double) const {}
};

template <class Visita = SinVisita>
double ProbabilidadConquista(std::int16_t A, std::int16_t D, Visita& visita)
{
    using namespace mdlProbabilidades;
    double r;
    if (A <= 0) {
        r = 0.0;
    } else if (D <= 0) {
        r = 1.0;
    } else {
        const std::int16_t a = CantidadDados(A);
        const std::int16_t d = CantidadDados(D);
        const std::int16_t n = CantidadDados(std::min(A, D));
        auto termino = [&](int pierdeA, int pierdeD) {
            return ProbabilidadTirada(a, d, static_cast<std::int16_t>(a - pierdeA),
                                      static_cast<std::int16_t>(d - pierdeD)) *
                   ProbabilidadConquista(static_cast<std::int16_t>(A - pierdeA),
                                         static_cast<std::int16_t>(D - pierdeD), visita);
        };
        if (n == 1)
            r = termino(1, 0) + termino(0, 1);
        else if (n == 2)
            r = termino(2, 0) + termino(0, 2) + termino(1, 1);
        else
            r = termino(3, 0) + termino(0, 3) + termino(1, 2) + termino(2, 1);
    }
    visita(A, D, r);
    return r;
}

inline double ProbabilidadConquista(std::int16_t A, std::int16_t D)
{
    SinVisita nada;
    return ProbabilidadConquista(A, D, nada);
}

// Number of evaluations the recursion makes for a pair.
inline long long Evaluaciones(std::int16_t A, std::int16_t D)
{
    long long cuenta = 0;
    auto contar = [&](int, int, double) { ++cuenta; };
    ProbabilidadConquista(A, D, contar);
    return cuenta;
}

} // namespace referencia
