#pragma once
// One generated database opened read only on a connection of its own, so that
// the three files can be read side by side.
#include <QString>
#include <QVariantList>

#include <set>
#include <utility>
#include <vector>

namespace datos {

using Frontera = std::pair<int, int>;

class BaseLectura {
public:
    // A file of the pristine folder (Servidor.zorv, Cliente.zorv, Virtual.zorv).
    explicit BaseLectura(const QString& archivo);
    ~BaseLectura();
    BaseLectura(const BaseLectura&) = delete;
    BaseLectura& operator=(const BaseLectura&) = delete;

    std::vector<QVariantList> Filas(const QString& sql) const;
    QVariant Valor(const QString& sql) const;
    // Every Limites row as (desde, hasta).
    std::set<Frontera> Limites() const;

private:
    QString conexion_;
};

// The three generated files.
inline const char* const kArchivos[] = {"Servidor.zorv", "Cliente.zorv", "Virtual.zorv"};

} // namespace datos
