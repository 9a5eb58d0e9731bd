#pragma once
// What the virtual player's logic needs from the running program: the socket,
// the clock of the thinking pauses, the two timers, the tray and the read-outs.
// ProgramaVP implements it; tests put a recorder in its place.
#include <QString>
#include <cstdint>
#include <chrono>

namespace mdlVP {

using Instante = std::chrono::steady_clock::time_point;

class EntornoVP {
public:
    virtual ~EntornoVP() = default;
    // Hands one framed message to the socket.
    virtual void EnviarTexto(const QString& mensaje) = 0;
    // The thinking pause: the start, and the wait until ms after it, handling no events.
    virtual Instante Ahora() = 0;
    virtual void EsperarHasta(Instante inicio, int milisegundos) = 0;
    // tmr_TimeOut ticking every 1000 ms, or stopped.
    virtual void Vigilancia(bool activa) = 0;
    // tmrActivo blinking the tray icon; off puts the normal picture back.
    virtual void Parpadeo(bool activo) = 0;
    // Ends the program with this exit code; nothing more is handled.
    virtual void Terminar(int codigo) = 0;
    // Read-outs of the hidden window.
    virtual void MostrarEstado(const QString&) {}
    virtual void MostrarEnviado(const QString&) {}
    virtual void MostrarErrorServidor(const QString&) {}
    virtual void MostrarMision(const QString&) {}
    // A country's owner and troops as the board read-out shows them.
    virtual void MostrarPais(std::uint8_t /*pais*/, int /*color*/, int /*tropas*/) {}
};

} // namespace mdlVP
