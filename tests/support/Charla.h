#pragma once
// Chat floods for the protocol tests: numbered lines (ParEnHilo::Linea) that
// a peer can check all arrived, each source's in order.
#include "Catalogo.h"
#include "ParEnHilo.h"

#include <QString>
#include <cstdio>
#include <string>
#include <utility>

namespace soporte {

constexpr int kLargoLinea = 250;

// Numbered chat lines of one source, from number `desde` on, as one write.
inline std::string Inundacion(int lineas, int fuente = 0, int desde = 0)
{
    std::string bytes;
    for (int i = desde; i < desde + lineas; ++i)
        bytes += Catalogo::AlServidor(Catalogo::MensajeChatSaliente,
                                      QString::fromStdString(ParEnHilo::Linea(i, kLargoLinea, fuente)))
                     .toStdString();
    return bytes;
}

// The source and number of a numbered line; {-1, -1} for any other text.
inline std::pair<int, int> NumeroDeLinea(const QString& texto)
{
    int fuente = -1, numero = -1;
    if (std::sscanf(texto.toLatin1().constData(), "L%2d-%6d-", &fuente, &numero) != 2)
        return {-1, -1};
    return {fuente, numero};
}

} // namespace soporte
