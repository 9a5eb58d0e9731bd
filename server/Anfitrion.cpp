#include "Anfitrion.h"

#include "mdlServidor.h"

#include <QHostAddress>
#include <QTimer>

namespace mdlServidor {

namespace {
Anfitrion* actual = nullptr;
const QString kVentana = QStringLiteral("frmServer");

// The peer's address as people read it (an IPv4 peer on a dual-stack socket
// shows without its IPv6 prefix).
QString DireccionPar(const QTcpSocket& s)
{
    bool esV4 = false;
    const quint32 v4 = s.peerAddress().toIPv4Address(&esV4);
    return esV4 ? QHostAddress(v4).toString() : s.peerAddress().toString();
}
} // namespace

Anfitrion::Anfitrion(QObject* padre) : QObject(padre), ranuras_(1)
{
    actual = this;
    connect(&servidor_, &QTcpServer::newConnection, this, &Anfitrion::AtenderPedidos);
}

Anfitrion::~Anfitrion()
{
    terminando_ = true;
    for (Ranura& r : ranuras_)
        if (r.socket) {
            r.socket->disconnect(this);
            r.socket->abort();
        }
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
    const Ranura& r = ranuras_[indice];
    return !r.cerrada && r.socket && r.socket->state() != QAbstractSocket::UnconnectedState;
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

bool Anfitrion::Enviar(int indice, const QByteArray& datos)
{
    if (!Abierto(indice))
        return false;
    QTcpSocket* s = ranuras_[indice].socket;
    return s->state() == QAbstractSocket::ConnectedState && s->write(datos) == datos.size();
}

void Anfitrion::Cerrar(int indice)
{
    if (!Existe(indice) || ranuras_[indice].cerrada)
        return;
    Ranura& r = ranuras_[indice];
    r.cerrada = true;
    r.cierrePendiente = true;
    if (r.socket)
        r.socket->disconnectFromHost();  // what was queued still leaves
    // The leaving runs after the current routine, as for a close by the peer.
    const quint64 gen = r.generacion;
    QMetaObject::invokeMethod(
        this, [this, indice, gen] { AlCerrarse(indice, gen); }, Qt::QueuedConnection);
}

void Anfitrion::AtenderPedidos()
{
    // A request that arrives while another is being decided (its probe waits)
    // stays queued and is handled after it, in order.
    if (atendiendo_)
        return;
    atendiendo_ = true;
    while (!terminando_ && servidor_.hasPendingConnections())
        if (QTcpSocket* nuevo = servidor_.nextPendingConnection())
            AtenderPedido(nuevo);
    atendiendo_ = false;
}

void Anfitrion::AtenderPedido(QTcpSocket* nuevo)
{
    Atrapar(QStringLiteral("wskServer_ConnectionRequest"), [&] {
        nuevo->setParent(this);
        auto rechazar = [nuevo] {
            nuevo->abort();
            nuevo->deleteLater();
        };
        if (AbiertosTotal() >= kMaxConexiones) {
            rechazar();
            return;
        }
        int cerrada = 0;
        for (int i = 1; i <= Cantidad(); ++i)
            if (!Abierto(i))
                cerrada = i;
        switch (lngEstadoServidor) {
        case EsperandoAdm:
        case ConfigurandoServidor:
            if (Cantidad() == 0) {
                AceptarPedido(nuevo, 0);
            } else if (!Abierto(1)) {
                AceptarPedido(nuevo, 1);
            } else if (estaVivo(1) || terminando_) {
                rechazar();
            } else {
                // The silent administrator gives its slot to the newcomer; its
                // player leaves as on any close, without handing the role on.
                Ranura& r = ranuras_[1];
                r.cerrada = true;
                r.cierrePendiente = false;
                if (r.socket) {
                    r.socket->disconnect(this);
                    r.socket->abort();
                }
                sBajaJugador(1);
                AceptarPedido(nuevo, 1);
            }
            break;
        case EsperandoJugadores:
            if (cerrada != 0)
                AceptarPedido(nuevo, cerrada);
            else if (Cantidad() < 7)
                AceptarPedido(nuevo, 0);
            else
                rechazar();
            break;
        default:
            AceptarPedido(nuevo, 0);
            break;
        }
    });
}

void Anfitrion::AceptarPedido(QTcpSocket* nuevo, int indice)
{
    if (indice == 0) {
        ranuras_.emplace_back();
        indice = Cantidad();
    } else {
        // The old connection's leaving is handled before its slot is reused.
        if (ranuras_[indice].cierrePendiente)
            ProcesarCierre(indice);
        if (ranuras_[indice].socket && ranuras_[indice].socket != nuevo) {
            ranuras_[indice].socket->disconnect(this);
            ranuras_[indice].socket->deleteLater();
        }
    }
    Ranura& r = ranuras_[indice];
    r.socket = nuevo;
    r.generacion += 1;
    r.color = 0;
    r.cerrada = false;
    r.cierrePendiente = false;
    r.leyendo = false;
    r.buffer.Vaciar();
    const quint64 gen = r.generacion;
    // Reads are dispatched from a queued call: a routine may wait for a probe
    // answer, and the sockets must go on delivering meanwhile.
    connect(nuevo, &QTcpSocket::readyRead, this, [this, indice, gen] { Leer(indice, gen); }, Qt::QueuedConnection);
    connect(nuevo, &QTcpSocket::disconnected, this, [this, indice, gen] { AlCerrarse(indice, gen); },
            Qt::QueuedConnection);

    GuardarLog(DireccionPar(*nuevo) + QStringLiteral(" se ha conectado fisicamente."));
    // The slot that holds the role (the first one, while it is the only one)
    // is confirmed as the administrator's; nobody inherits the role silently.
    if (indice == intIndiceAdm)
        sConfirmarAdm();
    else
        sConexionesActuales(0);
    if (nuevo->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, [this, indice, gen] { Leer(indice, gen); }, Qt::QueuedConnection);
    if (nuevo->state() != QAbstractSocket::ConnectedState)
        QMetaObject::invokeMethod(this, [this, indice, gen] { AlCerrarse(indice, gen); }, Qt::QueuedConnection);
}

void Anfitrion::Leer(int indice, quint64 generacion)
{
    if (!Existe(indice) || ranuras_[indice].generacion != generacion || terminando_)
        return;
    Ranura& r = ranuras_[indice];
    // One read of a connection at a time, so its messages keep their order; the
    // bytes that arrive meanwhile are read when the current read ends.
    if (r.leyendo || r.cerrada || !r.socket)
        return;
    const QByteArray datos = r.socket->readAll();
    if (datos.isEmpty())
        return;
    emit TextoRecibido(QString::fromUtf8(datos));
    r.leyendo = true;
    const bool cabe = r.buffer.Agregar(
        datos, [indice](int codigo, const QStringList& campos) { DistribuirMensaje(indice, codigo, campos); },
        QStringLiteral("wskServer_DataArrival"), kVentana);
    if (!Existe(indice) || ranuras_[indice].generacion != generacion)
        return;
    Ranura& despues = ranuras_[indice];
    despues.leyendo = false;
    if (!cabe) {
        Cerrar(indice);
        return;
    }
    const quint64 lectura = ++despues.lecturas;
    if (despues.buffer.Retenido())
        QTimer::singleShot(mdlInterfase::BufferRecepcion::EsperaRetenido, this,
                           [this, indice, generacion, lectura] { LiberarRetenido(indice, generacion, lectura); });
    if (despues.socket && despues.socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, [this, indice, generacion] { Leer(indice, generacion); }, Qt::QueuedConnection);
}

void Anfitrion::LiberarRetenido(int indice, quint64 generacion, quint64 lectura)
{
    // Nothing more came for a message that looked cut short: it is handled as it arrived.
    if (!Existe(indice) || ranuras_[indice].generacion != generacion || terminando_)
        return;
    Ranura& r = ranuras_[indice];
    if (r.leyendo || r.lecturas != lectura || !r.buffer.Retenido())
        return;
    r.leyendo = true;
    r.buffer.Liberar([indice](int codigo, const QStringList& campos) { DistribuirMensaje(indice, codigo, campos); },
                     QStringLiteral("wskServer_DataArrival"), kVentana);
    if (!Existe(indice) || ranuras_[indice].generacion != generacion)
        return;
    Ranura& despues = ranuras_[indice];
    despues.leyendo = false;
    if (despues.socket && despues.socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, [this, indice, generacion] { Leer(indice, generacion); }, Qt::QueuedConnection);
}

void Anfitrion::AlCerrarse(int indice, quint64 generacion)
{
    if (!Existe(indice) || ranuras_[indice].generacion != generacion || terminando_)
        return;
    Ranura& r = ranuras_[indice];
    if (!r.cerrada) {
        r.cerrada = true;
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
}

} // namespace mdlServidor
