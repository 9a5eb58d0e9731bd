// Connection, registration, dispatch and states of the virtual player.
#include "Aritmetica.h"
#include "Catalogo.h"
#include "Errores.h"
#include "Manejadores.h"
#include "mdlVP.h"

namespace mdlVP {

std::uint16_t intPuerto = 0;
QString strServidor;
QString strNickName;
std::int16_t intColorAsignado = 0;
float sngAgresividad = 0.0f;
float sngUmbralAtaque = 0.0f;
float sngActitud = 0.0f;
std::int16_t intContadorTimeOut = 0;

namespace {

const QString Modulo = QStringLiteral("mdlVP");

// Set by Inicializar and not deleted here. Terminar, EnviarMensaje and CargarEstadoCliente use it
// without a null check, so Inicializar must run before them.
EntornoVP* entorno = nullptr;
mdlCliente::MaquinaEstadosCliente maquina;
// Once set, DistribuirMensaje drops whatever still arrives and EfectuarAccion takes no step. Only
// Inicializar clears it.
bool terminado = false;

// At most one registration request waits for its answer.
enum class Alta { Ninguna, Nueva, Reconexion };
Alta altaPendiente = Alta::Ninguna;

// A replay of the game runs from the request (or the accepted reconnection)
// until its 307: its messages update the picture but start no step.
enum class Repeticion { Ninguna, Resincronizacion, Reconexion };
Repeticion repeticion = Repeticion::Ninguna;

// State 11 reached outside a replay asks once for a replay, when the handler ends.
bool resincronizacionPorInconsistencia = false;
// Raised together with the flag above but shorter-lived: DistribuirMensaje clears it when it sends
// the request, while the other one stays until a turn state arrives from the server.
bool pedirResincronizacion = false;

// The flag is set before the environment is told, so code that runs from that call already sees
// the player as ended.
void Terminar(int codigo)
{
    terminado = true;
    entorno->Terminar(codigo);
}

void EnviarMensaje(const QString& texto)
{
    entorno->MostrarEnviado(texto);
    entorno->EnviarTexto(texto);
}

// A won game asks nothing more, whatever the player was doing or waiting for
// when the win came: it only answers the server's probe.
template <typename... Valores> void Enviar(Catalogo::Codigo codigo, const Valores&... valores)
{
    if (maquina.Estado() == mdlCliente::PartidaFinalizada && codigo != Catalogo::IAA)
        return;
    EnviarMensaje(Catalogo::AlServidor(codigo, valores...));
}

// The registration routines end the program when they fail.
void Registro(const QString& rutina, const std::function<void()>& cuerpo)
{
    // Atrapar returns false when the body failed, and here that ends the program, where other
    // handlers let the game go on.
    if (!mdlInterfase::Atrapar(rutina, Modulo, cuerpo))
        Terminar(SalidaConexion);
}

void cRefrescarConexiones(int ultimo)
{
    Registro(QStringLiteral("cRefrescarConexiones"), [&] {
        // A further connection list, while an answer is awaited or after the player was accepted,
        // must not send a second registration. The comparison relies on the states being numbered
        // in order.
        if (maquina.Estado() >= mdlCliente::Validado || altaPendiente != Alta::Ninguna)
            return;
        // 1 asks for a new player with colour and nickname; another value asks to take back the
        // assigned colour, and then the nickname is not sent.
        if (ultimo == 1) {
            Registro(QStringLiteral("cAltaJugador"), [] { Enviar(Catalogo::AltaJugador, intColorAsignado, strNickName); });
            altaPendiente = Alta::Nueva;
        } else {
            Registro(QStringLiteral("cReconectarJugador"), [] { Enviar(Catalogo::ReconectarJugador, intColorAsignado); });
            altaPendiente = Alta::Reconexion;
        }
    });
}

void cConfirmarAlta(int color, int resultado)
{
    Registro(QStringLiteral("cConfirmarAlta"), [&] {
        // An answer nobody waits for is not ours to act on.
        if (altaPendiente == Alta::Ninguna)
            return;
        const Alta alta = altaPendiente;
        // Cleared before the result is looked at, so a repeated answer finds nothing pending and
        // is ignored.
        altaPendiente = Alta::Ninguna;
        if (resultado != 0) {
            Terminar(SalidaAltaRechazada);
            return;
        }
        // Colours run from 1 to 6. The error thrown here is caught by Registro, which ends the
        // program with SalidaConexion.
        if (color < 1 || color > 6)
            throw mdlInterfase::ErrorEjecucion(mdlInterfase::ErrSubindice, QStringLiteral("Color fuera del intervalo"));
        ActualizarEstadoCliente(mdlCliente::EvAltaAceptada);
        intMiColor = static_cast<std::int16_t>(color);
        // An accepted reconnection is followed by a replay of the game, so steps stay blocked
        // until cActualizarEstadoTurno ends it.
        if (alta == Alta::Reconexion)
            repeticion = Repeticion::Reconexion;
    });
}

// Takes over the turn state the server sends, which also marks the end of a replay. The state is
// loaded directly instead of being reached through an event.
void cActualizarEstadoTurno(int estado)
{
    mdlInterfase::Atrapar(QStringLiteral("cActualizarEstadoTurno"), Modulo, [&] {
        // Remembered now because the replay mark is cleared two lines below, and clearing it has
        // to come before EfectuarAccion, which does nothing while a replay runs.
        const bool finDeRepeticion = repeticion != Repeticion::Ninguna;
        CargarEstadoCliente(estado);
        repeticion = Repeticion::Ninguna;
        // From here on a new inconsistency may ask for a replay again.
        resincronizacionPorInconsistencia = false;
        // Outside a replay the message just sets the state. After one, play resumes only if the
        // state belongs to the player's own turn.
        if (!finDeRepeticion || estado < mdlCliente::AgregandoTropas || estado > mdlCliente::TarjetaTomadaYCobrada)
            return;
        // The replayed turn goes on from the state the server holds.
        entorno->Parpadeo(true);
        IniciarTimer();
        EfectuarAccion();
    });
}

void cMostrarError(const QString& texto, int codigo)
{
    mdlInterfase::Atrapar(QStringLiteral("cMostrarError"), Modulo, [&] {
        entorno->MostrarErrorServidor(texto);
        // What was asked before the win is not tried again, nor the game asked for.
        if (maquina.Estado() == mdlCliente::PartidaFinalizada)
            return;
        // Codes 0 and 1 skip the failure count and the replay and go straight to cashing a card or
        // ending the turn.
        if (codigo == 0 || codigo == 1) {
            vCobrarTarjeta();
            return;
        }
        // The failure is counted before the replay is asked for, so when the replay ends
        // EfectuarAccion already works with the new minimum phase and a request refused twice is
        // not sent a third time.
        RegistrarFalla();
        cResincronizar();
    });
}

} // namespace

// Maps each server message to its handler. The table is built on the first call and shared
// afterwards, so handlers must keep their state in the variables above and not in the table.
const DespachoVP& TablaDeDespacho()
{
    namespace Aviso = Catalogo::Aviso;
    static const DespachoVP tabla = [] {
        DespachoVP d;
        d.Atender([](const Aviso::ConexionesActuales& m) {
             // The state event has a trap of its own, so an error in it is contained and the
             // registration below is still attempted.
             mdlInterfase::Atrapar(QStringLiteral("DistribuirMensaje"), Modulo,
                                   [] { ActualizarEstadoCliente(mdlCliente::EvConexiones); });
             cRefrescarConexiones(m.partida);
         })
            .Atender([](const Aviso::ConfirmarAlta& m) { cConfirmarAlta(m.color, m.resultado); })
            .Atender([](const Aviso::AYA&) {
                mdlInterfase::Atrapar(QStringLiteral("cEnviarIAA"), Modulo, [] { Enviar(Catalogo::IAA); });
            })
            .Atender([](const Aviso::ActualizarPais& m) {
                // Message fields are narrowed to the widths the handlers take. This runs inside
                // the trap of DistribuirMensaje, as do the other handlers.
                cActualizarPais(EstrecharPais(m.pais), Estrechar16(m.color), Estrechar16(m.tropas), m.tipo);
            })
            .Atender([](const Aviso::MostrarMision& m) { cMostrarMision(m); })
            .Atender([](const Aviso::ActualizarEstadoTurno& m) { cActualizarEstadoTurno(m.estado); })
            .Atender([](const Aviso::MostrarError& m) {
                // A code that is missing or no number is one more refusal of the other kind.
                bool ok = false;
                const int codigo = m.codigo.trimmed().toInt(&ok);
                // -1 is neither 0 nor 1, so cMostrarError counts a failure and asks for a replay.
                cMostrarError(m.texto, ok ? codigo : -1);
            })
            .Atender([](const Aviso::ActualizarRonda& m) { cActualizarRonda(m); })
            .Atender([](const Aviso::ConfirmarInicioPartida&) {
                mdlInterfase::Atrapar(QStringLiteral("cConfirmarInicioPartida"), Modulo,
                                      [] { ActualizarEstadoCliente(mdlCliente::EvInicioPartida); });
            })
            .Atender([](const Aviso::InformarInicioTurno& m) { cInicioTurno(Estrechar16(m.color)); })
            .Atender([](const Aviso::InformarTropasDisponibles& m) { cTropasDisponibles(m); })
            .Atender([](const Aviso::ConfirmarFinTurno&) { cConfirmarFinTurno(); })
            .Atender([](const Aviso::ActualizarTipoRonda& m) { cActualizarTipoRonda(m.tipo); })
            .Atender([](const Aviso::AckAtacar& m) {
                cAckAtacar(EstrecharPais(m.atacante), Estrechar16(m.colorAtacante), Estrechar16(m.tropasAtacante),
                           EstrecharPais(m.atacado), Estrechar16(m.colorAtacado), Estrechar16(m.tropasAtacado));
            })
            .Atender([](const Aviso::AckMover& m) {
                cAckMover(EstrecharPais(m.origen), Estrechar16(m.colorOrigen), Estrechar16(m.tropasOrigen),
                          EstrecharPais(m.destino), Estrechar16(m.colorDestino), Estrechar16(m.tropasDestino), m.modo);
            })
            .Atender([](const Aviso::ActualizarTarjetasJugadores& m) {
                cActualizarTarjetasJugadores(Estrechar16(m.color), Estrechar16(m.tarjetas));
            })
            .Atender([](const Aviso::MostrarTarjeta& m) {
                cMostrarTarjeta(EstrecharPais(m.pais), static_cast<std::uint8_t>(m.figura), m.cobrada);
            })
            .Atender([](const Aviso::AckCobrarTarjeta& m) {
                cAckCobrarTarjeta(EstrecharPais(m.pais), Estrechar16(m.color), Estrechar16(m.tropas));
            })
            .Atender([](const Aviso::AckCanjearTarjeta& m) {
                cAckCanjearTarjeta(EstrecharPais(m.pais1), EstrecharPais(m.pais2), EstrecharPais(m.pais3));
            })
            .Atender([](const Aviso::MisionCumplida&) {
                mdlInterfase::Atrapar(QStringLiteral("cMisionCumplida"), Modulo, [] {
                    // Nothing of a turn runs on in a won game.
                    entorno->Vigilancia(false);
                    // Watch and blinking stop before the event, so a failure in the state change
                    // cannot leave them running. After the event Enviar lets only the IAA answer
                    // out.
                    entorno->Parpadeo(false);
                    ActualizarEstadoCliente(mdlCliente::EvMisionCumplida);
                });
            })
            .Atender([](const Aviso::AckAgregarTropas&) { EfectuarAccion(); })
            // The lobby, the options, the saved games, the other players' card
            // exchanges and the chat are the client's: the player plays on
            // without them. 403 comes with 405, which the player reads instead.
            .Ignorar({Catalogo::ConfirmarAdm, Catalogo::PartidasGuardadas, Catalogo::EnviarOpciones,
                      Catalogo::EnviarOpcionesDefault, Catalogo::ConfirmarBajaAdm, Catalogo::AckGuardarPartida,
                      Catalogo::InicioTurno, Catalogo::ActualizarCanjesJugador, Catalogo::MensajeChatEntrante});
        return d;
    }();
    return tabla;
}


QString DescripcionEstado(long estado)
{
    // These two states give an empty text instead of the shared description, so
    // CargarEstadoCliente shows an empty state for them.
    if (estado == mdlCliente::TarjetaCobrada || estado == mdlCliente::TarjetaTomadaYCobrada)
        return QString();
    return mdlCliente::DescripcionEstadoCliente(estado);
}

// Prepares a game from scratch: settings, state machine, replay and registration marks, cards,
// players and objectives all start anew, so nothing carries over from an earlier game in the same
// process. The environment must not be null, as it is used before returning, and must outlive its
// use here.
void Inicializar(EntornoVP* e, std::int16_t color, const QString& apodo, int agresividad, int actitud)
{
    entorno = e;
    terminado = false;
    altaPendiente = Alta::Ninguna;
    repeticion = Repeticion::Ninguna;
    resincronizacionPorInconsistencia = false;
    pedirResincronizacion = false;
    maquina = mdlCliente::MaquinaEstadosCliente();
    intColorAsignado = color;
    strNickName = apodo;
    // Scales a percentage to at most 45 for an input of 100: 50 gives 22.5, and the attack
    // threshold starts at the same value. The attitude below becomes a fraction, so 50 gives 0.5.
    sngAgresividad = static_cast<float>(45.0 * (agresividad / 100.0));
    sngUmbralAtaque = sngAgresividad;
    sngActitud = static_cast<float>(actitud / 100.0);
    intContadorTimeOut = 0;
    intMiColor = 0;
    lngTipoDeRonda = 0;
    // One element more than the five card slots and, below, than the six colours, because both are
    // indexed from 1 and element 0 stays unused.
    vecTarjetas.assign(6, RegistroTarjetaVP{});
    vecJugadores.assign(7, RegistroJugador{});
    vecObjetivos.clear();
    blnMisionSinObjetivos = false;
    ReiniciarFallas();
    entorno->MostrarEstado(DescripcionEstado(maquina.Estado()));
}

EntornoVP* EntornoActual()
{
    return entorno;
}

long EstadoCliente()
{
    return maquina.Estado();
}

bool Terminado()
{
    return terminado;
}

bool EnRepeticion()
{
    // True for both kinds of replay; RepeticionDeReconexion tells the one after a reconnection
    // apart.
    return repeticion != Repeticion::Ninguna;
}

bool RepeticionDeReconexion()
{
    return repeticion == Repeticion::Reconexion;
}

// Entry point for a server message: finds the handler, checks and reads the fields, runs the
// handler and then sends a replay request if one was raised. Messages without a handler, and those
// that come after the end, are dropped silently.
void DistribuirMensaje(int codigo, const QStringList& campos)
{
    const DespachoVP::Llamada* manejador = TablaDeDespacho().Buscar(codigo);
    if (terminado || !manejador)
        return;
    Catalogo::Leido leido;
    QString detalle;
    const Catalogo::Falla falla = Catalogo::Leer(Catalogo::Sentido::DelServidor, codigo, campos, leido, detalle);
    // Fields that cannot be read are reported and the message is dropped whole, so a handler does
    // not see a half-read message.
    if (falla != Catalogo::Falla::Ninguna) {
        mdlInterfase::ReportarError({QStringLiteral("DistribuirMensaje"), Modulo, detalle,
                                     Catalogo::ErrorDeFalla(falla), QStringLiteral("ZentarNet_Virtual_Player")});
        return;
    }
    mdlInterfase::Atrapar(QStringLiteral("DistribuirMensaje"), Modulo, [&] { (*manejador)(leido); });
    // Done after the handler has returned, because cResincronizar empties the card slots and
    // starts a replay, which would change the picture under a handler still at work. The flag is
    // cleared first so that one inconsistency sends one request.
    if (pedirResincronizacion && !terminado) {
        pedirResincronizacion = false;
        mdlInterfase::Atrapar(QStringLiteral("cResincronizar"), Modulo, [] { cResincronizar(); });
    }
}

// Moves the state machine by an event. The previous state is kept because both the won-game rule
// and the test for a fresh inconsistency depend on it.
void ActualizarEstadoCliente(long evento)
{
    const long anterior = maquina.Estado();
    // A won game stays won until the connection ends: a turn's message that
    // still comes (an answer to what was asked before the win) is no turn.
    if (anterior == mdlCliente::PartidaFinalizada && evento != mdlCliente::EvDesconexion)
        return;
    // Goes through CargarEstadoCliente so that the new state is also shown on screen.
    CargarEstadoCliente(maquina.ActualizarEstadoCliente(evento));
    // In a running game the inconsistent state is left by asking for the
    // game again, once, after the handler that led there.
    if (maquina.Estado() == mdlCliente::EstadoInconsistente && anterior != mdlCliente::EstadoInconsistente &&
        anterior >= mdlCliente::EsperandoTurno && repeticion == Repeticion::Ninguna && !resincronizacionPorInconsistencia) {
        // Stays set until the server's turn state arrives, so falling into the inconsistent state
        // again before then does not ask twice.
        resincronizacionPorInconsistencia = true;
        pedirResincronizacion = true;
    }
}

void CargarEstadoCliente(long estado)
{
    maquina.CargarEstadoCliente(estado);
    entorno->MostrarEstado(DescripcionEstado(estado));
}

void cDesconectar()
{
    mdlInterfase::Atrapar(QStringLiteral("cDesconectar"), Modulo, [] {
        // Colour 0 means no colour assigned yet, as after Inicializar. The event is the one kind
        // that a won game still accepts.
        intMiColor = 0;
        ActualizarEstadoCliente(mdlCliente::EvDesconexion);
    });
}

// Asks the server to send the game again. The cards are emptied first so that none from before
// stays beside the replayed ones, and a country of 0 is enough since it marks a slot as free.
void cResincronizar()
{
    for (RegistroTarjetaVP& t : vecTarjetas)
        t.Pais = 0;
    // Set before sending, so that whatever arrives after the request is already treated as part of
    // the replay.
    repeticion = Repeticion::Resincronizacion;
    Enviar(Catalogo::Resincronizar);
}

// This and the next requests only send: they start no watch, record nothing for the failure count
// and let errors reach the caller, which has to take care of all three.
void cAgregarTropas(std::uint8_t pais, std::int16_t cantidad) { Enviar(Catalogo::AgregarTropas, pais, cantidad); }
void cAtacar(std::uint8_t origen, std::uint8_t destino) { Enviar(Catalogo::Atacar, origen, destino); }
void cMover(std::uint8_t origen, std::uint8_t destino, std::int16_t cantidad, std::int32_t modo)
{
    Enviar(Catalogo::Mover, origen, destino, cantidad, modo);
}
void cTomarTarjeta() { Enviar(Catalogo::TomarTarjeta); }
// The message carries the country of the card and not its slot, so the slot must still hold the
// card when this is called. The exchange below does the same for its three cards.
void cCobrarTarjeta(std::int16_t slot) { Enviar(Catalogo::CobrarTarjeta, aritmetica::En(vecTarjetas, slot).Pais); }
void cCanjearTarjetas(std::int16_t slot1, std::int16_t slot2, std::int16_t slot3)
{
    Enviar(Catalogo::CanjearTarjeta, aritmetica::En(vecTarjetas, slot1).Pais, aritmetica::En(vecTarjetas, slot2).Pais,
           aritmetica::En(vecTarjetas, slot3).Pais);
}

void cFinTurno()
{
    // Unlike the requests above, it traps its own errors, so a failure here does not reach the
    // step that called it.
    mdlInterfase::Atrapar(QStringLiteral("cFinTurno"), Modulo, [] { Enviar(Catalogo::FinTurno); });
}

} // namespace mdlVP
