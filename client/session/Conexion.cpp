// The client's one connection to the server: starting a local server,
// connecting, sending, reading and closing, and the socket's events.
#include "mdlCliente.h"

#include "LineaVisible.h"
#include "Oyentes.h"

namespace cliente {

namespace {

using E = ElementoPrincipal;

} // namespace

bool mdlCliente::SocketActivo() const
{
    // Waiting for the server just started counts as on the way.
    return Winsock1.Estado() != QAbstractSocket::UnconnectedState || EsperandoServidor();
}

void mdlCliente::EnviarMensaje(const QString& texto)
{
    // A client that is closing sends nothing more, also from the windows
    // that unwind on its way out: its connection ends with it.
    if (blnCerrandoAplicacion)
        return;
    Atrapar("EnviarMensaje", [&] {
        // The activity picture goes away also when the send fails.
        Actividad(true);
        const bool enviado = Winsock1.Enviar(texto);
        Actividad(false);
        if (!enviado)
            throw mdlInterfase::ErrorEjecucion(mdlInterfase::ErrSocketNoConectado,
                                               QStringLiteral("Estado de conexión incorrecto para la operación solicitada"),
                                               QStringLiteral("Winsock1"));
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
        if (!iniciarServidor) {
            Conectar(servidor, puerto);
            return;
        }
        if (puerto == 0)
            throw mdlInterfase::ErrorEjecucion(mdlInterfase::ErrArgumentoInvalido,
                                               QStringLiteral("El puerto no es válido."));
        ComprobarConexion();
        ServidorIniciado& iniciado = IniciarServidor(puerto);
        AbrirConexion(servidor, puerto);
        // The server just started needs a moment before it listens; until it
        // says it does, whatever else listens on the port is not this game's server.
        EsperarServidor(iniciado);
    });
}

void mdlCliente::cConectar(const QString& servidor, quint16 puerto)
{
    Atrapar("cConectar", [&] { Conectar(servidor, puerto); });
}

void mdlCliente::ComprobarConexion() const
{
    if (!blnMapaCargado)
        throw mdlInterfase::ErrorEjecucion(
            mdlInterfase::ErrArgumentoInvalido,
            QStringLiteral("Sin el mapa del juego (Cliente.zorv) no es posible conectarse con un Servidor."));
    if (conexionAbierta_)
        throw mdlInterfase::ErrorEjecucion(mdlInterfase::ErrSocketNoConectado,
                                           QStringLiteral("Ya existe una conexión con el Servidor."),
                                           QStringLiteral("Winsock1"));
}

void mdlCliente::AbrirConexion(const QString& servidor, quint16 puerto)
{
    strServidor = servidor;
    intPuerto = puerto;
    conexionAbierta_ = true;
    MostrarConexion();
}

void mdlCliente::MostrarConexion()
{
    VistaPrincipal& principal = vista_.mdifrmPrincipal();
    principal.BotonImagen(1, 13);
    principal.Habilitar(E::mnuPartidaDesconectar, true);
    principal.Habilitar(E::mnuPartidaConectar, false);
    // Until the server's first message sets the state, the state panel agrees with the rest.
    if (lngEstadoCliente == Desconectado)
        principal.Panel(5, vecEstadosCliente(Conectado));
}

void mdlCliente::Conectar(const QString& servidor, quint16 puerto)
{
    ComprobarConexion();
    AbrirConexion(servidor, puerto);
    Winsock1.Conectar(servidor, puerto);
}

void mdlCliente::EsperarServidor(ServidorIniciado& servidor)
{
    servidorEsperado_ = &servidor;
    connect(&servidor, &ServidorIniciado::Cambio, this, &mdlCliente::ServidorCambio);
    plazoServidor_ = reloj_.Plazo(EsperaMaximaServidor, [this] { ServidorSinRespuesta(); });
    MostrarEspera();
}

void mdlCliente::ServidorCambio(ServidorIniciado::Estado estado)
{
    Atrapar("ServidorCambio", [&] {
        FinEsperaServidor(false);
        // A server that ended because another holds the port: joining that
        // other one here would put the player in a game he did not organise.
        if (estado == ServidorIniciado::Estado::Terminado && PuertoConOyente(intPuerto)) {
            const quint16 puerto = intPuerto;
            cDesconectar();
            vista_.Cuadros().MsgBox(QStringLiteral("Ya hay un Servidor funcionando en el puerto ") + QString::number(puerto) +
                                        QStringLiteral(". Para jugar en su partida elija \"Unirse a Partida en red\"; "
                                                       "para organizar una partida nueva, elija otro puerto."),
                                    EstiloMsg::vbExclamation, QStringLiteral("Atención"));
            return;
        }
        // Listening: the connection is made. Ended for another reason: nothing
        // listens there, and the attempt is refused and reported as any is.
        Winsock1.Conectar(strServidor, intPuerto);
    });
}

void mdlCliente::ServidorSinRespuesta()
{
    Atrapar("ServidorSinRespuesta", [&] {
        // A start that hangs: to the player it is a server that does not answer.
        FinEsperaServidor(true);
        Winsock1_Error(QAbstractSocket::ConnectionRefusedError);
    });
}

void mdlCliente::FinEsperaServidor(bool abandonado)
{
    if (servidorEsperado_) {
        servidorEsperado_->disconnect(this);
        // Left running it would listen later with nobody in it, holding the
        // port, and the player's next try would take it for another's server.
        if (abandonado)
            servidorEsperado_->Terminar();
    }
    servidorEsperado_.clear();
    // It may be the timer whose running out is being handled: it goes once that is over.
    if (plazoServidor_) {
        plazoServidor_->stop();
        plazoServidor_.release()->deleteLater();
    }
    MostrarEspera();
}

void mdlCliente::EsperarPartidasGuardadas(bool esperando)
{
    esperandoPartidas_ = esperando;
    MostrarEspera();
}

void mdlCliente::MostrarEspera()
{
    VistaCuadros& cuadros = vista_.Cuadros();
    if (EsperandoServidor() || esperandoPartidas_)
        cuadros.PunteroEspera();
    else
        cuadros.PunteroNormal();
}

void mdlCliente::cDesconectar()
{
    Atrapar("cDesconectar", [&] {
        VistaPrincipal& principal = vista_.mdifrmPrincipal();
        principal.BotonImagen(1, 12);
        principal.Habilitar(E::mnuPartidaDesconectar, false);
        principal.Habilitar(E::mnuPartidaConectar, true);
        // What was written goes out; what is still unread belongs to this
        // connection only. A close seen from here on is this one, not the server's.
        conexionAbierta_ = false;
        // Nothing is waited for any more: a server still awaited is given up on.
        if (EsperandoServidor() || esperandoPartidas_) {
            esperandoPartidas_ = false;
            FinEsperaServidor(true);
        }
        Winsock1.Socket().flush();
        Winsock1.Abortar();
        principal.PanelImagen(2, 0);
        principal.Panel(4, QString());
        principal.Panel(8, QString());
        principal.IntervaloTimer1(0);
        intMiColor = 0;
        ActualizarEstadoCliente(EvDesconexion);
        if (blnAdministrador)
            SetearAdm(false);
        // Nothing waits for answers from a server that is gone (the conquest
        // question closed with the turn), and the next connection starts
        // from windows that show no game.
        VistaVentana* const dialogos[] = {&vista_.frmJugadorVirtual(), &vista_.frmCambioAdm(),
                                          &vista_.frmGuardarPartida(), &vista_.frmOpciones(),
                                          &vista_.frmSeleccionColor()};
        for (VistaVentana* dialogo : dialogos)
            if (dialogo->Visible())
                dialogo->Ocultar();
        // The wizard stays for the player to organise again.
        if (vista_.frmComienzo().Visible())
            vista_.frmComienzo().ConexionTerminada();
        InicializarJugadores();
        LimpiarPartida();
    });
}

void mdlCliente::cEnviarIAA()
{
    Atrapar("cEnviarIAA", [&] { Enviar(Catalogo::IAA); });
}

void mdlCliente::cMostrarError(const QString& texto)
{
    Atrapar("cMostrarError", [&] { Mensaje(LineaVisible(texto), QStringLiteral("Mensaje del Servidor")); });
}

void mdlCliente::Winsock1_Connect()
{
    Atrapar("Winsock1_Connect", [&] { MostrarConexion(); });
}

mdlInterfase::Reportador mdlCliente::ReportadorSesion()
{
    return [this](const mdlInterfase::ErrorSistema& e) { ReportErr(e.rutina, e.modulo, e.descripcion, e.numero, e.origen); };
}

void mdlCliente::Winsock1_Close()
{
    if (!conexionAbierta_ || blnCerrandoAplicacion)
        return;
    Atrapar("Winsock1_Close", [&] {
        cDesconectar();
        vista_.Cuadros().MsgBox(QStringLiteral("El Servidor no está disponible."), EstiloMsg::vbExclamation,
                                QStringLiteral("Atención"));
    });
}

void mdlCliente::Winsock1_Error(QAbstractSocket::SocketError error)
{
    Atrapar("Winsock1_Error", [&] {
        const long numero = ConexionCliente::NumeroError(error);
        const QString texto = Winsock1.TextoError();
        // A connection that never answered goes back to the start before it
        // is told: under the box the window no longer shows it under way.
        const bool sinRespuesta = lngEstadoCliente < Conectado;
        if (sinRespuesta)
            cDesconectar();
        VistaCuadros& cuadros = vista_.Cuadros();
        if (numero == mdlInterfase::ErrConexionRechazada)
            cuadros.MsgBox(QStringLiteral("No existe un servidor activo o el puerto es inválido (") + strServidor + u':' +
                               QString::number(intPuerto) + QStringLiteral(")."),
                           EstiloMsg::vbCritical, QStringLiteral("Error de conexión"));
        else if (numero == mdlInterfase::ErrServidorNoEncontrado)
            cuadros.MsgBox(QStringLiteral("No es posible localizar el servidor en: ") + strServidor + u'.',
                           EstiloMsg::vbCritical, QStringLiteral("Error de conexión"));
        else
            cuadros.MsgBox(QStringLiteral("Error: ") + QString::number(numero) + QStringLiteral(" - ") + texto,
                           EstiloMsg::vbCritical, QStringLiteral("Error de conexión con el Servidor"));
        // Whatever it was waiting for, the attempt is over. A connection that
        // was under way and is gone takes the close path, once.
        EsperarPartidasGuardadas(false);
        if (!sinRespuesta && !SocketActivo())
            Winsock1_Close();
    });
}

} // namespace cliente
