#pragma once
// What a dispatcher was handed, in order, for the framing tests to compare.
#include "mdlInterfase.h"

#include <QStringList>
#include <ostream>
#include <vector>

namespace prueba {

struct Recibido {
    int codigo;
    QStringList campos;
    bool operator==(const Recibido&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Recibido& r)
{
    return os << r.codigo << "[" << r.campos.join(u',').toStdString() << "]";
}

struct Captura {
    std::vector<Recibido> mensajes;
    mdlInterfase::Distribuidor distribuidor()
    {
        return [this](int c, const QStringList& f) { mensajes.push_back({c, f}); };
    }
};

} // namespace prueba
