/*
 * Maps picture pixels to country ids through an array of cells stored row by row. Dimensiones must
 * come first, as it sizes the array and gives CalcularCeldas its divisors; PaisEn then divides a
 * point by the cell size. A cell outside the grid makes matMapa throw, while PaisEn answers 0.
 */
#include "Rejilla.h"

#include "Errores.h"

#include <cmath>

void Rejilla::Dimensiones(std::int16_t columnas, std::int16_t filas)
{
    intColumnasMapa = columnas;
    intFilasMapa = filas;
    Vaciar();
}

void Rejilla::CalcularCeldas(QSize interior)
{
    intAnchoCelda = static_cast<std::int16_t>(std::nearbyint(static_cast<double>(interior.width()) / intColumnasMapa));
    intAltoCelda = static_cast<std::int16_t>(std::nearbyint(static_cast<double>(interior.height()) / intFilasMapa));
}

void Rejilla::Vaciar()
{
    celdas_.assign(static_cast<size_t>((intColumnasMapa + 1) * (intFilasMapa + 1)), 0);
}

int Rejilla::Indice(int x, int y) const
{
    if (x < 0 || y < 0 || x > intColumnasMapa || y > intFilasMapa)
        throw mdlInterfase::ErrorEjecucion(mdlInterfase::ErrSubindice, QStringLiteral("Subíndice fuera del intervalo"));
    return y * (intColumnasMapa + 1) + x;
}

std::uint8_t& Rejilla::matMapa(int x, int y)
{
    return celdas_[static_cast<size_t>(Indice(x, y))];
}

std::uint8_t Rejilla::matMapa(int x, int y) const
{
    return celdas_[static_cast<size_t>(Indice(x, y))];
}

std::uint8_t Rejilla::PaisEn(double x, double y) const
{
    if (intAnchoCelda <= 0 || intAltoCelda <= 0)
        return 0;
    const double px = std::nearbyint(x);
    const double py = std::nearbyint(y);
    // Checked before dividing, since integer division truncates toward zero and would put pixel -3
    // in column 0.
    if (px < 0 || py < 0)
        return 0;
    // With 60 columns over 605 pixels a cell is 10 wide, so pixel 604 falls in column 60, the
    // extra one.
    const int columna = static_cast<int>(px) / intAnchoCelda;
    const int fila = static_cast<int>(py) / intAltoCelda;
    if (columna > intColumnasMapa || fila > intFilasMapa)
        return 0;
    return celdas_[static_cast<size_t>(fila * (intColumnasMapa + 1) + columna)];
}
