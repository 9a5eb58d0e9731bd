#include "Llegadas.h"

#include "Mensajes.h"

#include <QHostAddress>
#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace mdlServidor {

namespace {

constexpr int kReposo = 100; // ms accepting rests after an error that may stay

// The peer's address as people read it (an IPv4 peer on a dual-stack socket
// shows without its IPv6 prefix).
QString DireccionPar(const QTcpSocket& s)
{
    bool esV4 = false;
    const quint32 v4 = s.peerAddress().toIPv4Address(&esV4);
    return esV4 ? QHostAddress(v4).toString() : s.peerAddress().toString();
}

// Closes at once: the descriptor and what the newcomer sent go now. Its own
// close is nobody's business any more (the abort tells of it at once).
void Rechazar(QTcpSocket* s)
{
    if (!s)
        return;
    s->disconnect();
    s->abort();
    s->deleteLater();
}

// The first descriptor a newcomer may not take: under a small limit the
// program's own needs are small too.
rlim_t PrimeroReservado()
{
    rlimit limite{};
    ::getrlimit(RLIMIT_NOFILE, &limite);
    return limite.rlim_cur - std::min<rlim_t>(Llegadas::ReservaDescriptores, limite.rlim_cur / 4);
}

} // namespace

Llegadas::Llegadas(std::function<void()> alLlegar, std::function<void()> alFaltar, QObject* padre)
    : QObject(padre), alLlegar_(std::move(alLlegar)), alFaltar_(std::move(alFaltar))
{
    reserva_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    plazo_.setSingleShot(true);
    plazo_.setTimerType(Qt::PreciseTimer);
    connect(&plazo_, &QTimer::timeout, this, &Llegadas::RechazarVencidos);
}

Llegadas::~Llegadas()
{
    aviso_.reset();
    if (reserva_ >= 0)
        ::close(reserva_);
}

bool Llegadas::Escuchar(quint16 puerto, QString& error)
{
    if (!servidor_.listen(QHostAddress::Any, puerto)) {
        error = servidor_.errorString();
        return false;
    }
    servidor_.pauseAccepting();
    aviso_ = std::make_unique<QSocketNotifier>(servidor_.socketDescriptor(), QSocketNotifier::Read);
    connect(aviso_.get(), &QSocketNotifier::activated, this, [this] { alLlegar_(); });
    return true;
}

void Llegadas::Pausar(bool pausa)
{
    pausada_ = pausa;
    if (aviso_)
        aviso_->setEnabled(!pausada_ && !reposando_);
}

void Llegadas::Reposar()
{
    if (reposando_)
        return;
    reposando_ = true;
    aviso_->setEnabled(false);
    QTimer::singleShot(kReposo, this, [this] {
        reposando_ = false;
        Pausar(pausada_);
    });
}

bool Llegadas::Tomar()
{
    if (!aviso_ || reposando_)
        return false;
    const int escucha = static_cast<int>(servidor_.socketDescriptor());
    // A connection whose peer has closed (by a reset too) keeps its
    // descriptor until the loop comes to that close, and those taken in this
    // same turn always do: they give theirs back before a newcomer is
    // refused for want of one.
    bool liberados = false;
    for (;;) {
        int fd = ::accept4(escucha, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            switch (errno) {
            case EAGAIN:
                return false;
            case EMFILE:
            case ENFILE:
            case ENOBUFS:
            case ENOMEM:
                if (!std::exchange(liberados, true)) {
                    alFaltar_();
                    continue;
                }
                if (RechazarSinDescriptores(escucha))
                    return true;
                Reposar();
                return false;
            // The newcomer went before it was taken, or its network did: the next one.
            case EINTR:
            case ECONNABORTED:
            case EPROTO:
            case ENETDOWN:
            case ENETUNREACH:
            case ENOPROTOOPT:
            case EHOSTDOWN:
            case EHOSTUNREACH:
            case ENONET:
            case EOPNOTSUPP:
                continue;
            default:
                Reposar();
                return false;
            }
        }
        if (static_cast<rlim_t>(fd) >= PrimeroReservado() && !std::exchange(liberados, true)) {
            alFaltar_();
            // The lowest descriptor free now, when it is lower.
            if (const int bajo = ::fcntl(fd, F_DUPFD_CLOEXEC, 0); bajo >= 0) {
                ::close(std::max(fd, bajo));
                fd = std::min(fd, bajo);
            }
        }
        if (static_cast<rlim_t>(fd) >= PrimeroReservado()) {
            ::close(fd);
            return true;
        }
        auto* s = new QTcpSocket(this);
        if (!s->setSocketDescriptor(fd)) {
            delete s;
            ::close(fd);
            return true;
        }
        // A newcomer reads no more than a connection does.
        s->setReadBufferSize(mdlInterfase::BufferRecepcion::Limite);
        const quint64 numero = ++ultimo_;
        cola_.push_back({s, DireccionPar(*s), QDeadlineTimer(EsperaMaxima, Qt::PreciseTimer), numero});
        // Its close is seen only while it has not filled what it may send.
        auto lleno = [s] { return s->bytesAvailable() >= mdlInterfase::BufferRecepcion::Limite; };
        connect(s, &QTcpSocket::disconnected, this, [this, numero] { Quitar(numero); });
        connect(s, &QTcpSocket::readyRead, this, [this, numero, lleno] {
            if (lleno())
                Quitar(numero);
        });
        if (s->state() != QAbstractSocket::ConnectedState || lleno())
            Quitar(numero);
        else if (cola_.size() == 1)
            ArmarPlazo();
        return true;
    }
}

bool Llegadas::RechazarSinDescriptores(int escucha)
{
    if (reserva_ < 0)
        return false;
    ::close(reserva_);
    const int fd = ::accept4(escucha, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
    reserva_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    return fd >= 0;
}

Llegadas::RecienLlegado Llegadas::Sacar()
{
    RecienLlegado r = std::move(cola_.front());
    cola_.pop_front();
    r.socket->disconnect(this);
    ArmarPlazo();
    return r;
}

void Llegadas::RechazarPrimero()
{
    Rechazar(cola_.front().socket);
    cola_.pop_front();
    ArmarPlazo();
}

void Llegadas::RechazarDesde(int cuantos)
{
    // One whose peer has closed holds no place in the queue, even when the
    // loop has not reached its close yet (those taken in this same turn never have).
    if (static_cast<int>(cola_.size()) > std::max(cuantos, 0))
        QuitarCerrados();
    while (static_cast<int>(cola_.size()) > std::max(cuantos, 0)) {
        Rechazar(cola_.back().socket);
        cola_.pop_back();
    }
    ArmarPlazo();
}

void Llegadas::Quitar(quint64 numero)
{
    const auto r = std::find_if(cola_.begin(), cola_.end(), [numero](const RecienLlegado& r) { return r.numero == numero; });
    if (r == cola_.end())
        return;
    Rechazar(r->socket);
    const bool primero = r == cola_.begin();
    cola_.erase(r);
    if (primero)
        ArmarPlazo();
}

void Llegadas::QuitarCerrados()
{
    const auto cerrado = [](const RecienLlegado& r) {
        if (!r.socket)
            return true;
        pollfd p{static_cast<int>(r.socket->socketDescriptor()), POLLRDHUP, 0};
        return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
    };
    const bool primero = !cola_.empty() && cerrado(cola_.front());
    for (auto r = cola_.begin(); r != cola_.end();)
        if (cerrado(*r)) {
            Rechazar(r->socket);
            r = cola_.erase(r);
        } else {
            ++r;
        }
    if (primero)
        ArmarPlazo();
}

void Llegadas::ArmarPlazo()
{
    if (cola_.empty())
        plazo_.stop();
    else
        plazo_.start(static_cast<int>(std::max<qint64>(cola_.front().plazo.remainingTime(), 0)));
}

void Llegadas::RechazarVencidos()
{
    // Whatever could give a waiter its slot has offered it one already: one
    // whose time has run out is refused, whatever frees afterwards.
    while (!cola_.empty() && cola_.front().plazo.hasExpired()) {
        Rechazar(cola_.front().socket);
        cola_.pop_front();
    }
    ArmarPlazo();
}

} // namespace mdlServidor
