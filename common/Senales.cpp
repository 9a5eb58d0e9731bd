#include "Senales.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace mdlInterfase {

namespace {
int tuberia[2] = {-1, -1};
std::function<void()> finDelPrograma;
// An end asked for before the application's loop runs ends nothing; the loop
// asks again when it starts.
bool finPedido = false;

void AlRecibirSenal(int)
{
    // The write end never blocks: a signal that finds the pair full is already
    // announced. The interrupted code keeps its errno.
    const int guardado = errno;
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(tuberia[1], &c, 1);
    errno = guardado;
}

void Finalizar()
{
    if (finDelPrograma)
        finDelPrograma();
    else
        QCoreApplication::quit();
}
} // namespace

void AtenderSenalesDeFin(std::function<void()> fin)
{
    finDelPrograma = std::move(fin);
    // Closed on exec: a program this one starts never holds the pair.
    if (tuberia[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, tuberia) != 0)
        return;
    ::fcntl(tuberia[1], F_SETFL, ::fcntl(tuberia[1], F_GETFL) | O_NONBLOCK);
    ::fcntl(tuberia[0], F_SETFL, ::fcntl(tuberia[0], F_GETFL) | O_NONBLOCK);
    auto* aviso = new QSocketNotifier(tuberia[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(aviso, &QSocketNotifier::activated, aviso, [] {
        char c[64];
        while (::read(tuberia[0], c, sizeof c) > 0) {
        }
        finPedido = true;
        Finalizar();
    });
    struct sigaction sa {};
    sa.sa_handler = AlRecibirSenal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

int EjecutarHastaElFin()
{
    if (finPedido)
        QTimer::singleShot(0, QCoreApplication::instance(), &Finalizar);
    return QCoreApplication::exec();
}

} // namespace mdlInterfase
