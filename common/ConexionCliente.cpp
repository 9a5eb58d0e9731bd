#include "ConexionCliente.h"

#include "Catalogo.h"
#include "Errores.h"

ConexionCliente::ConexionCliente(QString rutina, QString modulo, QObject* padre)
    : QObject(padre), buffer_(Catalogo::JuezDe(Catalogo::Sentido::DelServidor)), rutina_(std::move(rutina)),
      modulo_(std::move(modulo))
{
    retenido_.setSingleShot(true);
    retenido_.setInterval(mdlInterfase::BufferRecepcion::EsperaRetenido);
    connect(&retenido_, &QTimer::timeout, this, &ConexionCliente::LiberarRetenido);
    socket_.setReadBufferSize(LecturaAdelantada);
    // Handled from the event loop, so a long step never runs inside the socket's signal.
    connect(&socket_, &QTcpSocket::readyRead, this, &ConexionCliente::PedirLectura);
    connect(&socket_, &QTcpSocket::connected, this, [this] {
        socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        emit Conectada();
    });
    connect(&socket_, &QTcpSocket::disconnected, this, [this] {
        if (cerradaAqui_)
            return;
        cierrePendiente_ = true;
        CerrarSiVacia();
    });
    connect(&socket_, &QTcpSocket::errorOccurred, this, &ConexionCliente::AlFallar);
}

ConexionCliente::~ConexionCliente()
{
    // The socket's own destructor signals the close: nobody listens by then.
    socket_.disconnect(this);
    socket_.abort();
}

void ConexionCliente::Olvidar()
{
    ++generacion_;
    cola_.Vaciar();
    buffer_.Vaciar();
    retenido_.stop();
    lecturaPendiente_ = false;
    cierrePendiente_ = false;
}

void ConexionCliente::Conectar(const QString& servidor, quint16 puerto)
{
    if (socket_.state() != QAbstractSocket::UnconnectedState)
        Abortar();
    Olvidar();
    cerradaAqui_ = false;
    socket_.connectToHost(servidor, puerto);
}

void ConexionCliente::Cerrar()
{
    cerradaAqui_ = true;
    Olvidar();
    socket_.disconnectFromHost();
}

void ConexionCliente::Abortar()
{
    cerradaAqui_ = true;
    Olvidar();
    socket_.abort();
}

bool ConexionCliente::Enviar(const QByteArray& bytes)
{
    if (!EstaConectada())
        return false;
    const bool escrito = socket_.write(bytes) == bytes.size();
    socket_.flush();
    if (socket_.bytesToWrite() > LimiteSalida)
        DarPorCerrada();
    return escrito;
}

void ConexionCliente::DarPorCerrada()
{
    Abortar();
    // From the event loop: the sender or the read that found it out ends
    // first, and a connection started meanwhile is not told.
    const quint64 generacion = generacion_;
    QMetaObject::invokeMethod(
        this,
        [this, generacion] {
            if (generacion == generacion_)
                emit Cerrada();
        },
        Qt::QueuedConnection);
}

bool ConexionCliente::Enviar(const QString& texto)
{
    return Enviar(texto.toUtf8());
}

long ConexionCliente::NumeroError(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return mdlInterfase::ErrConexionRechazada;
    case QAbstractSocket::HostNotFoundError:
        return mdlInterfase::ErrServidorNoEncontrado;
    case QAbstractSocket::SocketTimeoutError:
        return mdlInterfase::ErrTiempoAgotado;
    case QAbstractSocket::NetworkError:
        return mdlInterfase::ErrRedInalcanzable;
    case QAbstractSocket::SocketAccessError:
        return mdlInterfase::ErrAccesoDenegado;
    case QAbstractSocket::AddressInUseError:
        return mdlInterfase::ErrDireccionEnUso;
    default:
        return 0;
    }
}

void ConexionCliente::AlFallar(QAbstractSocket::SocketError error)
{
    // The server's close is the disconnection, not a fault.
    if (error == QAbstractSocket::RemoteHostClosedError || cerradaAqui_)
        return;
    emit Fallo(error);
}

void ConexionCliente::PedirLectura()
{
    if (lecturaPendiente_)
        return;
    lecturaPendiente_ = true;
    const quint64 generacion = generacion_;
    QMetaObject::invokeMethod(this, [this, generacion] { Leer(generacion); }, Qt::QueuedConnection);
}

void ConexionCliente::Leer(quint64 generacion)
{
    if (generacion != generacion_)
        return;
    lecturaPendiente_ = false;
    // A full queue is read again once it has room (Despachar).
    const QByteArray bytes = ColaLlena() ? QByteArray() : socket_.read(LecturaPorVuelta);
    if (!bytes.isEmpty()) {
        emit BytesRecibidos(bytes);
        if (generacion != generacion_)
            return;
        const mdlInterfase::ReportadorLocal reporte(reportador_);
        const bool cabe = buffer_.Agregar(bytes, Encolador(generacion), rutina_, modulo_);
        // The answer to a probe may have found the server gone.
        if (generacion != generacion_)
            return;
        if (!cabe) {
            DarPorCerrada();
            return;
        }
        if (buffer_.Retenido())
            retenido_.start();
        else
            retenido_.stop();
    }
    Despachar(generacion);
}

void ConexionCliente::LiberarRetenido()
{
    // Bytes not read yet, or left unread while the queue is full, may hold
    // its rest: the wait starts again, and a read that comes meanwhile decides.
    if (ColaLlena() || socket_.bytesAvailable() > 0) {
        retenido_.start();
        return;
    }
    const mdlInterfase::ReportadorLocal reporte(reportador_);
    const quint64 generacion = generacion_;
    buffer_.Liberar(Encolador(generacion), rutina_, modulo_);
    Despachar(generacion);
}

mdlInterfase::Distribuidor ConexionCliente::Encolador(quint64 generacion)
{
    return [this, generacion](int codigo, const QStringList& campos) {
        if (generacion == generacion_)
            Encolar(codigo, campos);
    };
}

void ConexionCliente::Encolar(int codigo, const QStringList& campos)
{
    if (inmediata_ && inmediata_(codigo, campos))
        return;
    cola_.Agregar(codigo, campos);
}

void ConexionCliente::Despachar(quint64 generacion)
{
    // A handler that waits in a nested loop leaves what arrives meanwhile to this
    // loop, unless the owner wants it handed on inside the wait.
    if (despachando_ == 0 || anidados_ == Anidados::Dentro) {
        const mdlInterfase::ReportadorLocal reporte(reportador_);
        ++despachando_;
        cola_.Despachar(
            [this](int codigo, const QStringList& campos) {
                if (distribuir_)
                    distribuir_(codigo, campos);
            },
            rutina_, modulo_, [this, generacion] { return generacion == generacion_; });
        --despachando_;
        // The rest waits for the next turn, so the windows repaint and answer
        // input meanwhile; a handler that closed and connected again may also
        // have left messages of the new connection.
        if (!cola_.Vacia() && (despachando_ == 0 || anidados_ == Anidados::Dentro))
            PedirDespacho();
    }
    // The rest of a large read, or what waited for room in the queue, is
    // framed in the next turns.
    if (!ColaLlena() && socket_.bytesAvailable() > 0)
        PedirLectura();
    CerrarSiVacia();
}

void ConexionCliente::PedirDespacho()
{
    if (despachoPendiente_)
        return;
    despachoPendiente_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            despachoPendiente_ = false;
            Despachar(generacion_);
        },
        Qt::QueuedConnection);
}

void ConexionCliente::CerrarSiVacia()
{
    if (!cierrePendiente_ || lecturaPendiente_ || socket_.bytesAvailable() > 0 || !cola_.Vacia())
        return;
    if (buffer_.Pendiente() > 0) {
        // Nothing more comes: what the buffer holds is ended (a held message
        // is whole, a cut one is the owner's to judge), and handed on in the next turn.
        retenido_.stop();
        const quint64 generacion = generacion_;
        QMetaObject::invokeMethod(
            this,
            [this, generacion] {
                if (generacion != generacion_)
                    return;
                const mdlInterfase::ReportadorLocal reporte(reportador_);
                if (cortado_ == Cortado::ParteDelCierre)
                    buffer_.TerminarAlCierre(Encolador(generacion), rutina_, modulo_);
                else
                    buffer_.EntregarAlCierre(Encolador(generacion), rutina_, modulo_);
                Despachar(generacion);
            },
            Qt::QueuedConnection);
        return;
    }
    cierrePendiente_ = false;
    emit Cerrada();
}
