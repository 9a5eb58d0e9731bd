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
// Lines of a flood (256 bytes each on the wire) that a closed connection
// leaves whole: as many as fit in what the server keeps of one (64 KiB).
constexpr int kLineasQueDeja = 240;
// Lines of a flood that are more than the server keeps of a closed
// connection, and no more than the systems take in before its close: the
// close is seen although the server reads none of it.
constexpr int kLineasDeMas = 440;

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
