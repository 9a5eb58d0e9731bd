// One look at the server the client started and waits for, with 20,000
// sockets open on the machine (10,000 loopback connections, their far ends
// in a child process): as the client took it before, reading the system's
// socket tables for a listener of that process and then its process table,
// twenty times a second on the window's thread; as it takes it now, one turn
// of the event loop, which watches the channel the server tells on and the
// process's own descriptor; and the one check left, made once when a server
// ended, whether another listens on its port.
#include "Lanzador.h"
#include "Oyentes.h"
#include "TablasSistema.h"

#include <QCoreApplication>
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kConexiones = 10000;
// A port nothing listens on, as the awaited server's while it starts.
constexpr quint16 kPuertoDelServidor = 1;

// Both ends of kConexiones loopback connections, held open while the benchmarks run.
class Conexiones {
public:
    Conexiones()
    {
        rlimit limite{};
        ::getrlimit(RLIMIT_NOFILE, &limite);
        limite.rlim_cur = limite.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limite);
        const int oyente = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in direccion{};
        direccion.sin_family = AF_INET;
        direccion.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t largo = sizeof direccion;
        ::bind(oyente, reinterpret_cast<sockaddr*>(&direccion), sizeof direccion);
        ::listen(oyente, 4096);
        ::getsockname(oyente, reinterpret_cast<sockaddr*>(&direccion), &largo);
        int listo[2];
        if (::pipe(listo) != 0)
            return;
        hijo_ = ::fork();
        if (hijo_ == 0) {
            std::vector<int> lados;
            for (int i = 0; i < kConexiones; ++i)
                lados.push_back(::accept(oyente, nullptr, nullptr));
            [[maybe_unused]] const auto n = ::write(listo[1], "x", 1);
            ::pause();
            ::_exit(0);
        }
        ::close(oyente);
        for (int i = 0; i < kConexiones; ++i) {
            const int s = ::socket(AF_INET, SOCK_STREAM, 0);
            if (::connect(s, reinterpret_cast<sockaddr*>(&direccion), sizeof direccion) == 0)
                clientes_.push_back(s);
        }
        char c = 0;
        [[maybe_unused]] const auto n = ::read(listo[0], &c, 1);
        ::close(listo[0]);
        ::close(listo[1]);
    }
    ~Conexiones()
    {
        for (int s : clientes_)
            ::close(s);
        if (hijo_ > 0) {
            ::kill(hijo_, SIGKILL);
            ::waitpid(hijo_, nullptr, 0);
        }
    }
    int Abiertas() const { return static_cast<int>(clientes_.size()) * 2; }

private:
    pid_t hijo_ = -1;
    std::vector<int> clientes_;
};

const Conexiones* conexiones = nullptr;
// The server being waited for: a program that neither listens nor ends.
cliente::ProcesoServidor* esperado = nullptr;

// The look as the client took it: a listener of that process on the port,
// else whether the process has ended.
cliente::ServidorIniciado::Estado EstadoLeidoDeLasTablas(qint64 pid, quint16 puerto)
{
    using Estado = cliente::ServidorIniciado::Estado;
    if (soporte::PuertoEscuchando(puerto, pid))
        return Estado::Escuchando;
    return soporte::ProcesoTerminado(pid) ? Estado::Terminado : Estado::Arrancando;
}

void BM_MiradaLeyendoLasTablas(benchmark::State& estado)
{
    const qint64 pid = esperado->Pid();
    for (auto _ : estado)
        benchmark::DoNotOptimize(EstadoLeidoDeLasTablas(pid, kPuertoDelServidor));
    estado.counters["sockets"] = conexiones->Abiertas();
}
BENCHMARK(BM_MiradaLeyendoLasTablas)->Unit(benchmark::kMillisecond);

void BM_MiradaDelProcesoMismo(benchmark::State& estado)
{
    for (auto _ : estado) {
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(esperado->EstadoActual());
    }
    estado.counters["sockets"] = conexiones->Abiertas();
}
BENCHMARK(BM_MiradaDelProcesoMismo)->Unit(benchmark::kMicrosecond);

void BM_ComprobacionDelPuertoAlTerminar(benchmark::State& estado)
{
    for (auto _ : estado)
        benchmark::DoNotOptimize(cliente::PuertoConOyente(kPuertoDelServidor));
    estado.counters["sockets"] = conexiones->Abiertas();
}
BENCHMARK(BM_ComprobacionDelPuertoAlTerminar)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Before the program has any thread: the far ends live in a child of a plain fork.
    const Conexiones abiertas;
    conexiones = &abiertas;
    QCoreApplication aplicacion(argc, argv);
    cliente::LanzadorSistema lanzador;
    esperado = lanzador.IniciarServidor(QStringLiteral("/bin/sleep"), {QStringLiteral("3600")}, QStringLiteral("/"));
    if (!esperado)
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Ended as the client ends one it gives up on.
    esperado->Terminar();
    return 0;
}
