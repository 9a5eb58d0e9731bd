#include "Cierres.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include <sys/epoll.h>
#include <unistd.h>

namespace mdlServidor {

namespace {
QString ErrorDelSistema()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}
} // namespace

Cierres::Cierres(std::function<void(quint64)> alCerrar, QObject* padre)
    : QObject(padre), alCerrar_(std::move(alCerrar)), epoll_(::epoll_create1(EPOLL_CLOEXEC))
{
    if (epoll_ < 0) {
        error_ = ErrorDelSistema();
        return;
    }
    aviso_ = std::make_unique<QSocketNotifier>(epoll_, QSocketNotifier::Read);
    connect(aviso_.get(), &QSocketNotifier::activated, this, &Cierres::Atender);
}

Cierres::~Cierres()
{
    aviso_.reset();
    if (epoll_ >= 0)
        ::close(epoll_);
}

bool Cierres::Vigilar(int descriptor, quint64 id, QString& error)
{
    if (epoll_ < 0) {
        error = error_;
        return false;
    }
    // Edge-triggered on the close alone: what the peer sends, or takes, never
    // wakes the loop for it, nor does a close already told while what the
    // peer sent before it waits to be read.
    epoll_event e{};
    e.events = EPOLLRDHUP | EPOLLET;
    e.data.u64 = id;
    if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, descriptor, &e) == 0)
        return true;
    error = ErrorDelSistema();
    return false;
}

void Cierres::Atender()
{
    if (epoll_ < 0)
        return;
    // Every close of this wake-up, however many came at once.
    std::array<epoll_event, 64> vistos{};
    for (;;) {
        const int n = ::epoll_wait(epoll_, vistos.data(), static_cast<int>(vistos.size()), 0);
        for (int i = 0; i < n; ++i)
            alCerrar_(vistos[static_cast<size_t>(i)].data.u64);
        if (n < static_cast<int>(vistos.size()))
            return;
    }
}

} // namespace mdlServidor
