// The client's one connection to the server: starting a local server,
// connecting, sending, reading and closing, and the socket's events.
#include "mdlCliente.h"

#include <QDir>
#include <QFileInfo>

namespace cliente {

namespace {

using E = ElementoPrincipal;

constexpr long ErrArchivoNoEncontrado = 53;
constexpr long ErrAccesoArchivo = 75;
constexpr long ErrEstadoSocket = 40006;
constexpr int kReintentoMs = 250;
constexpr int kReintentoTotalMs = 5000;
// The socket's events are the main window's: reads are reported under its names.
const QString kRutinaLectura = QStringLiteral("Winsock1_DataArrival");
const QString kVentanaSocket = QStringLiteral("mdifrmPrincipal");

// The socket errors by the numbers the player is told.
long NumeroError(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return 10061;
    case QAbstractSocket::HostNotFoundError:
        return 11004;
    case QAbstractSocket::SocketTimeoutError:
        return 10060;
    case QAbstractSocket::NetworkError:
        return 10050;
    case QAbstractSocket::SocketAccessError:
        return 10013;
    case QAbstractSocket::SocketResourceError:
        return 10055;
    case QAbstractSocket::UnsupportedSocketOperationError:
        return 10045;
    default:
        return 10000 + static_cast<long>(error) + 1;
    }
}

} // namespace

bool mdlCliente::SocketActivo() const
{
    return Winsock1.state() != QAbstractSocket::UnconnectedState;
}

void mdlCliente::EnviarMensaje(const QString& texto)
{
    Atrapar("EnviarMensaje", [&] {
        Actividad(true);
        // The activity picture goes away also when the send fails.
        try {
            if (Winsock1.state() != QAbstractSocket::ConnectedState)
                throw mdlInterfase::ErrorEjecucion(ErrEstadoSocket,
                                                   QStringLiteral("Estado de conexión incorrecto para la operación solicitada"),
                                                   QStringLiteral("Winsock1"));
            Winsock1.write(texto.toUtf8());
            Winsock1.flush();
        } catch (...) {
            Actividad(false);
            throw;
        }
        Actividad(false);
    });
}

void mdlCliente::EnviarCampos(Catalogo::Codigo codigo, const QStringList& campos)
{
    for (const QString& campo : campos)
        if (campo.contains(u'#') || campo.contains(u'|'))
            throw mdlInterfase::ErrorEjecucion(
                mdlInterfase::ErrArgumentoInvalido,
                QStringLiteral("El texto contiene caracteres que no pueden enviarse al Servidor (# o |)."));
    EnviarMensaje(Catalogo::Armar(Catalogo::Sentido::AlServidor, codigo, campos));
}

void mdlCliente::Actividad(bool comienza)
{
    actividades_ += comienza ? 1 : -1;
    if (actividades_ < 0)
        actividades_ = 0;
    if (comienza ? actividades_ == 1 : actividades_ == 0)
        vista_.mdifrmPrincipal().PanelImagen(1, comienza ? 7 : 0);
}

void mdlCliente::cConectarAdm(const QString& servidor, quint16 puerto, bool iniciarServidor)
{
    Atrapar("cConectarAdm", [&] {
        if (iniciarServidor) {
            if (puerto == 0)
                throw mdlInterfase::ErrorEjecucion(mdlInterfase::ErrArgumentoInvalido,
                                                   QStringLiteral("El puerto no es válido."));
            // Beside the client's own folder, never found through a search path.
            const QString carpeta = QDir::cleanPath(carpetaPrograma_ + QStringLiteral("/../Servidor"));
            const QString programa = QDir(carpeta).filePath(QStringLiteral("ZentarNet_Server"));
            const QFileInfo archivo(programa);
            if (!archivo.isFile())
                throw mdlInterfase::ErrorEjecucion(ErrArchivoNoEncontrado,
                                                   QStringLiteral("No se encuentra el archivo '") + programa + u'\'');
            if (!archivo.isExecutable())
                throw mdlInterfase::ErrorEjecucion(ErrAccesoArchivo,
                                                   QStringLiteral("No se puede ejecutar el archivo '") + programa + u'\'');
            const std::optional<qint64> pid = lanzador_.Iniciar(programa, {QString::number(puerto)}, carpeta);
            if (!pid)
                throw mdlInterfase::ErrorEjecucion(ErrArchivoNoEncontrado,
                                                   QStringLiteral("No se pudo iniciar el Servidor '") + programa + u'\'');
            pidServidor_ = *pid;
        }
        cConectar(servidor, puerto);
        if (iniciarServidor) {
            reintentando_ = true;
            reintentoDesde_.start();
        }
    });
}

void mdlCliente::cConectar(const QString& servidor, quint16 puerto)
{
    Atrapar("cConectar", [&] {
        if (!blnMapaCargado)
            throw mdlInterfase::ErrorEjecucion(
                mdlInterfase::ErrArgumentoInvalido,
                QStringLiteral("Sin el mapa del juego (Cliente.zorv) no es posible conectarse con un Servidor."));
        if (SocketActivo())
            throw mdlInterfase::ErrorEjecucion(ErrEstadoSocket, QStringLiteral("Ya existe una conexión con el Servidor."),
                                               QStringLiteral("Winsock1"));
        reintentando_ = false;
        strServidor = servidor;
        intPuerto = puerto;
        ++generacion_;
        buffer_.Vaciar();
        tmrRetenido_.stop();
        conexionAbierta_ = true;
        Winsock1.connectToHost(servidor, puerto);
    });
}

void mdlCliente::ReintentarConexion()
{
    if (reintentando_ && !SocketActivo())
        Winsock1.connectToHost(strServidor, intPuerto);
}

void mdlCliente::cDesconectar()
{
    Atrapar("cDesconectar", [&] {
        VistaPrincipal& principal = vista_.mdifrmPrincipal();
        principal.BotonImagen(1, 12);
        principal.Habilitar(E::mnuPartidaDesconectar, false);
        principal.Habilitar(E::mnuPartidaConectar, true);
        // What was written goes out; what is still unread belongs to this connection only.
        cerrandoLocal_ = true;
        reintentando_ = false;
        ++generacion_;
        tmrRetenido_.stop();
        buffer_.Vaciar();
        conexionAbierta_ = false;
        Winsock1.flush();
        Winsock1.abort();
        cerrandoLocal_ = false;
        principal.PanelImagen(2, 0);
        principal.Panel(4, QString());
        principal.Panel(8, QString());
        principal.IntervaloTimer1(0);
        intMiColor = 0;
        ActualizarEstadoCliente(EvDesconexion);
        if (blnAdministrador)
            SetearAdm(false);
    });
}

void mdlCliente::cEnviarIAA()
{
    Atrapar("cEnviarIAA", [&] { Enviar(Catalogo::IAA); });
}

void mdlCliente::cMostrarError(const QString& texto)
{
    Atrapar("cMostrarError", [&] { Mensaje(texto, QStringLiteral("Mensaje del Servidor")); });
}

void mdlCliente::Winsock1_Connect()
{
    reintentando_ = false;
    Winsock1.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    Atrapar("Winsock1_Connect", [&] {
        VistaPrincipal& principal = vista_.mdifrmPrincipal();
        principal.BotonImagen(1, 13);
        principal.Habilitar(E::mnuPartidaDesconectar, true);
        principal.Habilitar(E::mnuPartidaConectar, false);
    });
}

void mdlCliente::Winsock1_DataArrival()
{
    // Handled from the event loop: a handler may open a modal window, and the
    // socket must go on delivering meanwhile.
    if (!lecturaPendiente_) {
        lecturaPendiente_ = true;
        QMetaObject::invokeMethod(this, &mdlCliente::ProcesarLectura, Qt::QueuedConnection);
    }
}

void mdlCliente::ProcesarLectura()
{
    lecturaPendiente_ = false;
    if (!Winsock1.isOpen())
        return;
    const QByteArray leido = Winsock1.readAll();
    if (leido.isEmpty())
        return;
    const quint64 generacion = generacion_;
    Actividad(true);
    bool ok = true;
    {
        mdlInterfase::ReportadorLocal reporte(ReportadorSesion());
        ok = buffer_.Agregar(leido, DistribuidorConexion(), kRutinaLectura, kVentanaSocket);
    }
    Actividad(false);
    if (generacion != generacion_)
        return;
    if (!ok)
        cDesconectar();
    else if (buffer_.Retenido())
        tmrRetenido_.start();
}

void mdlCliente::LiberarRetenido()
{
    tmrRetenido_.stop();
    if (!buffer_.Retenido())
        return;
    mdlInterfase::ReportadorLocal reporte(ReportadorSesion());
    buffer_.Liberar(DistribuidorConexion(), kRutinaLectura, kVentanaSocket);
}

mdlInterfase::Reportador mdlCliente::ReportadorSesion()
{
    return [this](const mdlInterfase::ErrorSistema& e) { ReportErr(e.rutina, e.modulo, e.descripcion, e.numero, e.origen); };
}

mdlInterfase::Distribuidor mdlCliente::DistribuidorConexion()
{
    const quint64 generacion = generacion_;
    return [this, generacion](int codigo, const QStringList& campos) {
        if (generacion == generacion_)
            DistribuirMensaje(codigo, campos);
    };
}

void mdlCliente::Winsock1_Close()
{
    if (cerrandoLocal_ || !conexionAbierta_ || blnCerrandoAplicacion)
        return;
    // What the server sent before it closed is still handled.
    ProcesarLectura();
    LiberarRetenido();
    if (!conexionAbierta_)
        return;
    Atrapar("Winsock1_Close", [&] {
        cDesconectar();
        vista_.Cuadros().MsgBox(QStringLiteral("El Servidor no está disponible."), EstiloMsg::vbExclamation,
                                QStringLiteral("Atención"));
    });
}

void mdlCliente::Winsock1_Error(QAbstractSocket::SocketError error)
{
    if (cerrandoLocal_ || error == QAbstractSocket::RemoteHostClosedError)
        return;
    // The server this client just started may not listen yet.
    if (reintentando_ && error == QAbstractSocket::ConnectionRefusedError &&
        reintentoDesde_.elapsed() < kReintentoTotalMs) {
        QTimer::singleShot(kReintentoMs, this, &mdlCliente::ReintentarConexion);
        return;
    }
    reintentando_ = false;
    const quint64 generacion = generacion_;
    Atrapar("Winsock1_Error", [&] {
        const long numero = NumeroError(error);
        VistaCuadros& cuadros = vista_.Cuadros();
        if (numero == 10061)
            cuadros.MsgBox(QStringLiteral("No existe un servidor activo o el puerto es inválido (") + strServidor + u':' +
                               QString::number(intPuerto) + QStringLiteral(")."),
                           EstiloMsg::vbCritical, QStringLiteral("Error de conexión"));
        else if (numero == 11004)
            cuadros.MsgBox(QStringLiteral("No es posible localizar el servidor en: ") + strServidor + u'.',
                           EstiloMsg::vbCritical, QStringLiteral("Error de conexión"));
        else
            cuadros.MsgBox(QStringLiteral("Error: ") + QString::number(numero) + QStringLiteral(" - ") +
                               Winsock1.errorString(),
                           EstiloMsg::vbCritical, QStringLiteral("Error de conexión con el Servidor"));
        cuadros.PunteroNormal();
        if (generacion != generacion_)
            return;
        if (lngEstadoCliente < Conectado)
            cDesconectar();
        else if (!SocketActivo())
            Winsock1_Close();
    });
}

} // namespace cliente
