#include "Llegadas.h"

#include "Mensajes.h"

#include <QHostAddress>
#include <algorithm>
#include <utility>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace mdlServidor {

namespace {

constexpr int kReintentoAceptar = 100; // ms before accepting again when not even the kept descriptor served

// The peer's address as people read it (an IPv4 peer on a dual-stack socket
// shows without its IPv6 prefix).
QString DireccionPar(const QTcpSocket& s)
{
    bool esV4 = false;
    const quint32 v4 = s.peerAddress().toIPv4Address(&esV4);
    return esV4 ? QHostAddress(v4).toString() : s.peerAddress().toString();
}

// Closes at once: the descriptor and what the newcomer sent go now.
void Rechazar(QTcpSocket* s)
{
    if (!s)
        return;
    s->abort();
    s->deleteLater();
}

bool Ido(const Llegadas::RecienLlegado& r)
{
    return !r.socket || (r.esperando && r.socket->state() != QAbstractSocket::ConnectedState);
}

} // namespace

Llegadas::Llegadas(QTcpServer& servidor, QObject* padre) : QObject(padre), servidor_(servidor)
{
    reserva_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    plazo_.setSingleShot(true);
    plazo_.setTimerType(Qt::PreciseTimer);
    connect(&plazo_, &QTimer::timeout, this, &Llegadas::RechazarVencidos);
    connect(&servidor_, &QTcpServer::acceptError, this, &Llegadas::AlFallarAceptacion);
}

Llegadas::~Llegadas()
{
    if (reserva_ >= 0)
        ::close(reserva_);
}

void Llegadas::Tomar()
{
    rlimit limite{};
    ::getrlimit(RLIMIT_NOFILE, &limite);
    // Under a small limit the program's own needs are small too.
    const rlim_t ultimo = limite.rlim_cur - std::min<rlim_t>(ReservaDescriptores, limite.rlim_cur / 4);
    while (servidor_.hasPendingConnections()) {
        QTcpSocket* s = servidor_.nextPendingConnection();
        if (!s)
            continue;
        if (static_cast<rlim_t>(s->socketDescriptor()) >= ultimo) {
            Rechazar(s);
            continue;
        }
        s->setParent(this);
        // A newcomer reads no more than a connection does.
        s->setReadBufferSize(mdlInterfase::BufferRecepcion::Limite);
        cola_.push_back({s, DireccionPar(*s), QDeadlineTimer(EsperaMaxima)});
    }
}

bool Llegadas::Vacia()
{
    while (!cola_.empty() && Ido(cola_.front()))
        cola_.pop_front();
    return cola_.empty();
}

Llegadas::RecienLlegado Llegadas::Sacar()
{
    RecienLlegado r = std::move(cola_.front());
    cola_.pop_front();
    if (r.socket)
        r.socket->disconnect(this);
    return r;
}

void Llegadas::RechazarPrimero()
{
    Rechazar(cola_.front().socket);
    cola_.pop_front();
}

void Llegadas::Esperar(int cuantos)
{
    for (RecienLlegado& r : cola_)
        if (!r.esperando)
            Vigilar(r);
    std::erase_if(cola_, Ido);
    while (static_cast<int>(cola_.size()) > cuantos) {
        Rechazar(cola_.back().socket);
        cola_.pop_back();
    }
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
    while (!cola_.empty() && (Ido(cola_.front()) || (cola_.front().esperando && cola_.front().plazo.hasExpired())))
        RechazarPrimero();
    ArmarPlazo();
}

void Llegadas::Vigilar(RecienLlegado& r)
{
    r.esperando = true;
    QTcpSocket* s = r.socket;
    if (!s)
        return;
    // Its close is seen only while it has not filled what it may send. One
    // that closed or filled it before its wait began goes at once too.
    auto lleno = [s] { return s->bytesAvailable() >= mdlInterfase::BufferRecepcion::Limite; };
    if (s->state() != QAbstractSocket::ConnectedState || lleno()) {
        Rechazar(std::exchange(r.socket, nullptr));
        return;
    }
    connect(s, &QTcpSocket::disconnected, this, [s] { Rechazar(s); });
    connect(s, &QTcpSocket::readyRead, this, [s, lleno] {
        if (lleno())
            Rechazar(s);
    });
}

void Llegadas::AlFallarAceptacion(QAbstractSocket::SocketError error)
{
    // The listening socket stops accepting on an error; it always starts again,
    // and a newcomer the system could not accept for want of descriptors is
    // taken with the one kept for it and closed at once.
    int aceptado = -1;
    if (error == QAbstractSocket::SocketResourceError && reserva_ >= 0) {
        ::close(reserva_);
        aceptado = ::accept4(static_cast<int>(servidor_.socketDescriptor()), nullptr, nullptr, SOCK_CLOEXEC);
        if (aceptado >= 0)
            ::close(aceptado);
        reserva_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    }
    if (aceptado >= 0 || error != QAbstractSocket::SocketResourceError)
        servidor_.resumeAccepting();
    else
        QTimer::singleShot(kReintentoAceptar, &servidor_, [s = &servidor_] { s->resumeAccepting(); });
}

} // namespace mdlServidor
