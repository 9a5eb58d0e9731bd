/*
 * Keeps pictures numbered from 1: Imagen(1) is the first, and a number below 1 or above Cantidad()
 * throws ErrSubindice instead of reading outside the vector.
 */
#include "Errores.h"
#include "Pinturas.h"

namespace Pinturas {

ListaImagenes::ListaImagenes(std::vector<QImage> imagenes) : imagenes_(std::move(imagenes)) {}

const QImage& ListaImagenes::Imagen(int indice) const
{
    if (indice < 1 || indice > Cantidad())
        throw mdlInterfase::ErrorEjecucion(mdlInterfase::ErrSubindice,
                                           QStringLiteral("Subíndice fuera del intervalo (imagen %1)").arg(indice));
    return imagenes_[static_cast<size_t>(indice - 1)];
}

} // namespace Pinturas
