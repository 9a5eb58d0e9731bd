#pragma once
// The client's session: its picture of the game, its state and control tables,
// its connection to the server, the dispatch of every message to its handler
// and the senders of every request. One instance per client; it reaches the
// windows only through its VistaCliente, and the windows call it directly.
#include "AgrupadorErrores.h"
#include "Catalogo.h"
#include "ConexionCliente.h"
#include "EstadosCliente.h"
#include "Lanzador.h"
#include "Mensajes.h"
#include "Registros.h"
#include "Reloj.h"
#include "VistaCliente.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace cliente {

enum ControlCliente : long {
    CtlConectar = 0,
    CtlResincronizar = 1,
    CtlOpciones = 2,
    CtlAgregar = 3,
    CtlAtacar = 4,
    CtlMover = 5,
    CtlTomarTarjeta = 6,
    CtlFinTurno = 7,
    CtlEfectoMapa = 8,
    CtlCanjear = 9,
    CtlCobrar = 10,
    CtlVerMision = 11,
    CtlVerTarjetas = 12,
    CtlGuardar = 13,
    CtlGuardarMenu = 14,
    CtlAsignarJV = 15,
    CtlBajarServidor = 16,
};
constexpr long CantidadControles = 17;

// The name that stands for the last game in a list of saved games and in the load request.
inline const QString kUltimaPartida = QStringLiteral("@ACTUAL@");

// The name of a round type in status panel 4; empty for an unknown type.
QString NombreTipoRonda(long tipo);

// The codes of the server's messages that the dispatch table hands to a handler.
std::vector<int> CodigosAtendidos();
// Where the dispatch table and the catalogue disagree; empty when they agree.
QStringList DesacuerdosDistribucion();

class mdlCliente : public QObject {
    Q_OBJECT
public:
    using enum ::mdlCliente::EstadoCliente;
    using enum ::mdlCliente::EventoCliente;

    // carpetaPrograma is the client's own folder: the server is started from
    // "../Servidor" beside it.
    mdlCliente(VistaCliente& vista, Reloj& reloj, Lanzador& lanzador, QString carpetaPrograma,
               QObject* parent = nullptr);
    ~mdlCliente() override;

    VistaCliente& Vista() { return vista_; }
    Reloj& RelojCliente() { return reloj_; }

    // Records and counters.
    Tabla<RegistroPais> vecPaises;
    Tabla<RegistroJugador> vecJugadores{7};
    Tabla<RegistroTarjeta> vecTarjetas{6};
    Tabla<std::uint32_t> vecColores{7};
    Tabla<std::uint32_t> vecColoresTexto{7};
    long lngEstadoCliente = Desconectado;
    bool blnAdministrador = false;
    std::int16_t intMiColor = 0;
    QString strMiNombre;
    std::int16_t intColorTurno = 0;
    std::int16_t intSegundosTurno = 0;
    float sngComienzoTurno = 0.0f;
    std::int16_t intParpadeos = 0;
    long lngTipoDeRonda = 0;
    long lngTipoPartida = 0;
    QString strServidor;
    quint16 intPuerto = 0;
    QString strMision;
    bool blnEfectoMapa = false;
    std::uint8_t byPaisOrigen = 0;
    std::uint8_t byPaisDestino = 0;
    // The main window is closing: the dialogs close without questions.
    bool blnCerrandoAplicacion = false;
    // The map database was read whole; without it nothing connects.
    bool blnMapaCargado = false;

    void InicializarJugadores();
    // The session's part of the client's start-up: no players, no
    // administrator, the state and control tables loaded, and state 0 on
    // the controls.
    void CargaInicialSesion();
    std::int16_t CantidadTropas(std::int16_t color);
    std::int16_t CantidadPaises(std::int16_t color);

    // State machine.
    Tabla<QString> vecEstadosCliente{::mdlCliente::CantidadEstados};
    ::mdlCliente::MatrizEstadosCliente MatrizEstadosCliente;
    void CargarRegistroEstado(long estado, long evento, long siguiente);
    void CargarMatrizEstados();
    void DescripcionEstadosCliente();
    void ActualizarEstadoCliente(long evento);

    // Control table and administrator view.
    std::array<std::array<bool, CantidadControles>, ::mdlCliente::CantidadEstados> MatrizControles{};
    void CargarRegistroControl(long estado, long control, bool habilitado);
    void CargarMatrizControles();
    void ActualizarControles();
    void SetearAdm(bool valor);

    // Utilities and error report. Repeats of an error within a second are
    // reported together, with their number.
    void ReportErr(const QString& rutina, const QString& modulo, const QString& descripcion, long numero,
                   const QString& origen);
    // Reports of the common routines that run for this session go to its report.
    mdlInterfase::Reportador ReportadorSesion();
    void MostrarFormulario(VistaVentana& ventana, long modo);
    void CentrarFormulario(VistaMensaje& ventana);
    void Mensaje(const QString& texto, const QString& titulo);
    void VisibilidadMapa(bool visible);

    // Connection, sending and dispatch.
    void EnviarMensaje(const QString& texto);
    void DistribuirMensaje(int codigo, const QStringList& campos);
    void cConectarAdm(const QString& servidor, quint16 puerto, bool iniciarServidor);
    void cConectar(const QString& servidor, quint16 puerto);
    void cDesconectar();
    void cEnviarIAA();
    void cMostrarError(const QString& texto);
    // The connection to the server, and what its events do.
    ConexionCliente Winsock1{QStringLiteral("Winsock1_DataArrival"), QStringLiteral("mdifrmPrincipal")};
    void Winsock1_Connect();
    void Winsock1_Close();
    void Winsock1_Error(QAbstractSocket::SocketError error);
    // Whether the socket is connected or on its way there.
    bool SocketActivo() const;
    // The connection waits for the server the client has just started to listen.
    bool EsperandoServidor() const { return plazoServidor_ != nullptr; }
    // The longest that wait lasts: far more than a loaded machine takes to
    // start the server. One that neither listens nor ends by then is told as
    // a server that does not answer, and the client ends it.
    static constexpr qint64 EsperaMaximaServidor = 15000; // ms
    // The wizard waits, or no longer waits, for the list of saved games of
    // the server it has connected to.
    void EsperarPartidasGuardadas(bool esperando);
    bool EsperandoPartidas() const { return esperandoPartidas_; }
    // Starts the computer player with its one argument text. A program that
    // is missing, cannot be run or does not start raises a run-time error.
    void IniciarJugadorVirtual(const QString& argumento);

    // Session handlers and requests.
    void cConfirmarAdm();
    void cRefrescarConexiones(const Catalogo::Aviso::ConexionesActuales& campos);
    void cConfirmarAlta(std::int16_t color, const QString& nombre, long resultado);
    void cConfirmarBajaAdm();
    void cConfirmarInicioPartida();
    void cMensajeChatEntrante(std::int16_t color, const QString& texto);
    void cTipoPartida();
    void cAltaJugador(std::int16_t color, const QString& apodo);
    void cPedirConexionesActuales();
    void cBajarServidor();
    void cCambiarAdm(std::int16_t color);
    void cIniciarPartida();
    void cMensajeChatSaliente(const QString& texto);

    // Options exchange.
    Tabla<RegistroOpcion> vecOpciones;
    Tabla<RegistroOpcion> vecOpcionesDefault;
    void sRecibirOpciones(const Catalogo::Aviso::EnviarOpciones& campos);
    void sRecibirOpcionesDefault(const Catalogo::Aviso::EnviarOpcionesDefault& campos);
    // Sends the game's options as the dialog read them; vecOpciones changes
    // only with the server's answer.
    void cEnviarOpciones(const Tabla<RegistroOpcion>& opciones);
    void cEnviarOpcionesDefault();
    void MostrarOpciones(const Tabla<RegistroOpcion>& opciones);
    void CapturarOpciones(Tabla<RegistroOpcion>& opciones);

    // Saved games.
    Tabla<QString> vecPartidasGuardadas;
    void cTipoPartidasGuardadas(const Catalogo::Aviso::PartidasGuardadas& campos);
    void cPartidasGuardadas(const QStringList& entradas);
    void cMostrarPartidasGuardadas(const QStringList& entradas);
    void cPedirPartidasGuardadas();
    void cEliminarPartida(const QString& nombre);
    void cGuardarPartida(const QString& nombre);
    void cAckGuardarPartida(long resultado);

    // Game-state handlers and requests.
    void cActualizarPais(std::uint8_t pais, std::int16_t color, std::int16_t tropas, long tipo);
    void cMostrarMision(const QString& texto);
    void cActualizarRonda(const Catalogo::Aviso::ActualizarRonda& campos);
    void cInicioTurno(std::int16_t color, std::int16_t segundos);
    void cTropasDisponibles(const Catalogo::Aviso::InformarTropasDisponibles& campos);
    void cMostrarTropasDisponibles(std::int16_t color);
    void cConfirmarFinTurno(bool porTiempo);
    void cActualizarTipoRonda(long tipo);
    void cMisionCumplida(std::int16_t color, const QString& texto);
    void cActualizarEstadoTurno(long estado);
    void cFinTurno();
    void cResincronizar();
    void cReconectarJugador(std::int16_t color);
    // The ticks of the main window's Timer1 and tmrSysTray.
    void Timer1_Timer();
    void tmrSysTray_Timer();

    // Cards.
    void cTomarTarjeta();
    void cCobrarTarjeta();
    void cCanjearTarjeta();
    void cActualizarTarjetasJugadores(std::int16_t color, std::int16_t cantidad);
    void cMostrarTarjeta(std::uint8_t pais, std::uint8_t figura, bool cobrada);
    void cAckCobrarTarjeta(std::uint8_t pais, std::int16_t color, std::int16_t tropas);
    void cAckCanjearTarjeta(std::uint8_t pais1, std::uint8_t pais2, std::uint8_t pais3);
    void cActualizarCanjesJugador(std::int16_t color, std::int16_t canjes);

    // Troops, attacks and moves.
    void cAgregarTropas(std::uint8_t pais, std::int16_t cantidad);
    void cAtacar(std::uint8_t desde, std::uint8_t hasta);
    void cMover(std::uint8_t desde, std::uint8_t hasta, std::int16_t cantidad, long modo);
    void cAckAtacar(std::int16_t a1, std::int16_t a2, std::int16_t a3, std::int16_t d1, std::int16_t d2,
                    std::int16_t d3, std::uint8_t desde, std::int16_t colorDesde, std::int16_t tropasDesde,
                    std::uint8_t hasta, std::int16_t colorHasta, std::int16_t tropasHasta);
    void cAckMover(std::uint8_t desde, std::int16_t colorDesde, std::int16_t tropasDesde, std::uint8_t hasta,
                   std::int16_t colorHasta, std::int16_t tropasHasta, long modo);
    void MostrarAtaque(std::int16_t a1, std::int16_t a2, std::int16_t a3, std::int16_t d1, std::int16_t d2,
                       std::int16_t d3, std::uint8_t desde, std::uint8_t hasta);
    void EfectoMover(std::uint8_t desde, std::uint8_t hasta);

    // Runs a routine body under its error trap: a run-time error is reported
    // under the routine's name and its module's or window's, and the routine
    // ends. True when nothing failed. The windows trap their routines with it too.
    bool Atrapar(const char* rutina, const std::function<void()>& cuerpo, const char* modulo = "mdlCliente");

    // Builds a request from the catalogue and sends it (the wizard's load
    // request too). A field that holds "#" or "|" would change the message:
    // the request is refused as an error, for the caller's trap.
    template <typename... Valores> void Enviar(Catalogo::Codigo codigo, const Valores&... valores)
    {
        QStringList campos;
        (campos.append(mdlInterfase::TextoCampo(valores)), ...);
        EnviarCampos(codigo, campos);
    }

private:
    void EnviarCampos(Catalogo::Codigo codigo, const QStringList& campos);
    // The countries of a colour, 1 to the last: how many, and their troops together.
    std::pair<int, int> PaisesDe(std::int16_t color);
    // Fills vecPartidasGuardadas and a list's rows from the entries of a 103;
    // true when the last game (kUltimaPartida) is among them.
    bool LlenarPartidasGuardadas(const QStringList& entradas, const std::function<void(const QString&)>& agregarFila);
    // A connection can be started: the map is there and no other is open.
    void ComprobarConexion() const;
    // From here on a connection to that server is under way.
    void AbrirConexion(const QString& servidor, quint16 puerto);
    // The window shows a connection, under way or made, as it shows one that
    // is made: "Desconectar" and not "Conectar...", button 1's picture of a
    // connection, and the state panel's "Conectado" until the server speaks.
    void MostrarConexion();
    void Conectar(const QString& servidor, quint16 puerto);
    // The program in the folder carpeta beside the client's own, checked to
    // be there and runnable.
    QString RutaPrograma(const QString& carpeta, const QString& programa) const;
    // Starts the server for the port; raises a run-time error when it cannot.
    ServidorIniciado& IniciarServidor(quint16 puerto);
    // The connection waits for that server, at most the longest wait.
    void EsperarServidor(ServidorIniciado& servidor);
    // What the server waited for says of itself: once it listens the
    // connection is made; when it ended instead, a port another server holds
    // is told, or the port is tried as any connection tries it.
    void ServidorCambio(ServidorIniciado::Estado estado);
    // Past the longest wait: a server that does not answer.
    void ServidorSinRespuesta();
    // That wait is over; a server given up on is ended.
    void FinEsperaServidor(bool abandonado);
    // The hourglass shows while the session waits for what the player asked
    // for (the server it started, the saved games), and only then.
    void MostrarEspera();
    // The activity picture of status panel 1 shows while a send or a message
    // is under way, nested ones included.
    void Actividad(bool comienza);
    // The conquest question of an own conquest: how many troops follow (1 to
    // limite), 1 (none beyond the one that moved in) when it was cancelled or
    // the own action turn ended while it was open.
    std::int16_t PreguntarConquista(std::uint8_t hasta, std::int16_t limite);
    bool EnTurnoDeAccion() const;
    // A country of the records, 1 to the last.
    bool EnElTablero(std::uint8_t pais) const;
    // The hand's place (1 to 5) that holds the card of pais, pais 0 finding
    // an empty place; null when none does.
    RegistroTarjeta* TarjetaDe(std::uint8_t pais);
    quint64 VersionPais(std::uint8_t pais) const;
    // No window shows a game any more: the board without owners, troops,
    // tokens or selection, no seat, count, mission, dice or card.
    void LimpiarPartida();
    // The state set, shown in status panel 5 and applied to the controls.
    void FijarEstado(long estado);
    void EstadoCambiado();
    // A turn message of the server (405 for the own colour, 408): its event,
    // and the state of the turn it means, which holds within a game when the
    // table has no way from the state before it.
    void EventoDeTurno(long evento, long estadoDelTurno);
    // A 405 for another colour.
    void TurnoAjeno();
    // The turn's signs go off: its countdown stops, the tray no longer blinks.
    void ApagarTurno();

    // Writes one report on standard error and in its box.
    void EscribirInforme(const mdlInterfase::ErrorSistema& error, long repeticiones);

    VistaCliente& vista_;
    Reloj& reloj_;
    Lanzador& lanzador_;
    QString carpetaPrograma_;

    // A connection was started and cDesconectar has not closed it yet.
    bool conexionAbierta_ = false;
    // While it runs the connection waits for the server the client started.
    std::unique_ptr<QTimer> plazoServidor_;
    QPointer<ServidorIniciado> servidorEsperado_;
    bool esperandoPartidas_ = false;
    int actividades_ = 0;
    // Every update of a country counts, so an answer written after a wait
    // never replaces newer values.
    std::vector<quint64> versionPais_;
    bool preguntaConquista_ = false;
    mdlInterfase::AgrupadorErrores informe_{[this](const mdlInterfase::ErrorSistema& e, long r) { EscribirInforme(e, r); }};
};

} // namespace cliente
