#include "Senales.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace mdlInterfase {

namespace {
int tuberia[2] = {-1, -1};
// A quit asked for before the application's loop runs ends nothing; the loop
// asks again when it starts.
bool finPedido = false;

void AlRecibirSenal(int)
{
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(tuberia[1], &c, 1);
}
} // namespace

void TerminarConSenales()
{
    if (tuberia[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, tuberia) != 0)
        return;
    auto* aviso = new QSocketNotifier(tuberia[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(aviso, &QSocketNotifier::activated, aviso, [] {
        char c;
        [[maybe_unused]] const auto n = ::read(tuberia[0], &c, 1);
        finPedido = true;
        QCoreApplication::quit();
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
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    return QCoreApplication::exec();
}

} // namespace mdlInterfase
