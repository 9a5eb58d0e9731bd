#include "Anfitrion.h"

#include "mdlServidor.h"

#include <QTimer>
#include <utility>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace mdlServidor {

namespace {
Anfitrion* actual = nullptr;
const QString kVentana = QStringLiteral("frmServer");
const QString kLectura = QStringLiteral("wskServer_DataArrival");
constexpr int kEsperaCierre = 5000; // ms what was queued may take to leave a connection the server closed

// A peer whose machine sleeps or loses its network sends no close. The
// system probes a connection that has been silent for a minute, every ten
// seconds, and after six probes without an answer closes it; data that stays
// unacknowledged as long closes it too. The close is then handled as any
// other: the colour is free in the lobby, or kept for a reconnection in a game.
void VigilarPar(QTcpSocket& s)
{
    s.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    const int fd = static_cast<int>(s.socketDescriptor());
    const int reposo = Anfitrion::ReposoVigilancia, intervalo = Anfitrion::IntervaloVigilancia,
              sondeos = Anfitrion::SondeosVigilancia;
    const unsigned int limite = static_cast<unsigned int>(reposo + intervalo * sondeos) * 1000u;
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &reposo, sizeof reposo);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &intervalo, sizeof intervalo);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &sondeos, sizeof sondeos);
    ::setsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &limite, sizeof limite);
}

// Sets the system's send buffer for the peer (the system doubles it).
void AcotarBufferSistema(QTcpSocket& s)
{
    const int bytes = Anfitrion::BufferSistema;
    ::setsockopt(static_cast<int>(s.socketDescriptor()), SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
}

// What the peer has sent and nobody has read yet: in the socket's buffer, and
// in the system's, which the socket has not taken yet.
qint64 PorLeer(const QTcpSocket& s)
{
    int sistema = 0;
    if (::ioctl(static_cast<int>(s.socketDescriptor()), FIONREAD, &sistema) != 0)
        sistema = 0;
    return s.bytesAvailable() + sistema;
}

mdlInterfase::Distribuidor DistribuidorDe(int indice)
{
    return [indice](int codigo, const QStringList& campos) { DistribuirMensaje(indice, codigo, campos); };
}
} // namespace

Anfitrion::Anfitrion(QObject* padre) : QObject(padre), ranuras_(1)
{
    actual = this;
    // The listening socket takes one newcomer at a time: those it has taken
    // hold descriptors before anybody decides on them.
    servidor_.setMaxPendingConnections(1);
    connect(&servidor_, &QTcpServer::newConnection, this, &Anfitrion::AtenderPedidos);
}

Anfitrion::~Anfitrion()
{
    terminando_ = true;
    for (Ranura& r : ranuras_)
        Soltar(r, true);
    if (actual == this)
        actual = nullptr;
}

Anfitrion* Anfitrion::Actual()
{
    return actual;
}

bool Anfitrion::Escuchar(quint16 puerto, QString& error)
{
    if (servidor_.listen(QHostAddress::Any, puerto))
        return true;
    error = servidor_.errorString();
    return false;
}

bool Anfitrion::Abierto(int indice) const
{
    if (!Existe(indice))
        return false;
    const Conexion* c = ranuras_[indice].conexion.get();
    return c && c->socket && c->socket->state() != QAbstractSocket::UnconnectedState;
}

int Anfitrion::Color(int indice) const
{
    return Existe(indice) ? ranuras_[indice].color : 0;
}

void Anfitrion::AsignarColor(int indice, int color)
{
    if (Existe(indice))
        ranuras_[indice].color = color;
}

int Anfitrion::AbiertosTotal() const
{
    int n = 0;
    for (int i = 1; i <= Cantidad(); ++i)
        n += Abierto(i) ? 1 : 0;
    return n;
}

void Anfitrion::Enviar(int indice, const QByteArray& datos)
{
    if (!Abierto(indice))
        return;
    Conexion& c = *ranuras_[indice].conexion;
    QTcpSocket* s = c.socket;
    if (s->state() != QAbstractSocket::ConnectedState || s->write(datos) != datos.size()) {
        Cerrar(indice);
        return;
    }
    c.escritos += datos.size();
    c.deuda.Anotar(emisor_, datos.size());
    if (c.deuda.Total() > CuotaSalida && !c.sinLectura.isActive())
        c.sinLectura.start();
    if (s->bytesToWrite() <= LimiteSalida)
        return;
    // What the system still takes leaves now: a peer that reads gets it all.
    s->flush();
    if (s->bytesToWrite() <= LimiteSalida)
        return;
    CerrarSinLectura(indice);
}

void Anfitrion::CerrarSinLectura(int indice)
{
    GuardarLog(QStringLiteral("Se cierra la conexión %1 (%2): no lee lo que se le envía.")
                   .arg(indice)
                   .arg(ranuras_[indice].conexion->direccion));
    CerrarRanura(indice, true);
}

void Anfitrion::VaciarSalidas()
{
    for (int i = 1; i <= Cantidad(); ++i)
        if (Abierto(i) && ranuras_[i].conexion->socket->bytesToWrite() > 0)
            ranuras_[i].conexion->socket->flush();
}

void Anfitrion::Cerrar(int indice)
{
    if (Existe(indice) && ranuras_[indice].conexion)
        CerrarRanura(indice, false);
}

void Anfitrion::CerrarRanura(int indice, bool abortar)
{
    Ranura& r = ranuras_[indice];
    Soltar(r, abortar);
    r.cierrePendiente = true;
    // The leaving runs after the current routine, as for a close by the peer.
    const quint64 gen = r.generacion;
    QMetaObject::invokeMethod(
        this, [this, indice, gen] { AlCerrarse(indice, gen); }, Qt::QueuedConnection);
}

void Anfitrion::Soltar(Ranura& r, bool abortar)
{
    const std::shared_ptr<Conexion> c = std::move(r.conexion);
    if (!c || !c->socket)
        return;
    c->retenido.stop();
    c->sinLectura.stop();
    // The senders it held may go on: it owes nobody anything now.
    if (c->deuda.Total() > 0 && !terminando_)
        QMetaObject::invokeMethod(this, &Anfitrion::Despertar, Qt::QueuedConnection);
    QTcpSocket* s = c->socket;
    s->disconnect(this);
    if (abortar || s->state() == QAbstractSocket::UnconnectedState) {
        s->abort();
        s->deleteLater();
        return;
    }
    // What was queued still leaves, for a short while at most.
    connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    QTimer::singleShot(kEsperaCierre, s, [s] { s->abort(); });
    s->disconnectFromHost();
}

bool Anfitrion::Libre(int indice) const
{
    const Ranura& r = ranuras_[indice];
    return !r.conexion && !r.cierrePendiente && r.turnosEnCurso == 0;
}

int Anfitrion::PorLiberar() const
{
    auto porLiberar = [this](int i) { return !Abierto(i) && !Libre(i); };
    switch (lngEstadoServidor) {
    case EsperandoAdm:
    case ConfigurandoServidor:
        return Cantidad() > 0 && porLiberar(1) ? 1 : 0;
    case EsperandoJugadores: {
        int n = 0;
        for (int i = 1; i <= Cantidad(); ++i)
            n += porLiberar(i) ? 1 : 0;
        return n;
    }
    default:
        return 0;
    }
}

void Anfitrion::AtenderPedidos()
{
    // A request that arrives while another is being decided (its probe waits)
    // stays with the listening socket and is handled after it, in order.
    if (atendiendo_) {
        otraVez_ = true;
        return;
    }
    atendiendo_ = true;
    do {
        otraVez_ = false;
        llegadas_.Tomar();
        while (!terminando_ && !llegadas_.Vacia() && AtenderPedido()) {
        }
        if (!terminando_)
            llegadas_.Esperar(PorLiberar());
    } while (otraVez_ && !terminando_);
    atendiendo_ = false;
}

void Anfitrion::RevisarEspera()
{
    if (llegadas_.Esperan())
        QMetaObject::invokeMethod(this, &Anfitrion::AtenderPedidos, Qt::QueuedConnection);
}

bool Anfitrion::AtenderPedido()
{
    bool atendido = true;
    Atrapar(QStringLiteral("wskServer_ConnectionRequest"), [&] {
        auto aceptar = [&](int indice) { AceptarPedido(llegadas_.Sacar(), indice); };
        // Its slot's old connection is still being handled: it waits for it.
        auto esperar = [&] { atendido = false; };
        if (AbiertosTotal() >= kMaxConexiones) {
            llegadas_.RechazarPrimero();
            return;
        }
        switch (lngEstadoServidor) {
        case EsperandoAdm:
        case ConfigurandoServidor:
            if (Cantidad() == 0)
                aceptar(0);
            else if (Libre(1))
                aceptar(1);
            else if (!Abierto(1))
                esperar();
            else if (terminando_ || estaVivo(1))
                llegadas_.RechazarPrimero();
            // Slot 1 was open when the probe began: a close seen during the
            // probe puts its leaving first.
            else if (!Abierto(1))
                esperar();
            else {
                // The silent administrator gives its slot to the newcomer; its
                // player leaves as on any close, without handing the role on.
                Soltar(ranuras_[1], true);
                ranuras_[1].cierrePendiente = false;
                sBajaJugador(1);
                if (Libre(1))
                    aceptar(1);
                else
                    esperar();
            }
            break;
        case EsperandoJugadores: {
            // The closed slot with the highest number, among those whose old
            // connection is done.
            int libre = 0;
            for (int i = 1; i <= Cantidad(); ++i)
                if (Libre(i))
                    libre = i;
            if (libre != 0)
                aceptar(libre);
            else if (Cantidad() < 7)
                aceptar(0);
            else if (PorLiberar() > 0)
                esperar();
            else
                llegadas_.RechazarPrimero();
            break;
        }
        default:
            aceptar(0);
            break;
        }
    });
    return atendido;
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
            const Conexion* esta =
                Existe(indice) && ranuras_[indice].generacion == gen ? ranuras_[indice].conexion.get() : nullptr;
            if (esta && esta->deuda.Total() > CuotaSalida)
                CerrarSinLectura(indice);
        },
        Qt::QueuedConnection);
    c->retenido.setSingleShot(true);
    c->retenido.setInterval(mdlInterfase::BufferRecepcion::EsperaRetenido);
    // Queued, so the release never runs inside the timer of a connection it may close.
    connect(&c->retenido, &QTimer::timeout, this, [this, indice, gen] { LiberarRetenido(indice, gen); },
            Qt::QueuedConnection);
    r.conexion = std::move(c);
    // Each answer leaves at once: with Nagle's rule a message to a peer whose
    // acknowledgement of the previous one the peer's system holds back (the
    // player who just sent a request) would wait up to 40 ms for it.
    nuevo->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    VigilarPar(*nuevo);
    AcotarBufferSistema(*nuevo);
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

void Anfitrion::PedirTurno(int indice, quint64 generacion)
{
    if (!Existe(indice) || ranuras_[indice].generacion != generacion)
        return;
    Conexion* c = ranuras_[indice].conexion.get();
    if (!c || c->turnoPedido)
        return;
    c->turnoPedido = true;
    QMetaObject::invokeMethod(
        this, [this, indice, generacion] { LeerYDespachar(indice, generacion); }, Qt::QueuedConnection);
}

void Anfitrion::LeerYDespachar(int indice, quint64 generacion)
{
    if (!Existe(indice) || ranuras_[indice].generacion != generacion || terminando_)
        return;
    const std::shared_ptr<Conexion> c = ranuras_[indice].conexion;
    if (!c)
        return;
    c->turnoPedido = false;
    // One turn of a connection at a time, so its messages keep their order:
    // a turn that waits for a probe goes on when the wait returns.
    if (c->despachando || !c->socket)
        return;
    // Its next request waits until the others have read what its last ones made.
    if (Frenada(*c)) {
        c->frenada = true;
        return;
    }
    QTcpSocket& s = *c->socket;
    c->despachando = true;
    if (c->cola.Vacia() && !c->excedida && s.bytesAvailable() > 0) {
        const QByteArray datos = s.read(mdlInterfase::LecturaPorVuelta);
        c->leidos += datos.size();
        emit BytesRecibidos(datos);
        c->excedida = !c->buffer.Agregar(datos, c->cola.Encolador(), kLectura, kVentana);
    }
    // Nothing more comes after the peer's close: what the buffer holds is ended.
    if (c->cerradaPorPar && c->cola.Vacia() && s.bytesAvailable() == 0)
        c->buffer.EntregarAlCierre(c->cola.Encolador(), kLectura, kVentana);
    const long estado = lngEstadoServidor;
    const quint64 emisorAnterior = std::exchange(emisor_, c->id);
    ++ranuras_[indice].turnosEnCurso;
    c->cola.Despachar(DistribuidorDe(indice), kLectura, kVentana,
                      [this, indice, &c] { return ranuras_[indice].conexion == c && !Frenada(*c); });
    --ranuras_[indice].turnosEnCurso;
    emisor_ = emisorAnterior;
    c->despachando = false;
    VaciarSalidas();
    // A waiting newcomer may have a slot now: the turn let go of a connection
    // whose slot was taken from it meanwhile, or the server's state changed.
    const bool soltada = !Existe(indice) || ranuras_[indice].conexion != c;
    if (soltada || lngEstadoServidor != estado)
        RevisarEspera();
    if (soltada)
        return;
    const bool quedan = !c->cola.Vacia() ||
                        (!c->excedida && (s.bytesAvailable() > 0 || (c->cerradaPorPar && c->buffer.Pendiente() > 0)));
    if (!quedan && c->buffer.Retenido() && !c->cerradaPorPar)
        c->retenido.start();
    else
        c->retenido.stop();
    if (quedan && Frenada(*c))
        c->frenada = true;
    else if (quedan)
        PedirTurno(indice, generacion);
    else if (c->excedida)
        Cerrar(indice);
    else if (c->cerradaPorPar)
        AlCerrarse(indice, generacion);
}

bool Anfitrion::Frenada(const Conexion& c) const
{
    // What a peer that has gone will never read holds nobody back.
    for (int i = 1; i <= Cantidad(); ++i)
        if (const Conexion* otra = ranuras_[i].conexion.get();
            otra && !otra->cerradaPorPar && otra->socket && otra->socket->state() == QAbstractSocket::ConnectedState &&
            (otra->deuda.De(c.id) > CuotaSalida || otra->deuda.Total() > TopeLector))
            return true;
    return false;
}

Anfitrion::Actividad Anfitrion::ActividadDe(int indice) const
{
    if (!Abierto(indice))
        return {};
    const Conexion& c = *ranuras_[indice].conexion;
    const QTcpSocket& s = *c.socket;
    int sinAcuse = 0;
    if (::ioctl(static_cast<int>(s.socketDescriptor()), TIOCOUTQ, &sinAcuse) != 0)
        sinAcuse = 0;
    const qint64 porLeer = PorLeer(s);
    return {c.leidos + porLeer, c.escritos, c.escritos - s.bytesToWrite() - sinAcuse, porLeer > 0 && Frenada(c)};
}

void Anfitrion::AlTomarSalida(int indice, quint64 generacion)
{
    if (!Existe(indice) || ranuras_[indice].generacion != generacion)
        return;
    Conexion* c = ranuras_[indice].conexion.get();
    if (!c || !c->socket)
        return;
    // What the socket no longer holds has left, oldest first.
    c->deuda.Saldar(c->deuda.Total() - c->socket->bytesToWrite());
    // It reads: the wait before it counts as gone starts again.
    if (c->deuda.Total() > CuotaSalida)
        c->sinLectura.start();
    else
        c->sinLectura.stop();
    Despertar();
}

void Anfitrion::Despertar()
{
    for (int i = 1; i <= Cantidad(); ++i) {
        Conexion* c = ranuras_[i].conexion.get();
        if (c && c->frenada && !Frenada(*c)) {
            c->frenada = false;
            PedirTurno(i, ranuras_[i].generacion);
        }
    }
}

void Anfitrion::LiberarRetenido(int indice, quint64 generacion)
{
    // Nothing more came for a message that looked cut short: it is handled as it arrived.
    if (!Existe(indice) || ranuras_[indice].generacion != generacion || terminando_)
        return;
    const std::shared_ptr<Conexion> c = ranuras_[indice].conexion;
    // A turn that came since restarted the wait, or will.
    if (!c || c->despachando || c->retenido.isActive() || !c->buffer.Retenido())
        return;
    // The rest may be in what is not read yet, or not read because the
    // connection is held: the turn that reads it judges the message again.
    if (!c->socket || PorLeer(*c->socket) > 0)
        return;
    if (Frenada(*c)) {
        c->frenada = true;
        return;
    }
    c->buffer.Liberar(c->cola.Encolador(), kLectura, kVentana);
    LeerYDespachar(indice, generacion);
}

void Anfitrion::AlCerrarse(int indice, quint64 generacion)
{
    if (!Existe(indice) || ranuras_[indice].generacion != generacion || terminando_)
        return;
    Ranura& r = ranuras_[indice];
    if (const std::shared_ptr<Conexion> c = r.conexion) {
        // What the peer sent before its close is handed on first: its leaving
        // comes at the end of the turn that finds nothing left.
        const bool queda = !c->cola.Vacia() || c->buffer.Pendiente() > 0 || (c->socket && c->socket->bytesAvailable() > 0);
        if (c->despachando || queda) {
            if (!c->cerradaPorPar) {
                c->cerradaPorPar = true;
                Despertar();
                PedirTurno(indice, generacion);
            }
            return;
        }
        Soltar(r, false);
        r.cierrePendiente = true;
    }
    if (r.cierrePendiente)
        ProcesarCierre(indice);
}

void Anfitrion::ProcesarCierre(int indice)
{
    ranuras_[indice].cierrePendiente = false;
    Atrapar(QStringLiteral("wskServer_Close"), [&] {
        intIndiceActual = indice;
        int candidato = 0;
        for (int i = 1; i <= Cantidad() && candidato == 0; ++i)
            if (Abierto(i) && i != intIndiceAdm)
                candidato = i;
        if (AbiertosTotal() == 0) {
            sBajarServidor(indice);
            return;
        }
        if (indice == intIndiceAdm && candidato != 0)
            sTraspasarAdm(candidato);
        sBajaJugador(indice);
    });
    RevisarEspera();
}

} // namespace mdlServidor
