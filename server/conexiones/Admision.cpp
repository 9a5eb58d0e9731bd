// The host's side of the newcomers: which slot each may take in the server's
// state, how many may wait for one, and how an accepted one is wired.
#include "Anfitrion.h"
#include "Sondeo.h"
#include "mdlServidor.h"

#include <utility>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace mdlServidor {

namespace {

constexpr int kLlegadasPorVuelta = 512; // newcomers taken from the system in one turn of the event loop; the rest wait for the next

// A peer whose machine sleeps or loses its network sends no close. The
// system probes a connection that has been silent for a minute, every ten
// seconds, and after six probes without an answer closes it. What is sent to
// it and never acknowledged the host watches itself (Vigilar): the system's
// own limit for that (TCP_USER_TIMEOUT) counts a window that a slow reader
// opens a little at a time as shut all along since it first shut, and so
// would close after two minutes a reader that takes some every second. The
// close is then handled as any other: the colour is free in the lobby, or
// kept for a reconnection in a game.
void VigilarPar(QTcpSocket& s)
{
    s.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    const int fd = static_cast<int>(s.socketDescriptor());
    const int reposo = Anfitrion::ReposoVigilancia, intervalo = Anfitrion::IntervaloVigilancia,
              sondeos = Anfitrion::SondeosVigilancia;
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &reposo, sizeof reposo);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &intervalo, sizeof intervalo);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &sondeos, sizeof sondeos);
}

// Sets the system's send buffer for the peer (the system doubles it).
void AcotarBufferSistema(QTcpSocket& s)
{
    const int bytes = Anfitrion::BufferSistema;
    ::setsockopt(static_cast<int>(s.socketDescriptor()), SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
}

} // namespace

Anfitrion::Plazas Anfitrion::PlazasDelEstado() const
{
    switch (lngEstadoServidor) {
    case EsperandoAdm:
    case ConfigurandoServidor:
        // Only the first slot: whoever takes it administers the server.
        return Cantidad() == 0 ? Plazas{1, 0, true} : Plazas{1, 1, false};
    case EsperandoJugadores:
        return {1, Cantidad(), Cantidad() < 7};
    default:
        return {1, 0, true};
    }
}

int Anfitrion::Esperables() const
{
    const Plazas p = PlazasDelEstado();
    int n = 0;
    for (int i = p.desde; i <= p.hasta; ++i)
        n += PorLiberar(i) ? 1 : 0;
    return n;
}

void Anfitrion::AtenderPedidos()
{
    // A newcomer that comes while another is being decided (its probe waits)
    // stays with the system and is handled after it, in order.
    if (atendiendo_) {
        otraVez_ = true;
        return;
    }
    atendiendo_ = true;
    llegadas_.Pausar(true);
    // A few at a time: a stream of newcomers never keeps the server from the rest.
    for (int tomados = 0; !terminando_;) {
        otraVez_ = false;
        const bool tomado = tomados < kLlegadasPorVuelta && llegadas_.Tomar();
        tomados += tomado ? 1 : 0;
        while (!terminando_ && !llegadas_.Vacia() && AtenderPedido()) {
        }
        if (!terminando_)
            llegadas_.RechazarDesde(Esperables());
        if (!tomado && !otraVez_)
            break;
    }
    llegadas_.Pausar(false);
    atendiendo_ = false;
}

void Anfitrion::RevisarEspera()
{
    if (!llegadas_.Vacia())
        QMetaObject::invokeMethod(this, &Anfitrion::AtenderPedidos, Qt::QueuedConnection);
}

bool Anfitrion::AtenderPedido()
{
    bool atendido = true;
    Atrapar(QStringLiteral("wskServer_ConnectionRequest"), [&] {
        // Only open connections count, and only they hold places: one whose
        // peer has closed no longer does, even when the loop has not reached
        // its close yet (those taken in this same turn never have).
        cierres_.Atender();
        if (terminando_ || llegadas_.Vacia())
            return;
        if (ConSocket() >= MaxConexiones) {
            llegadas_.RechazarPrimero();
            return;
        }
        const Plazas p = PlazasDelEstado();
        // The closed slot with the highest number, among those whose old
        // connection is done.
        int libre = 0;
        for (int i = p.desde; i <= p.hasta; ++i)
            if (Libre(i))
                libre = i;
        if (libre != 0 || p.nueva)
            AceptarPedido(llegadas_.Sacar(), libre);
        // Its slot's old connection is still being handled: it waits for it.
        else if (Esperables() > 0)
            atendido = false;
        // Slot 1, the only one, is held by a connection still there.
        else if (lngEstadoServidor < EsperandoJugadores)
            SondearPorElPrimero();
        else
            llegadas_.RechazarPrimero();
    });
    return atendido;
}

void Anfitrion::SondearPorElPrimero()
{
    const quint64 quien = llegadas_.Primero();
    const quint64 ocupante = ranuras_[1].generacion;
    const bool vivo = estaVivo(1);
    // The probe's wait let anything happen: its answer stands only for the
    // newcomer it was made for, against the connection it probed, both still
    // there; otherwise the decision is taken again on what is there now.
    if (terminando_ || llegadas_.Primero() != quien || ranuras_[1].generacion != ocupante || !Presente(1))
        return;
    if (vivo) {
        llegadas_.RechazarPrimero();
        return;
    }
    // Slot 1's silent holder gives it up, and the newcomer takes it at the
    // next decision; its player leaves as on any close, without handing on
    // the administrator's role, which is slot 1's only while intIndiceAdm is 1.
    Soltar(ranuras_[1], true);
    sBajaJugador(1);
}

void Anfitrion::AceptarPedido(Llegadas::RecienLlegado llegado, int indice)
{
    QTcpSocket* nuevo = llegado.socket;
    if (indice == 0) {
        ranuras_.emplace_back();
        indice = Cantidad();
    }
    Ranura& r = ranuras_[indice];
    r.generacion += 1;
    r.color = 0;
    r.cedido = false;
    r.cierrePendiente = false;
    const quint64 gen = r.generacion;
    auto c = std::make_shared<Conexion>();
    c->id = ++ultimoId_;
    c->socket = nuevo;
    c->direccion = llegado.direccion;
    nuevo->setParent(this);
    c->sinLectura.setSingleShot(true);
    c->sinLectura.setInterval(EsperaSinLectura);
    connect(
        &c->sinLectura, &QTimer::timeout, this,
        [this, indice, gen] {
            if (const Conexion* esta = ConexionDe(indice, gen); esta && ritmo_.Debido(esta->id) > CuotaSalida)
                CerrarSinLectura(indice);
        },
        Qt::QueuedConnection);
    c->retenido.setSingleShot(true);
    c->retenido.setInterval(mdlInterfase::BufferRecepcion::EsperaRetenido);
    // Queued, so the release never runs inside the timer of a connection it may close.
    connect(&c->retenido, &QTimer::timeout, this, [this, indice, gen] { LiberarRetenido(indice, gen); },
            Qt::QueuedConnection);
    indicePorId_[c->id] = indice;
    r.conexion = std::move(c);
    // Each answer leaves at once: with Nagle's rule a message to a peer whose
    // acknowledgement of the previous one the peer's system holds back (the
    // player who just sent a request) would wait up to 40 ms for it.
    nuevo->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    VigilarPar(*nuevo);
    AcotarBufferSistema(*nuevo);
    if (QString error; !cierres_.Vigilar(static_cast<int>(nuevo->socketDescriptor()), r.conexion->id, error) &&
                       !std::exchange(avisoCierres_, true))
        GuardarLog(QStringLiteral("El cierre de una conexión se verá solo al leerse todo lo que envió: %1").arg(error));
    // Reads are dispatched from a queued call: a routine may wait for a probe
    // answer, and the sockets must go on delivering meanwhile.
    connect(nuevo, &QTcpSocket::readyRead, this, [this, indice, gen] { PedirTurno(indice, gen); });
    connect(nuevo, &QTcpSocket::bytesWritten, this, [this, indice, gen] { AlTomarSalida(indice, gen); });
    connect(nuevo, &QTcpSocket::disconnected, this, [this, indice, gen] { AlCerrarse(indice, gen); },
            Qt::QueuedConnection);

    GuardarLog(llegado.direccion + QStringLiteral(" se ha conectado físicamente."));
    // The slot that holds the role (the first one, while it is the only one)
    // is confirmed as the administrator's; nobody inherits the role silently.
    if (indice == intIndiceAdm)
        sConfirmarAdm();
    else
        sConexionesActuales(0);
    if (nuevo->bytesAvailable() > 0)
        PedirTurno(indice, gen);
    if (nuevo->state() != QAbstractSocket::ConnectedState)
        QMetaObject::invokeMethod(this, [this, indice, gen] { AlCerrarse(indice, gen); }, Qt::QueuedConnection);
}

} // namespace mdlServidor
