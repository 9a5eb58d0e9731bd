#include "Anfitrion.h"

#include "mdlServidor.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <utility>

#include <sys/ioctl.h>

namespace mdlServidor {

namespace {
Anfitrion* actual = nullptr;
const QString kVentana = QStringLiteral("frmServer");
const QString kLectura = QStringLiteral("wskServer_DataArrival");
constexpr int kEsperaCierre = 5000; // ms what was queued may take to leave a connection the server closed

// What the peer has sent and nobody has read yet: in the socket's buffer, and
// in the system's, which the socket has not taken yet.
qint64 PorLeer(const QTcpSocket& s)
{
    int sistema = 0;
    if (::ioctl(static_cast<int>(s.socketDescriptor()), FIONREAD, &sistema) != 0)
        sistema = 0;
    return s.bytesAvailable() + sistema;
}

} // namespace

Anfitrion::Anfitrion(QObject* padre) : QObject(padre), ranuras_(1)
{
    actual = this;
    vigilancia_.callOnTimeout(this, &Anfitrion::Vigilar);
    vigilancia_.start(IntervaloVigilancia * 1000);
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

bool Anfitrion::Presente(int indice) const
{
    if (!Existe(indice))
        return false;
    const Conexion* c = ranuras_[indice].conexion.get();
    return c && c->socket && !c->cerradaPorPar && c->socket->state() != QAbstractSocket::UnconnectedState;
}

int Anfitrion::Color(int indice) const
{
    return Existe(indice) ? ranuras_[indice].color : 0;
}

void Anfitrion::AsignarColor(int indice, int color)
{
    if (!Existe(indice))
        return;
    ranuras_[indice].color = color;
    ranuras_[indice].cedido = false;
    OlvidarRestosDe(color);
}

int Anfitrion::IndiceDeColor(int color) const
{
    for (int i = 1; i <= Cantidad(); ++i)
        if (ranuras_[i].color == color && !ranuras_[i].cedido)
            return i;
    return 0;
}

void Anfitrion::TomarColor(int indice, int color)
{
    if (!Existe(indice))
        return;
    for (int i = IndiceDeColor(color); i != 0 && i != indice; i = IndiceDeColor(color)) {
        Ranura& r = ranuras_[i];
        if (r.conexion)
            r.cedido = true;
        else
            AsignarColor(i, 0);
    }
    AsignarColor(indice, color);
}

Anfitrion::Conexion* Anfitrion::ConexionDe(int indice, quint64 generacion) const
{
    return Existe(indice) && ranuras_[indice].generacion == generacion ? ranuras_[indice].conexion.get() : nullptr;
}

void Anfitrion::Enviar(int indice, const QByteArray& datos)
{
    // A peer that has closed reads nothing more; and what its system would
    // answer what is sent to it with, a reset, would cost the server what
    // the peer sent before it left.
    if (!Presente(indice))
        return;
    Conexion& c = *ranuras_[indice].conexion;
    QTcpSocket* s = c.socket;
    if (s->state() != QAbstractSocket::ConnectedState || s->write(datos) != datos.size()) {
        Cerrar(indice);
        return;
    }
    c.escritos += datos.size();
    ritmo_.Anotar(c.id, emisor_, datos.size());
    if (ritmo_.Debido(c.id) > CuotaSalida && !c.sinLectura.isActive())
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

void Anfitrion::Vigilar()
{
    constexpr qint64 kLimite = qint64{ReposoVigilancia + IntervaloVigilancia * SondeosVigilancia} * 1000;
    if (terminando_)
        return;
    for (int i = 1; i <= Cantidad(); ++i) {
        Conexion* c = ranuras_[i].conexion.get();
        if (!c || !c->socket || c->cerradaPorPar)
            continue;
        // Owed nothing, the system's probes watch it; and a system that took
        // some since the last look is there, however little it took.
        const Actividad a = ActividadDe(i);
        if (a.tomado == a.escrito || a.tomado != c->acusado || !c->desdeAcuse.isValid()) {
            c->acusado = a.tomado;
            c->desdeAcuse.start();
            continue;
        }
        if (!c->desdeAcuse.hasExpired(kLimite))
            continue;
        GuardarLog(QStringLiteral("Se cierra la conexión %1 (%2): su sistema no responde.").arg(i).arg(c->direccion));
        // As the system's own close of it was.
        QMetaObject::invokeMethod(this, [this, id = c->id] { AlCerrarPar(id); }, Qt::QueuedConnection);
    }
}

void Anfitrion::VaciarSalidas()
{
    for (int i = 1; i <= Cantidad(); ++i)
        if (const Conexion* c = ranuras_[i].conexion.get(); c && c->socket && c->socket->bytesToWrite() > 0)
            c->socket->flush();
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
    if (!c)
        return;
    indicePorId_.erase(c->id);
    ritmo_.OlvidarEmisor(c->id);
    // The senders it held may go on: it owes nobody anything now.
    ritmo_.OlvidarLector(c->id);
    if (!terminando_)
        QMetaObject::invokeMethod(this, &Anfitrion::Despertar, Qt::QueuedConnection);
    if (c->socket)
        SoltarSocket(*c, abortar);
}

void Anfitrion::SoltarSocket(Conexion& c, bool abortar)
{
    c.retenido.stop();
    c.sinLectura.stop();
    QTcpSocket* s = std::exchange(c.socket, nullptr);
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

void Anfitrion::PedirTurnoDe(quint64 id)
{
    if (const auto i = indicePorId_.find(id); i != indicePorId_.end())
        PedirTurno(i->second, ranuras_[i->second].generacion);
}

void Anfitrion::PedirTurno(int indice, quint64 generacion)
{
    Conexion* c = ConexionDe(indice, generacion);
    if (!c || c->turnoPedido)
        return;
    c->turnoPedido = true;
    QMetaObject::invokeMethod(
        this, [this, indice, generacion] { LeerYDespachar(indice, generacion); }, Qt::QueuedConnection);
}

void Anfitrion::LeerYDespachar(int indice, quint64 generacion)
{
    if (terminando_ || !ConexionDe(indice, generacion))
        return;
    const std::shared_ptr<Conexion> c = ranuras_[indice].conexion;
    c->turnoPedido = false;
    // One turn of a connection at a time, so its messages keep their order:
    // a turn that waits for a probe goes on when the wait returns.
    if (c->despachando || c->cerradaPorPar || RetenerSiFrenada(*c))
        return;
    c->despachando = true;
    Leer(*c);
    const long estado = lngEstadoServidor;
    const quint64 emisorAnterior = std::exchange(emisor_, c->id);
    ++ranuras_[indice].turnosEnCurso;
    // Once its peer has closed, what is left is done as at any close.
    c->cola.Despachar([indice](int codigo, const QStringList& campos) { DistribuirMensaje(indice, codigo, campos); },
                      kLectura, kVentana,
                      [this, indice, &c] { return ranuras_[indice].conexion == c && !c->cerradaPorPar && !Frenada(*c); });
    --ranuras_[indice].turnosEnCurso;
    emisor_ = emisorAnterior;
    c->despachando = false;
    VaciarSalidas();
    // A waiting newcomer may have a slot now: the turn let go of a connection
    // whose slot was taken from it meanwhile, or the server's state changed.
    const bool soltada = ranuras_[indice].conexion != c;
    if (soltada || lngEstadoServidor != estado)
        RevisarEspera();
    if (soltada)
        return;
    // Its peer closed while the turn waited for a probe.
    if (c->cerradaPorPar) {
        AlCerrarse(indice, generacion);
        return;
    }
    const bool quedan = !c->cola.Vacia() || (!c->excedida && c->socket->bytesAvailable() > 0);
    if (!quedan && c->buffer.Retenido())
        c->retenido.start();
    else
        c->retenido.stop();
    if (quedan) {
        if (!RetenerSiFrenada(*c))
            PedirTurno(indice, generacion);
    } else if (c->excedida)
        Cerrar(indice);
}

void Anfitrion::Leer(Conexion& c)
{
    if (!c.cola.Vacia() || c.excedida || c.socket->bytesAvailable() == 0)
        return;
    const QByteArray datos = c.socket->read(LecturaDeConexion);
    c.leidos += datos.size();
    emit BytesRecibidos(datos);
    c.excedida = !c.buffer.Agregar(datos, c.cola.Encolador(), kLectura, kVentana);
}

void Anfitrion::Recoger(Conexion& c)
{
    Restos::Recogido r =
        Restos::Recoger(*c.socket, c.excedida ? 0 : Restos::Limite - c.cola.Unidades() - c.buffer.Pendiente());
    c.leidos += r.bytes.size();
    if (!r.bytes.isEmpty())
        emit BytesRecibidos(r.bytes);
    if (r.cortado && r.bytes.isEmpty())
        c.buffer.Vaciar();
    c.resto = std::move(r.bytes);
    c.descartado = c.descartado || (r.cortado && !c.excedida);
    // What is still queued for it leaves if the system takes it now: the
    // descriptor goes at once either way.
    c.socket->flush();
    SoltarSocket(c, c.socket->bytesToWrite() > 0);
}

void Anfitrion::HacerLoQueDejo(int indice, Conexion& c)
{
    if (!c.excedida) {
        c.excedida = !c.buffer.Agregar(std::exchange(c.resto, QByteArray()), c.cola.Encolador(), kLectura, kVentana);
        // Nothing more comes: a held message is whole, anything else was cut by the close.
        c.descartado = c.buffer.TerminarAlCierre(c.cola.Encolador(), kLectura, kVentana) || c.descartado;
    }
    // Its colour is another's now: nothing of it speaks for him.
    if (ranuras_[indice].cedido) {
        c.descartado = c.descartado || !c.cola.Vacia();
        c.cola.Vaciar();
    }
    // What it makes the server send now is charged to its close alone, which
    // holds nobody; past one share at some reader, or past the most a player
    // has in flight, the rest is not done.
    const quint64 cierre = ++ultimoId_;
    const quint64 emisorAnterior = std::exchange(emisor_, cierre);
    QByteArray despues;
    int actos = 0;
    const std::shared_ptr<Conexion> esta = ranuras_[indice].conexion;
    while (!c.cola.Vacia())
        c.cola.Despachar(
            [&](int codigo, const QStringList& campos) {
                switch (Restos::DestinoDe(codigo)) {
                case Restos::Destino::AlCierre:
                    if (terminando_ || ranuras_[indice].conexion != esta || ritmo_.Frenado(cierre) ||
                        ++actos > Restos::ActosAlCierre)
                        c.descartado = true;
                    else
                        DistribuirMensaje(indice, codigo, campos);
                    return;
                case Restos::Destino::Despues:
                    despues += mdlInterfase::ArmarMensajeVector(codigo, campos).toUtf8();
                    return;
                case Restos::Destino::Nunca:
                    return;
                }
            },
            kLectura, kVentana, [] { return true; });
    emisor_ = emisorAnterior;
    if (!despues.isEmpty() && !terminando_) {
        if (restos_.Guardar({indice, c.direccion}, Color(indice), std::move(despues)))
            PedirTurnoRestos();
        else
            c.descartado = true;
    }
    if (c.descartado)
        AvisarDescarte(indice, c.direccion);
}

void Anfitrion::AvisarDescarte(int indice, const QString& direccion)
{
    GuardarLog(QStringLiteral("Se descarta parte de lo que envió la conexión %1 (%2) antes de cerrarse.")
                   .arg(indice)
                   .arg(direccion));
}

void Anfitrion::OlvidarRestosDe(int color)
{
    for (const Restos::Origen& o : restos_.OlvidarColor(color))
        AvisarDescarte(o.indice, o.direccion);
}

void Anfitrion::PedirTurnoRestos()
{
    if (std::exchange(turnoRestos_, true))
        return;
    QMetaObject::invokeMethod(this, &Anfitrion::DespacharRestos, Qt::QueuedConnection);
}

void Anfitrion::DespacharRestos()
{
    turnoRestos_ = false;
    if (terminando_)
        return;
    // One slice, as any connection's turn; held by their readers, they are
    // woken when those have taken enough of them.
    QElapsedTimer desde;
    desde.start();
    const quint64 emisorAnterior = std::exchange(emisor_, Restos::Emisor);
    while (!restos_.Vacio() && !ritmo_.Retener(Restos::Emisor) && desde.elapsed() < mdlInterfase::DespachoPorVuelta)
        Atrapar(QStringLiteral("wskServer_Close"), [&] { restos_.DespacharUno(DistribuirDeAusente); });
    emisor_ = emisorAnterior;
    VaciarSalidas();
    if (!restos_.Vacio() && !ritmo_.Frenado(Restos::Emisor))
        PedirTurnoRestos();
}

int Anfitrion::ConSocket() const
{
    int n = 0;
    for (const auto& [id, indice] : indicePorId_)
        n += ranuras_[indice].conexion->socket ? 1 : 0;
    return n;
}

Anfitrion::Actividad Anfitrion::ActividadDe(int indice) const
{
    if (!Existe(indice) || !ranuras_[indice].conexion || !ranuras_[indice].conexion->socket)
        return {};
    const Conexion& c = *ranuras_[indice].conexion;
    const QTcpSocket& s = *c.socket;
    int sinAcuse = 0;
    if (::ioctl(static_cast<int>(s.socketDescriptor()), TIOCOUTQ, &sinAcuse) != 0)
        sinAcuse = 0;
    const qint64 porLeer = PorLeer(s);
    return {c.leidos + porLeer, c.escritos, c.escritos - s.bytesToWrite() - sinAcuse, porLeer, Frenada(c)};
}

void Anfitrion::AlTomarSalida(int indice, quint64 generacion)
{
    Conexion* c = ConexionDe(indice, generacion);
    if (!c || !c->socket)
        return;
    // What the socket no longer holds has left, oldest first.
    ritmo_.Saldar(c->id, ritmo_.Debido(c->id) - c->socket->bytesToWrite());
    // It reads: the wait before it counts as gone starts again.
    if (ritmo_.Debido(c->id) > CuotaSalida)
        c->sinLectura.start();
    else
        c->sinLectura.stop();
    Despertar();
}

void Anfitrion::Despertar()
{
    for (const quint64 id : ritmo_.Despertar())
        if (id == Restos::Emisor)
            PedirTurnoRestos();
        else
            PedirTurnoDe(id);
}

void Anfitrion::LiberarRetenido(int indice, quint64 generacion)
{
    // Nothing more came for a message that looked cut short: it is handled as it arrived.
    if (terminando_ || !ConexionDe(indice, generacion))
        return;
    const std::shared_ptr<Conexion> c = ranuras_[indice].conexion;
    // A turn that came since restarted the wait, or will.
    if (c->despachando || c->retenido.isActive() || !c->buffer.Retenido())
        return;
    // The rest may be in what is not read yet, or not read because the
    // connection is held: the turn that reads it judges the message again.
    if (c->cerradaPorPar || PorLeer(*c->socket) > 0)
        return;
    if (RetenerSiFrenada(*c))
        return;
    c->buffer.Liberar(c->cola.Encolador(), kLectura, kVentana);
    LeerYDespachar(indice, generacion);
}

void Anfitrion::AlCerrarse(int indice, quint64 generacion)
{
    if (!Existe(indice) || ranuras_[indice].generacion != generacion || terminando_)
        return;
    if (const std::shared_ptr<Conexion> c = ranuras_[indice].conexion) {
        if (!std::exchange(c->cerradaPorPar, true)) {
            // It reads no more: what it is owed holds nobody back.
            ritmo_.OlvidarLector(c->id);
            Despertar();
        }
        // The descriptor goes at once, with what the systems still hold of its requests.
        if (c->socket)
            Recoger(*c);
        // A turn that waits for a probe does what the peer left when it returns.
        if (c->despachando)
            return;
        HacerLoQueDejo(indice, *c);
        // What it did may have let it go already (the shut-down).
        if (ranuras_[indice].conexion != c)
            return;
        Soltar(ranuras_[indice], false);
        ranuras_[indice].cierrePendiente = true;
    }
    if (ranuras_[indice].cierrePendiente)
        ProcesarCierre(indice);
}

void Anfitrion::AlCerrarPar(quint64 id)
{
    if (const auto i = indicePorId_.find(id); i != indicePorId_.end())
        AlCerrarse(i->second, ranuras_[i->second].generacion);
}

void Anfitrion::ProcesarCierre(int indice)
{
    Ranura& r = ranuras_[indice];
    r.cierrePendiente = false;
    // Its player is back on another connection: this leaving is nobody's.
    if (r.cedido)
        AsignarColor(indice, 0);
    Atrapar(QStringLiteral("wskServer_Close"), [&] {
        intIndiceActual = indice;
        int candidato = 0, presentes = 0;
        for (int i = 1; i <= Cantidad(); ++i) {
            presentes += Presente(i) ? 1 : 0;
            if (candidato == 0 && Presente(i) && i != intIndiceAdm)
                candidato = i;
        }
        if (presentes == 0) {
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
