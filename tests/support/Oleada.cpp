/*
 * Floods a server from one thread with batches of raw connections. Each pass opens a batch when
 * none is being written, polls the open sockets, drains what the server sent and writes what the
 * sockets take. A batch sits in `tanda` until all its connections are done, then moves to
 * `saliendo`, where each one stays until the server lets it go. Progress is published through
 * atomics, so the owner can read it meanwhile.
 */
#include "Oleada.h"

#include "Crudo.h"

#include <cerrno>
#include <chrono>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace soporte {

namespace {

using Reloj = std::chrono::steady_clock;

struct Conexion {
    int fd = -1;
    std::string bytes;
    size_t hechos = 0;
    Reloj::time_point avance;
};

// Takes what came; false once the server has let it go, `limpia` when it
// did so with its close rather than a reset.
bool Tomar(const Conexion& c, bool& limpia)
{
    char bytes[16384];
    ssize_t n = 0;
    while ((n = ::recv(c.fd, bytes, sizeof bytes, MSG_DONTWAIT)) > 0) {
    }
    // Here n is 0 after an orderly close and negative after an error; EAGAIN alone means the
    // connection is open and has nothing more to read for now.
    limpia = n == 0;
    return n < 0 && errno == EAGAIN;
}

} // namespace

Oleada::Oleada(quint16 puerto, Plan plan) : hilo_([this, puerto, plan = std::move(plan)] { Correr(puerto, plan); })
{
}

Oleada::~Oleada()
{
    // The loop looks at this flag once a pass, so the join waits for the pass under way, whose
    // poll lasts at most 20 ms.
    fin_ = true;
    hilo_.join();
}

void Oleada::Correr(quint16 puerto, const Plan& plan)
{
    std::vector<Conexion> tanda, saliendo;
    int abiertas = 0;
    // Starts at the clock's epoch, so the first batch does not wait.
    Reloj::time_point siguiente;
    while (!fin_ && (abiertas < plan.conexiones || !tanda.empty() || !saliendo.empty())) {
        if (tanda.empty() && abiertas < plan.conexiones && Reloj::now() >= siguiente) {
            // With 5 connections, 2 together, the batches are 2, 2 and 1.
            for (int i = 0; i < plan.juntas && abiertas < plan.conexiones; ++i) {
                Conexion c{.fd = ConectarCrudo(puerto), .bytes = plan.bytes(abiertas++), .avance = Reloj::now()};
                ::fcntl(c.fd, F_SETFL, ::fcntl(c.fd, F_GETFL) | O_NONBLOCK);
                tanda.push_back(std::move(c));
            }
        }
        std::vector<pollfd> p;
        for (const Conexion& c : saliendo)
            p.push_back({c.fd, POLLIN, 0});
        for (const Conexion& c : tanda)
            p.push_back({c.fd, static_cast<short>(POLLIN | POLLOUT), 0});
        ::poll(p.data(), p.size(), 20);
        std::erase_if(saliendo, [&](const Conexion& c) {
            bool limpia = false;
            if (Tomar(c, limpia))
                return false;
            ::close(c.fd);
            limpios_ += limpia ? static_cast<qint64>(c.hechos) : 0;
            return true;
        });
        // A batch closes together once each of its connections is done.
        bool listas = true;
        for (Conexion& c : tanda) {
            bool limpia = false;
            // One the server let go counts as done.
            if (!Tomar(c, limpia))
                continue;
            const ssize_t n =
                c.hechos < c.bytes.size()
                    ? ::send(c.fd, c.bytes.data() + c.hechos, c.bytes.size() - c.hechos, MSG_NOSIGNAL | MSG_DONTWAIT)
                    : 0;
            if (n > 0) {
                c.hechos += static_cast<size_t>(n);
                escritos_ += n;
                c.avance = Reloj::now();
            }
            // Done means all written, a write that failed for more than a full buffer, or, with
            // `hastaFrenar`, over 500 ms without a byte accepted.
            const bool hecha = c.hechos == c.bytes.size() || (n < 0 && errno != EAGAIN) ||
                               (plan.hastaFrenar && Reloj::now() - c.avance > std::chrono::milliseconds(500));
            listas = listas && hecha;
        }
        if (!tanda.empty() && listas) {
            for (Conexion& c : tanda) {
                ::shutdown(c.fd, SHUT_WR);
                saliendo.push_back(std::move(c));
                ++cerradas_;
            }
            tanda.clear();
            siguiente = Reloj::now() + std::chrono::milliseconds(50);
        }
    }
    for (const Conexion& c : saliendo)
        ::close(c.fd);
    for (const Conexion& c : tanda)
        ::close(c.fd);
    terminado_ = true;
}

} // namespace soporte
