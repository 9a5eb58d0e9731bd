#pragma once
// A player whose client takes in what the server sends at a set pace, in a
// thread of its own on a raw loopback socket: it answers the server's probes
// and checks that numbered chat lines ("L" and six digits, then anything)
// arrive all and in order. What a program's event loop does meanwhile does
// not change its pace.
#include <atomic>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace soporte {

class LectorLento {
public:
    using Reloj = std::chrono::steady_clock;

    // Reads at `bytesPorSegundo` from the server on that port, until it has
    // `lineas` numbered lines or can get no more.
    LectorLento(unsigned short puerto, double bytesPorSegundo, int lineas);
    ~LectorLento() { Parar(); }
    LectorLento(const LectorLento&) = delete;
    LectorLento& operator=(const LectorLento&) = delete;

    // The text of numbered line i, `largo` characters long.
    static std::string Linea(int i, int largo);

    bool Conectado() const { return conectado_; }
    // It has every line, or it will get no more.
    bool Terminado() const { return recibidas_ >= lineas_ || cerrado_ || desordenado_; }
    bool Completo() const { return recibidas_ == lineas_ && !desordenado_; }
    bool Cerrado() const { return cerrado_; }
    int Recibidas() const { return recibidas_; }
    // Ends its thread; what follows may be read once it has.
    void Parar();
    // Every other chat line and when it arrived (once stopped).
    const std::vector<std::pair<std::string, Reloj::time_point>>& Otras() const { return otras_; }

private:
    void Correr(unsigned short puerto);
    void Enmarcar();
    void Atender(std::string_view mensaje);

    const double ritmo_;
    const int lineas_;
    int fd_ = -1;
    std::string pendiente_;
    std::vector<std::pair<std::string, Reloj::time_point>> otras_;
    std::atomic<bool> fin_{false};
    std::atomic<bool> conectado_{false};
    std::atomic<bool> cerrado_{false};
    std::atomic<bool> desordenado_{false};
    std::atomic<int> recibidas_{0};
    std::thread hilo_;
};

} // namespace soporte
