/*
 * Reports closed peers through an epoll set that the Qt event loop watches with a single notifier.
 * Vigilar stores the connection id inside the event, and Atender hands it back to the callback, so
 * no table from descriptor to id is kept.
 */
#include "Cierres.h"

#include <array>
#include <utility>

#include <sys/epoll.h>
#include <unistd.h>

namespace mdlServidor {

Cierres::Cierres(std::function<void(quint64)> alCerrar, QObject* padre)
    : QObject(padre), alCerrar_(std::move(alCerrar)), epoll_(::epoll_create1(EPOLL_CLOEXEC))
{
    if (epoll_ < 0)
        return;
    aviso_ = std::make_unique<QSocketNotifier>(epoll_, QSocketNotifier::Read);
    connect(aviso_.get(), &QSocketNotifier::activated, this, &Cierres::Atender);
}

Cierres::~Cierres()
{
    // The notifier goes first because it must not outlive the descriptor it watches.
    aviso_.reset();
    if (epoll_ >= 0)
        ::close(epoll_);
}

void Cierres::Vigilar(int descriptor, quint64 id)
{
    // Edge-triggered on the close alone: what the peer sends, or takes, never
    // wakes the loop for it.
    epoll_event e{};
    e.events = EPOLLRDHUP | EPOLLET;
    e.data.u64 = id;
    if (epoll_ >= 0)
        ::epoll_ctl(epoll_, EPOLL_CTL_ADD, descriptor, &e);
}

void Cierres::Olvidar(int descriptor)
{
    if (epoll_ >= 0)
        ::epoll_ctl(epoll_, EPOLL_CTL_DEL, descriptor, nullptr);
}

void Cierres::Atender()
{
    std::array<epoll_event, 32> vistos{};
    // A zero timeout keeps the loop from blocking; a failure returns -1 and calls nothing.
    const int n = ::epoll_wait(epoll_, vistos.data(), static_cast<int>(vistos.size()), 0);
    for (int i = 0; i < n; ++i)
        alCerrar_(vistos[static_cast<size_t>(i)].data.u64);
}

} // namespace mdlServidor
