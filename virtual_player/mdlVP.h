#pragma once
// The virtual player's protocol, handlers and decisions. The tables of the
// game picture are the board model's (Tablero.h); this adds the session, the
// turn and the steps, all run on the window thread through the dispatcher.
#include "Despacho.h"
#include "EntornoVP.h"
#include "EstadosCliente.h"
#include "Tablero.h"

#include <QStringList>
#include <array>
#include <cstdint>

namespace mdlVP {

// Start-up values (command line).
extern std::uint16_t intPuerto;
extern QString strServidor;
extern QString strNickName;
extern std::int16_t intColorAsignado;
extern float sngAgresividad;
extern float sngUmbralAtaque;
extern float sngActitud;
extern std::int16_t intContadorTimeOut;

// Module constants.
constexpr std::int16_t intTicksTimeOut = 20;
constexpr std::int16_t intPausaAgregar = 2000;
constexpr std::int16_t intPausaAtacar = 5000;
constexpr std::int16_t intPausaMover = 4000;
constexpr float sngDivisorAgresividad = 2.0f;

// Exit codes of the program.
enum CodigoSalida : int {
    SalidaNormal = 0,
    SalidaArgumentos = 2,
    SalidaBaseDatos = 3,
    SalidaConexion = 4,
    SalidaAltaRechazada = 5,
};

// The name the read-out shows for a state (7 and 9 show nothing).
QString DescripcionEstado(long estado);

// Everything back to a fresh start-up with these values, attached to the program.
void Inicializar(EntornoVP* entorno, std::int16_t color, const QString& apodo, int agresividad, int actitud);
long EstadoCliente();
EntornoVP* EntornoActual();
bool Terminado();

// Dispatch, registration, states.
void DistribuirMensaje(int codigo, const QStringList& campos);
// The handler of every server message the player reads, with its named fields.
using DespachoVP = Catalogo::Despacho<Catalogo::Sentido::DelServidor>;
const DespachoVP& TablaDeDespacho();
void ActualizarEstadoCliente(long evento);
void CargarEstadoCliente(long estado);
void cDesconectar();
void cResincronizar();
// A replay of the game is being received (after 308, or after an accepted 309).
bool EnRepeticion();
// The replay follows a reconnection: its own turn start is a fresh turn.
bool RepeticionDeReconexion();

// Senders of the game requests.
void cAgregarTropas(std::uint8_t pais, std::int16_t cantidad);
void cAtacar(std::uint8_t origen, std::uint8_t destino);
void cMover(std::uint8_t origen, std::uint8_t destino, std::int16_t cantidad, std::int32_t modo);
void cTomarTarjeta();
void cCobrarTarjeta(std::int16_t slot);
void cCanjearTarjetas(std::int16_t slot1, std::int16_t slot2, std::int16_t slot3);
void cFinTurno();

// The decision steps and the choices they make.
void vAgregar();
std::uint8_t vObtenerPaisObjetivoAgregar(const ListaPaises& lista);
// The score of one candidate: its danger and its weakest attack, weighed by the attitude.
float vPuntajeAgregar(std::uint8_t pais);
void vAtacar();
using MatrizE = std::array<std::array<float, 51>, 51>;
void vCalcularMatrizE(MatrizE& e, const ListaPaises& lista);
bool vObtenerPaisObjetivoAtaque(std::uint8_t& desde, std::uint8_t& hasta, const MatrizE& e);
void vMover();
void EfectuarAccion();
void IniciarTimer();
void tmr_TimeOut_Timer();
void vTomarTarjeta();
void vCobrarTarjeta();
void vCanjearTarjetas();

// The phases of an own turn: a placement turn is Agregar alone, an action
// turn goes Atacar, Mover, Tomar, Cobrar; Fin ends either. A request that
// fails twice in one turn moves the turn on to the phase after its own
// (Agregar's is Fin) and never back: the turn is at least in that phase from
// then on, by the order of this list.
enum class Fase { Agregar, Atacar, Mover, Tomar, Cobrar, Fin };
// Records the request a step just sent, for the failure count of its turn.
void RegistrarPedido(const QString& mensaje, Fase fase);
// A refusal or a watchdog expiry of the last request.
void RegistrarFalla();
// A new own turn: nothing has failed yet.
void ReiniciarFallas();

} // namespace mdlVP
