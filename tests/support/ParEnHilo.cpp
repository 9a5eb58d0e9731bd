/*
 * Runs one raw-socket peer on its own thread: it connects, then in a loop writes its flood, reads
 * within its pace and cuts what it read into messages to count and check. Bytes gather in
 * `pendiente_` until a message is known to be whole. The loop ends when told to stop, when the
 * socket closes or fails, at a line out of order, or once it has its lines and has written
 * everything. Flags and counters are atomics, readable meanwhile; the list of other chat lines is
 * not, so the thread must be stopped first.
 */
#include "ParEnHilo.h"

#include "Crudo.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace soporte {

namespace {

// The fields a message has when its bars alone make it whole (the last one
// read may not be followed by the next "#" for a while); 0 when only the
// next "#" tells.
long BarrasDe(std::string_view mensaje)
{
    // The bar after the code counts too: "501|1|hola|" is whole at its third bar.
    if (mensaje.starts_with("501|"))
        return 3;
    if (mensaje.starts_with("105|"))
        return 14;
    if (mensaje.starts_with("202|"))
        return 2;
    return 0;
}

// The smallest read of a peer with a pace: it reads once it may take this much.
constexpr double kLecturaMinima = 1024;

double Segundos(ParEnHilo::Reloj::duration d)
{
    return std::chrono::duration<double>(d).count();
}

} // namespace

ParEnHilo::ParEnHilo(unsigned short puerto, Modo modo, int lineas)
    : modo_(std::move(modo)), lineas_(lineas), hilo_([this, puerto] { Correr(puerto); })
{
}

std::string ParEnHilo::Linea(int i, int largo, int fuente)
{
    char numero[24];
    std::snprintf(numero, sizeof numero, "L%02d-%06d-", fuente, i);
    std::string t(numero);
    // Linea(7, 20, 3) gives "L03-000007-" and nine x; a `largo` under 11 leaves the prefix uncut.
    t.resize(static_cast<size_t>(std::max<int>(largo, static_cast<int>(t.size()))), 'x');
    return t;
}

void ParEnHilo::Parar()
{
    fin_ = true;
    if (hilo_.joinable())
        hilo_.join();
}

void ParEnHilo::Correr(unsigned short puerto)
{
    fd_ = ConectarCrudo(puerto, modo_.recepcion);
    if (fd_ < 0) {
        cerrado_ = true;
        return;
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    conectado_ = true;
    escrito_ = modo_.enviar.empty();
    const auto inicio = Reloj::now();
    auto tramo = inicio;  // when it last came back from a pause
    double leidos = 0;
    while (!fin_ && !cerrado_ && !desordenado_ && !(lineas_ > 0 && recibidas_ >= lineas_ && escrito_)) {
        const auto ahora = Reloj::now();
        if (modo_.entrePausas > 0 && Segundos(ahora - tramo) >= modo_.entrePausas) {
            const auto hasta = ahora + std::chrono::duration<double>(modo_.pausa);
            // Sleeps in short slices so that a stop is noticed during a long pause. The allowance
            // below counts from `inicio` and keeps growing meanwhile: at 2048 bytes a second, a
            // pause of 3 s leaves 6144 more bytes to catch up on.
            while (!fin_ && Reloj::now() < hasta)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            tramo = Reloj::now();
            continue;
        }
        size_t permitido = 64 * 1024;
        if (modo_.bytesPorSegundo > 0) {
            // At 2048 bytes a second this is 1024 at the start; once those are read it falls to 0
            // and is back at 1024 half a second later. Below that nothing is read, so the reads do
            // not shrink to a few bytes.
            const double falta = kLecturaMinima + modo_.bytesPorSegundo * Segundos(ahora - inicio) - leidos;
            permitido = falta < kLecturaMinima ? 0 : static_cast<size_t>(std::min(falta, 64.0 * 1024));
        }
        pollfd p{fd_, static_cast<short>((permitido > 0 ? POLLIN : 0) | (escrito_ ? 0 : POLLOUT)), 0};
        if (p.events == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        if (::poll(&p, 1, 20) <= 0)
            continue;
        if ((p.revents & POLLOUT) && !Escribir())
            break;
        if (permitido > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR))) {
            // Taken before the read and compared before Enmarcar, which erases what it handles.
            const ssize_t antes = static_cast<ssize_t>(pendiente_.size());
            if (!Leer(permitido))
                break;
            leidos += static_cast<double>(static_cast<ssize_t>(pendiente_.size()) - antes);
            Enmarcar();
        }
    }
    ::close(fd_);
}

bool ParEnHilo::Leer(size_t maximo)
{
    char bytes[64 * 1024];
    const ssize_t n = ::recv(fd_, bytes, std::min(sizeof bytes, maximo), 0);
    if (n < 0 && errno == EAGAIN)
        return true;
    if (n <= 0) {
        cerrado_ = true;
        return false;
    }
    pendiente_.append(bytes, static_cast<size_t>(n));
    return true;
}

bool ParEnHilo::Escribir()
{
    const std::string& todo = modo_.enviar;
    const ssize_t n = ::send(fd_, todo.data() + escritos_, todo.size() - escritos_, MSG_NOSIGNAL);
    if (n < 0 && errno == EAGAIN)
        return true;
    if (n <= 0) {
        cerrado_ = true;
        return false;
    }
    escritos_ += static_cast<size_t>(n);
    escrito_ = escritos_ == todo.size();
    return true;
}

// Every message followed by the next "#" is whole; so is one whose bars make it so.
void ParEnHilo::Enmarcar()
{
    // From "#501|1|a|#20" the first message is handled and "#20" stays for the next read. Bytes
    // before the first "#" are dropped.
    size_t inicio = pendiente_.find('#');
    while (inicio != std::string::npos) {
        size_t siguiente = pendiente_.find('#', inicio + 1);
        if (siguiente == std::string::npos) {
            const std::string_view resto = std::string_view(pendiente_).substr(inicio + 1);
            const long barras = BarrasDe(resto);
            if (barras == 0 || std::count(resto.begin(), resto.end(), '|') < barras)
                break;
            siguiente = pendiente_.size();
        }
        Atender(std::string_view(pendiente_).substr(inicio + 1, siguiente - inicio - 1));
        inicio = siguiente < pendiente_.size() ? siguiente : std::string::npos;
    }
    pendiente_.erase(0, inicio == std::string::npos ? pendiente_.size() : inicio);
}

void ParEnHilo::Atender(std::string_view mensaje)
{
    const int codigo = std::atoi(std::string(mensaje.substr(0, mensaje.find('|'))).c_str());
    if (codigo >= 0 && codigo < kCodigos)
        ++cuentas_[codigo];
    if (codigo == 202) {
        ::send(fd_, "#203||", 6, MSG_NOSIGNAL);
        return;
    }
    if (codigo != 501)
        return;
    // The search starts just past "501|", so it finds the bar that ends the second field; the text
    // follows it.
    const size_t barra = mensaje.find('|', 4);
    if (barra == std::string_view::npos)
        return;
    std::string_view texto = mensaje.substr(barra + 1);
    if (texto.ends_with('|'))
        texto.remove_suffix(1);
    if (!texto.starts_with('L') || texto.size() < 11 || texto[3] != '-') {
        otras_.emplace_back(std::string(texto), Reloj::now());
        return;
    }
    // A peer that waits for no lines may have come in the middle of them.
    if (lineas_ == 0)
        return;
    const size_t fuente = static_cast<size_t>(std::atoi(std::string(texto.substr(1, 2)).c_str()));
    if (fuente >= siguientes_.size())
        siguientes_.resize(fuente + 1, 0);
    // Each source counts from 0, so a lost, repeated or swapped line differs from the number owed
    // and ends the loop.
    if (std::atoi(std::string(texto.substr(4, 6)).c_str()) != siguientes_[fuente]) {
        desordenado_ = true;
        return;
    }
    ++siguientes_[fuente];
    ++recibidas_;
}

} // namespace soporte
