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

EntornoVP* entorno = nullptr;
mdlCliente::MaquinaEstadosCliente maquina;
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
bool pedirResincronizacion = false;

void Terminar(int codigo)
{
    terminado = true;
    entorno->Terminar(codigo);
}

long NumeroFalla(Catalogo::Falla falla)
{
    switch (falla) {
    case Catalogo::Falla::Incompleto:
        return mdlInterfase::ErrSubindice;
    case Catalogo::Falla::FueraDeRango:
        return mdlInterfase::ErrDesbordamiento;
    default:
        return mdlInterfase::ErrTiposNoCoinciden;
    }
}

void EnviarMensaje(const QString& texto)
{
    entorno->MostrarEnviado(texto);
    entorno->EnviarTexto(texto);
}

template <typename... Valores> void Enviar(Catalogo::Codigo codigo, const Valores&... valores)
{
    EnviarMensaje(Catalogo::AlServidor(codigo, valores...));
}

// The registration routines end the program when they fail.
void Registro(const QString& rutina, const std::function<void()>& cuerpo)
{
    if (!mdlInterfase::Atrapar(rutina, Modulo, cuerpo))
        Terminar(SalidaConexion);
}

void cRefrescarConexiones(int ultimo)
{
    Registro(QStringLiteral("cRefrescarConexiones"), [&] {
        if (maquina.Estado() >= mdlCliente::Validado || altaPendiente != Alta::Ninguna)
            return;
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
        altaPendiente = Alta::Ninguna;
        if (resultado != 0) {
            Terminar(SalidaAltaRechazada);
            return;
        }
        if (color < 1 || color > 6)
            throw mdlInterfase::ErrorEjecucion(mdlInterfase::ErrSubindice, QStringLiteral("Color fuera del intervalo"));
        ActualizarEstadoCliente(mdlCliente::EvAltaAceptada);
        intMiColor = static_cast<std::int16_t>(color);
        if (alta == Alta::Reconexion)
            repeticion = Repeticion::Reconexion;
    });
}

void cActualizarEstadoTurno(int estado)
{
    mdlInterfase::Atrapar(QStringLiteral("cActualizarEstadoTurno"), Modulo, [&] {
        const bool finDeRepeticion = repeticion != Repeticion::Ninguna;
        CargarEstadoCliente(estado);
        repeticion = Repeticion::Ninguna;
        resincronizacionPorInconsistencia = false;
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
        if (codigo == 0 || codigo == 1) {
            vCobrarTarjeta();
            return;
        }
        RegistrarFalla();
        cResincronizar();
    });
}

void Despachar(int codigo, const Catalogo::Leido& m)
{
    using namespace Catalogo;
    switch (codigo) {
    case ConexionesActuales:
        mdlInterfase::Atrapar(QStringLiteral("DistribuirMensaje"), Modulo,
                              [] { ActualizarEstadoCliente(mdlCliente::EvConexiones); });
        cRefrescarConexiones(m.Entero(m.CantidadCampos() - 1));
        break;
    case ConfirmarAlta:
        cConfirmarAlta(m.Entero(1), m.Entero(0));
        break;
    case AYA:
        mdlInterfase::Atrapar(QStringLiteral("cEnviarIAA"), Modulo, [] { Enviar(IAA); });
        break;
    case ActualizarPais:
        cActualizarPais(Pais8(m.Entero(0)), Entero16c(m.Entero(1)), Entero16c(m.Entero(2)), m.Entero(3));
        break;
    case MostrarMision:
        cMostrarMision(m);
        break;
    case ActualizarEstadoTurno:
        cActualizarEstadoTurno(m.Entero(0));
        break;
    case MostrarError:
        cMostrarError(m.Texto(0), m.Entero(1));
        break;
    case ActualizarRonda:
        cActualizarRonda(m);
        break;
    case ConfirmarInicioPartida:
        mdlInterfase::Atrapar(QStringLiteral("cConfirmarInicioPartida"), Modulo,
                              [] { ActualizarEstadoCliente(mdlCliente::EvInicioPartida); });
        break;
    case InformarInicioTurno:
        cInicioTurno(Entero16c(m.Entero(0)));
        break;
    case InformarTropasDisponibles:
        cTropasDisponibles(m);
        break;
    case ConfirmarFinTurno:
        cConfirmarFinTurno();
        break;
    case ActualizarTipoRonda:
        cActualizarTipoRonda(m.Entero(0));
        break;
    case AckAtacar:
        cAckAtacar(Pais8(m.Entero(6)), Entero16c(m.Entero(7)), Entero16c(m.Entero(8)), Pais8(m.Entero(9)),
                   Entero16c(m.Entero(10)), Entero16c(m.Entero(11)));
        break;
    case AckMover:
        cAckMover(Pais8(m.Entero(0)), Entero16c(m.Entero(1)), Entero16c(m.Entero(2)), Pais8(m.Entero(3)),
                  Entero16c(m.Entero(4)), Entero16c(m.Entero(5)), m.Entero(6));
        break;
    case ActualizarTarjetasJugadores:
        cActualizarTarjetasJugadores(Entero16c(m.Entero(0)), Entero16c(m.Entero(1)));
        break;
    case MostrarTarjeta:
        cMostrarTarjeta(Pais8(m.Entero(0)), static_cast<std::uint8_t>(m.Entero(1)), m.Marca(2));
        break;
    case AckCobrarTarjeta:
        cAckCobrarTarjeta(Pais8(m.Entero(0)), Entero16c(m.Entero(1)), Entero16c(m.Entero(2)));
        break;
    case AckCanjearTarjeta:
        cAckCanjearTarjeta(Pais8(m.Entero(0)), Pais8(m.Entero(1)), Pais8(m.Entero(2)));
        break;
    case MisionCumplida:
        mdlInterfase::Atrapar(QStringLiteral("cMisionCumplida"), Modulo,
                              [] { ActualizarEstadoCliente(mdlCliente::EvMisionCumplida); });
        break;
    case AckAgregarTropas:
        EfectuarAccion();
        break;
    default:
        break;
    }
}

bool Atendido(int codigo)
{
    using namespace Catalogo;
    switch (codigo) {
    case ConexionesActuales: case ConfirmarAlta: case AYA: case ActualizarPais: case MostrarMision:
    case ActualizarEstadoTurno: case MostrarError: case ActualizarRonda: case ConfirmarInicioPartida:
    case InformarInicioTurno: case InformarTropasDisponibles: case ConfirmarFinTurno: case ActualizarTipoRonda:
    case AckAtacar: case AckMover: case ActualizarTarjetasJugadores: case MostrarTarjeta: case AckCobrarTarjeta:
    case AckCanjearTarjeta: case MisionCumplida: case AckAgregarTropas:
        return true;
    default:
        return false;
    }
}

} // namespace

QString DescripcionEstado(long estado)
{
    if (estado == mdlCliente::TarjetaCobrada || estado == mdlCliente::TarjetaTomadaYCobrada)
        return QString();
    return mdlCliente::DescripcionEstadoCliente(estado);
}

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
    sngAgresividad = static_cast<float>(45.0 * (agresividad / 100.0));
    sngUmbralAtaque = sngAgresividad;
    sngActitud = static_cast<float>(actitud / 100.0);
    intContadorTimeOut = 0;
    intMiColor = 0;
    lngTipoDeRonda = 0;
    vecTarjetas.assign(6, RegistroTarjetaVP{});
    vecJugadores.assign(7, RegistroJugador{});
    vecObjetivos.clear();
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
    return repeticion != Repeticion::Ninguna;
}

bool RepeticionDeReconexion()
{
    return repeticion == Repeticion::Reconexion;
}

void DistribuirMensaje(int codigo, const QStringList& campos)
{
    if (terminado || !Atendido(codigo))
        return;
    Catalogo::Leido leido;
    QString detalle;
    const Catalogo::Falla falla = Catalogo::Leer(Catalogo::Sentido::DelServidor, codigo, campos, leido, detalle);
    if (falla != Catalogo::Falla::Ninguna) {
        mdlInterfase::ReportarError({QStringLiteral("DistribuirMensaje"), Modulo, detalle, NumeroFalla(falla),
                                     QStringLiteral("ZentarNet_Virtual_Player")});
        return;
    }
    mdlInterfase::Atrapar(QStringLiteral("DistribuirMensaje"), Modulo, [&] { Despachar(codigo, leido); });
    if (pedirResincronizacion && !terminado) {
        pedirResincronizacion = false;
        mdlInterfase::Atrapar(QStringLiteral("cResincronizar"), Modulo, [] { cResincronizar(); });
    }
}

void ActualizarEstadoCliente(long evento)
{
    const long anterior = maquina.Estado();
    CargarEstadoCliente(maquina.ActualizarEstadoCliente(evento));
    // In a running game the inconsistent state is left by asking for the
    // game again, once, after the handler that led there.
    if (maquina.Estado() == mdlCliente::EstadoInconsistente && anterior != mdlCliente::EstadoInconsistente &&
        anterior >= mdlCliente::EsperandoTurno && repeticion == Repeticion::Ninguna && !resincronizacionPorInconsistencia) {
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
        intMiColor = 0;
        ActualizarEstadoCliente(mdlCliente::EvDesconexion);
    });
}

void cResincronizar()
{
    for (RegistroTarjetaVP& t : vecTarjetas)
        t.Pais = 0;
    repeticion = Repeticion::Resincronizacion;
    Enviar(Catalogo::Resincronizar);
}

void cAgregarTropas(std::uint8_t pais, std::int16_t cantidad) { Enviar(Catalogo::AgregarTropas, pais, cantidad); }
void cAtacar(std::uint8_t origen, std::uint8_t destino) { Enviar(Catalogo::Atacar, origen, destino); }
void cMover(std::uint8_t origen, std::uint8_t destino, std::int16_t cantidad, std::int32_t modo)
{
    Enviar(Catalogo::Mover, origen, destino, cantidad, modo);
}
void cTomarTarjeta() { Enviar(Catalogo::TomarTarjeta); }
void cCobrarTarjeta(std::int16_t slot) { Enviar(Catalogo::CobrarTarjeta, aritmetica::En(vecTarjetas, slot).Pais); }
void cCanjearTarjetas(std::int16_t slot1, std::int16_t slot2, std::int16_t slot3)
{
    Enviar(Catalogo::CanjearTarjeta, aritmetica::En(vecTarjetas, slot1).Pais, aritmetica::En(vecTarjetas, slot2).Pais,
           aritmetica::En(vecTarjetas, slot3).Pais);
}

void cFinTurno()
{
    mdlInterfase::Atrapar(QStringLiteral("cFinTurno"), Modulo, [] { Enviar(Catalogo::FinTurno); });
}

} // namespace mdlVP
