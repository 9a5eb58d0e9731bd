#pragma once
// The messages a test's peer has received, in order, and the waits for them.
#include <QStringList>
#include <optional>
#include <ostream>
#include <vector>

namespace soporte {

struct Recibido {
    int codigo;
    QStringList campos;
    bool operator==(const Recibido&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Recibido& r)
{
    return os << r.codigo << "[" << r.campos.join(u',').toStdString() << "]";
}

class Buzon {
public:
    // The first message with that code not taken yet, waiting up to msEspera for
    // it; it counts as taken afterwards.
    std::optional<QStringList> Esperar(int codigo, int msEspera = 5000);
    // True when no message with that code arrives within the wait (nothing is taken).
    bool NoLlega(int codigo, int msEspera = 500);

    const std::vector<Recibido>& Recibidos() const { return recibidos_; }
    // The codes received so far, in order.
    std::vector<int> Codigos() const;
    void Olvidar();

protected:
    void Guardar(int codigo, const QStringList& campos);

private:
    // The index of the first message with that code not taken yet.
    std::optional<size_t> PrimeroSinTomar(int codigo) const;

    std::vector<Recibido> recibidos_;
    std::vector<bool> tomados_;
};

} // namespace soporte
