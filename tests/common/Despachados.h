#pragma once
// What a dispatcher was handed, in order, for the framing tests to compare.
#include "Buzon.h"
#include "mdlInterfase.h"

#include <vector>

namespace prueba {

using soporte::Recibido;

struct Captura {
    std::vector<Recibido> mensajes;
    mdlInterfase::Distribuidor distribuidor()
    {
        return [this](int c, const QStringList& f) { mensajes.push_back({c, f}); };
    }
};

} // namespace prueba
