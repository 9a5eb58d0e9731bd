/*
 * Answers every picture request with an empty pixmap or icon.
 */
#include "Imagenes.h"

namespace Imagenes {

QPixmap Ficha(int, qreal)
{
    return {};
}

QIcon Boton(int)
{
    return {};
}

QIcon Bandeja(bool)
{
    return {};
}

QIcon Programa()
{
    return {};
}

} // namespace Imagenes
