/*
 * Draws numbers from one shared Mersenne Twister: Rnd scales a raw value, Aleatorio stretches it
 * over a range and Dado asks for 1 to 6, so a draw through one shifts what the others get next.
 */
#include "Aleatorio.h"

#include "Errores.h"

#include <cmath>
#include <limits>
#include <random>

namespace mdlInterfase {

namespace {
std::mt19937& Generador()
{
    static std::mt19937 generador; // default seed: the same sequence at every start
    return generador;
}

bool EsCorto(long v)
{
    return v >= std::numeric_limits<short>::min() && v <= std::numeric_limits<short>::max();
}
} // namespace

float Rnd()
{
    // 24 random bits: every value is exact in single precision and below 1.
    return static_cast<float>(Generador()() >> 8) * (1.0f / 16777216.0f);
}

void Randomize(std::uint32_t semilla)
{
    Generador().seed(semilla);
}

short Aleatorio(int lo, int hi)
{
    short resultado = 0;
    Atrapar(QStringLiteral("Aleatorio"), QStringLiteral("mdlInterfase"), [&] {
        const long ancho = static_cast<long>(hi) - lo + 1;
        // The width must fit too: -32768 to 32767 has valid ends but a width of 65536, so it
        // raises and resultado stays 0.
        if (!EsCorto(lo) || !EsCorto(hi) || !EsCorto(ancho))
            throw ErrorEjecucion(ErrDesbordamiento, QStringLiteral("Desbordamiento"));
        // For 1 to 6 the width is 6: a draw of 0.5 gives 3.0, hence 4.
        const float producto = Rnd() * static_cast<float>(ancho);
        const long valor = static_cast<long>(std::floor(producto)) + lo;
        if (!EsCorto(valor))
            throw ErrorEjecucion(ErrDesbordamiento, QStringLiteral("Desbordamiento"));
        resultado = static_cast<short>(valor);
    });
    return resultado;
}

short Dado()
{
    short cara = 0;
    Atrapar(QStringLiteral("Dado"), QStringLiteral("mdlInterfase"), [&] { cara = Aleatorio(1, 6); });
    return cara;
}

} // namespace mdlInterfase
