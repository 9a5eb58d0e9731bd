#pragma once
// The numeric rules the virtual player's values depend on: 16-bit and 8-bit
// integers that overflow as errors, banker's rounding, divisions that fail on
// zero, and table subscripts that are checked. Each failure is an ErrorEjecucion
// for the trap of the routine that called.
#include "Errores.h"

#include <QVariant>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace aritmetica {

constexpr long ErrDivisionPorCero = 11;

// A whole number that must fit the width it is stored in.
std::int16_t Entero16(long long valor);
std::uint8_t Byte(long long valor);

// A float or double rounded to the nearest integer, a half to the even neighbour.
std::int16_t Redondear16(double valor);

// a / b in double; b = 0 fails (0 / 0 as an overflow, anything else as a division by zero).
double Dividir(double a, double b);

// A database value read as a whole number; null or non-numeric values fail.
long long Entero(const QVariant& valor);

// Element i of a table, failing when i is outside it.
template <class T>
T& En(std::vector<T>& tabla, long long i)
{
    if (i < 0 || static_cast<unsigned long long>(i) >= tabla.size())
        throw mdlInterfase::ErrorEjecucion(mdlInterfase::ErrSubindice,
                                           QStringLiteral("El subíndice está fuera del intervalo"));
    return tabla[static_cast<std::size_t>(i)];
}

template <class T>
const T& En(const std::vector<T>& tabla, long long i)
{
    return En(const_cast<std::vector<T>&>(tabla), i);
}

} // namespace aritmetica
