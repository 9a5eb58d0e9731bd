/*
 * Narrows, rounds, divides and converts numbers without shared state, throwing ErrorEjecucion
 * whenever the result would not fit or has no meaning, so that a caller gets either an exact
 * answer or an exception.
 */
#include "Aritmetica.h"

#include <cmath>
#include <limits>

namespace aritmetica {

using mdlInterfase::ErrorEjecucion;

namespace {
[[noreturn]] void Desborde()
{
    throw ErrorEjecucion(mdlInterfase::ErrDesbordamiento, QStringLiteral("Desbordamiento"));
}
} // namespace

std::int16_t Entero16(long long valor)
{
    if (valor < std::numeric_limits<std::int16_t>::min() || valor > std::numeric_limits<std::int16_t>::max())
        Desborde();
    return static_cast<std::int16_t>(valor);
}

std::uint8_t Byte(long long valor)
{
    if (valor < 0 || valor > 255)
        Desborde();
    return static_cast<std::uint8_t>(valor);
}

std::int16_t Redondear16(double valor)
{
    // nearbyint honours the default rounding mode: to nearest, ties to even.
    const double r = std::nearbyint(valor);
    // Tested after rounding: 32767.4 becomes 32767 and fits, 32767.5 becomes 32768 and overflows.
    // The negated form also rejects NaN, for which both comparisons are false.
    if (!(r >= std::numeric_limits<std::int16_t>::min() && r <= std::numeric_limits<std::int16_t>::max()))
        Desborde();
    return static_cast<std::int16_t>(r);
}

double Dividir(double a, double b)
{
    if (b == 0.0) {
        if (a == 0.0)
            Desborde();
        throw ErrorEjecucion(ErrDivisionPorCero, QStringLiteral("División por cero"));
    }
    return a / b;
}

long long Entero(const QVariant& valor)
{
    // Null is tested before the conversion, so it is reported as its own error and not as a type
    // mismatch or a plain 0.
    if (valor.isNull())
        throw ErrorEjecucion(mdlInterfase::ErrUsoNull, QStringLiteral("Uso no válido de Null"));
    bool ok = false;
    const long long n = valor.toLongLong(&ok);
    if (!ok)
        throw ErrorEjecucion(mdlInterfase::ErrTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    return n;
}

} // namespace aritmetica
