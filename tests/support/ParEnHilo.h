#pragma once
// A peer in a thread of its own on a raw loopback socket, so that what a
// program's event loop does meanwhile does not change its pace: it takes in
// what the server sends at a set pace (with pauses, as a client's animations
// make), may write a flood as fast as the server takes it meanwhile, answers
// the server's probes, counts what arrives by code and checks that numbered
// chat lines ("L", the source's two digits, "-", six digits, then anything)
// arrive all, and each source's in order.
#include <array>
#include <atomic>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace soporte {

class ParEnHilo {
public:
    using Reloj = std::chrono::steady_clock;

    struct Modo {
        // Its reading pace, with one read of 1 KiB allowed from the start
        // (its first message comes at once); 0 takes what comes as it comes.
        double bytesPorSegundo = 0;
        double entrePausas = 0;      // seconds of reading between two pauses; 0 never pauses
        double pausa = 0;            // seconds each pause lasts
        // The room it has to receive (bytes, doubled by the system); 0 leaves
        // the system's. A small room makes a slow reader's system tell the
        // server of every few bytes it takes, not of every 64 KiB.
        int recepcion = 0;
        std::string enviar = {};     // written while it reads
    };

    // Connects to the server on that port and reads as the mode says until it
    // has `lineas` numbered lines and has written everything, or can get no
    // more; with no lines to wait for, until it is stopped.
    ParEnHilo(unsigned short puerto, Modo modo, int lineas = 0);
    ~ParEnHilo() { Parar(); }
    ParEnHilo(const ParEnHilo&) = delete;
    ParEnHilo& operator=(const ParEnHilo&) = delete;

    // The text of numbered line i of a source, `largo` characters long.
    static std::string Linea(int i, int largo, int fuente = 0);

    bool Conectado() const { return conectado_; }
    // It has every line, or it will get no more.
    bool Terminado() const { return (lineas_ > 0 && recibidas_ >= lineas_) || cerrado_ || desordenado_; }
    bool Completo() const { return recibidas_ == lineas_ && !desordenado_; }
    // The server refused it or closed it.
    bool Cerrado() const { return cerrado_; }
    bool Escrito() const { return escrito_; }
    // Closed before everything it had to write went.
    bool Roto() const { return cerrado_ && !escrito_; }
    int Recibidas() const { return recibidas_; }
    // How many messages with that code arrived.
    int Cuenta(int codigo) const { return codigo >= 0 && codigo < kCodigos ? cuentas_[codigo].load() : 0; }
    // Ends its thread; what follows may be read once it has.
    void Parar();
    // Every other chat line and when it arrived (once stopped).
    const std::vector<std::pair<std::string, Reloj::time_point>>& Otras() const { return otras_; }

private:
    static constexpr int kCodigos = 1000;

    void Correr(unsigned short puerto);
    bool Leer(size_t maximo);
    bool Escribir();
    void Enmarcar();
    void Atender(std::string_view mensaje);

    const Modo modo_;
    const int lineas_;
    int fd_ = -1;
    size_t escritos_ = 0;
    std::string pendiente_;
    std::vector<int> siguientes_;  // the next number each source owes
    std::vector<std::pair<std::string, Reloj::time_point>> otras_;
    std::array<std::atomic<int>, kCodigos> cuentas_{};
    std::atomic<bool> fin_{false};
    std::atomic<bool> conectado_{false};
    std::atomic<bool> cerrado_{false};
    std::atomic<bool> escrito_{false};
    std::atomic<bool> desordenado_{false};
    std::atomic<int> recibidas_{0};
    std::thread hilo_;
};

} // namespace soporte
