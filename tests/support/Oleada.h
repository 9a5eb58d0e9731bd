#pragma once
// Connections that flood the server and close, in a thread of their own:
// `juntas` at a time, each writing its bytes as fast as the server takes
// them (or only until the server holds it: its writes make no progress for
// a moment), then all of them closing their side at the same moment, as
// clients that leave do; each then takes what it is sent until the server
// lets it go, so that nothing of it is ever reset from this side. The next
// ones open a twentieth of a second after the last closed, at the earliest.
#include <QtGlobal>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace soporte {

class Oleada {
public:
    struct Plan {
        int conexiones = 0;
        int juntas = 1;                               // opened, and closed, together
        std::function<std::string(int k)> bytes;      // what connection k writes
        bool hastaFrenar = false;                     // it closes as soon as the server holds it
    };

    Oleada(quint16 puerto, Plan plan);
    ~Oleada();
    Oleada(const Oleada&) = delete;
    Oleada& operator=(const Oleada&) = delete;

    // Connections whose side it has closed.
    int Cerradas() const { return cerradas_; }
    // All its connections have been let go.
    bool Terminado() const { return terminado_; }
    // Bytes written on the connections the server let go without a reset,
    // and on all of them.
    qint64 EscritosLimpios() const { return limpios_; }
    qint64 Escritos() const { return escritos_; }

private:
    void Correr(quint16 puerto, const Plan& plan);

    std::atomic<bool> fin_{false};
    std::atomic<int> cerradas_{0};
    std::atomic<qint64> limpios_{0};
    std::atomic<qint64> escritos_{0};
    std::atomic<bool> terminado_{false};
    std::thread hilo_;
};

} // namespace soporte
