/*
 * Runs a paced socket reader on its own thread: Correr receives bytes, Enmarcar cuts pendiente_
 * into messages, and Atender answers probes and checks the numbered lines. The atomic flags and
 * counter can be watched from outside meanwhile, while pendiente_ and otras_ are plain members of
 * the reading thread until Parar has joined it.
 */
#include "LectorLento.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace soporte {

// hilo_ is the last member declared, so everything Correr uses is initialised before the thread
// starts; moving it up would break that.
LectorLento::LectorLento(unsigned short puerto, double bytesPorSegundo, int lineas)
    : ritmo_(bytesPorSegundo), lineas_(lineas), hilo_([this, puerto] { Correr(puerto); })
{
}

// Linea(7, 12) gives "L000007-xxxx"; a largo below the eight characters of the prefix leaves the
// prefix whole.
std::string LectorLento::Linea(int i, int largo)
{
    char numero[16];
    std::snprintf(numero, sizeof numero, "L%06d-", i);
    std::string t(numero);
    t.resize(static_cast<size_t>(std::max<int>(largo, static_cast<int>(t.size()))), 'x');
    return t;
}

void LectorLento::Parar()
{
    fin_ = true;
    if (hilo_.joinable())
        hilo_.join();
}

void LectorLento::Correr(unsigned short puerto)
{
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in destino{};
    destino.sin_family = AF_INET;
    destino.sin_port = htons(puerto);
    destino.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ < 0 || ::connect(fd_, reinterpret_cast<const sockaddr*>(&destino), sizeof destino) != 0) {
        // A failed connection counts as closed, so Terminado turns true and nobody waits for lines
        // that cannot come.
        cerrado_ = true;
        if (fd_ >= 0)
            ::close(fd_);
        return;
    }
    conectado_ = true;
    const auto inicio = Reloj::now();
    double leidos = 0;
    char bytes[16 * 1024];
    while (!fin_ && !Terminado()) {
        // The allowance is what the pace permits since the start, less what was read: at 100000
        // bytes a second, after 0.5 s with 40000 read, 10000 may be taken now. Below 1024 it
        // sleeps rather than read in crumbs.
        const double permitido = ritmo_ * std::chrono::duration<double>(Reloj::now() - inicio).count() - leidos;
        if (permitido < 1024) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        pollfd p{fd_, POLLIN, 0};
        // The short wait lets the loop look at fin_ again even when the server sends nothing.
        if (::poll(&p, 1, 20) <= 0)
            continue;
        const ssize_t n = ::recv(fd_, bytes, std::min(sizeof bytes, static_cast<size_t>(permitido)), 0);
        if (n <= 0) {
            cerrado_ = true;
            break;
        }
        leidos += static_cast<double>(n);
        pendiente_.append(bytes, static_cast<size_t>(n));
        Enmarcar();
    }
    ::close(fd_);
}

// Every message followed by the next "#" is whole; so is a chat line whose
// two fields have arrived.
void LectorLento::Enmarcar()
{
    size_t inicio = pendiente_.find('#');
    while (inicio != std::string::npos) {
        size_t siguiente = pendiente_.find('#', inicio + 1);
        if (siguiente == std::string::npos) {
            // "#501|3|hola|" has its three bars and is taken without waiting for another "#"; with
            // fewer it stays in pendiente_ for the next read.
            if (pendiente_.compare(inicio, 5, "#501|") != 0 ||
                std::count(pendiente_.begin() + static_cast<long>(inicio), pendiente_.end(), '|') < 3)
                break;
            siguiente = pendiente_.size();
        }
        Atender(std::string_view(pendiente_).substr(inicio + 1, siguiente - inicio - 1));
        inicio = siguiente < pendiente_.size() ? siguiente : std::string::npos;
    }
    pendiente_.erase(0, inicio == std::string::npos ? pendiente_.size() : inicio);
}

void LectorLento::Atender(std::string_view mensaje)
{
    if (mensaje.starts_with("202|")) {
        ::send(fd_, "#203||", 6, MSG_NOSIGNAL);
        return;
    }
    if (!mensaje.starts_with("501|"))
        return;
    // The search starts past the bar of "501|", so it finds the one that closes the first field:
    // in "501|3|L000007-|" the text begins after the 3.
    const size_t barra = mensaje.find('|', 4);
    if (barra == std::string_view::npos)
        return;
    std::string_view texto = mensaje.substr(barra + 1);
    if (texto.ends_with('|'))
        texto.remove_suffix(1);
    if (!texto.starts_with('L')) {
        otras_.emplace_back(std::string(texto), Reloj::now());
        return;
    }
    // Numbering starts at 0, so the count received is also the next number due; a gap, a repeat or
    // a swap sets desordenado_, which ends the reading.
    if (std::atoi(std::string(texto.substr(1, 6)).c_str()) != recibidas_)
        desordenado_ = true;
    else
        ++recibidas_;
}

} // namespace soporte
