// The client's dispatch: one table from each code the client handles to its
// handler. Every message is checked against the catalogue before its handler
// runs, so a handler only ever sees fields of the right kind and range.
#include "mdlCliente.h"

namespace cliente {

namespace {

using Catalogo::Leido;

// The byte and 16-bit values the handlers take; the catalogue has checked their ranges.
std::uint8_t Byte(const Leido& m, int i) { return static_cast<std::uint8_t>(m.Entero(i)); }
std::int16_t Int16(const Leido& m, int i) { return static_cast<std::int16_t>(m.Entero(i)); }

struct Caso {
    Catalogo::Codigo codigo;
    // The handler's routine name: a handler that reads the whole message
    // reports a bad message under its own name, the others under the dispatcher's.
    const char* manejador;
    bool todos;
    // The leading fields the handler reads, or -1 for the whole message.
    int leidos;
    void (*llamar)(mdlCliente& s, const Leido& m);
};

const std::vector<Caso>& Casos()
{
    using namespace Catalogo;
    using S = mdlCliente;
    static const std::vector<Caso> casos = {
        {ConfirmarAdm, "cConfirmarAdm", false, -1,
         [](S& s, const Leido&) {
             s.ActualizarEstadoCliente(S::EvAdministrador);
             s.cConfirmarAdm();
         }},
        {PartidasGuardadas, "cTipoPartidasGuardadas", true, -1, [](S& s, const Leido& m) { s.cTipoPartidasGuardadas(m); }},
        {ConexionesActuales, "cRefrescarConexiones", true, -1,
         [](S& s, const Leido& m) {
             s.ActualizarEstadoCliente(S::EvConexiones);
             s.cRefrescarConexiones(m);
         }},
        {ConfirmarAlta, "cConfirmarAlta", false, -1,
         [](S& s, const Leido& m) { s.cConfirmarAlta(Int16(m, 1), m.Texto(2), m.Entero(0)); }},
        {AYA, "cEnviarIAA", false, -1, [](S& s, const Leido&) { s.cEnviarIAA(); }},
        {ActualizarPais, "cActualizarPais", false, -1,
         [](S& s, const Leido& m) { s.cActualizarPais(Byte(m, 0), Int16(m, 1), Int16(m, 2), m.Entero(3)); }},
        {MostrarMision, "cMostrarMision", false, 1, [](S& s, const Leido& m) { s.cMostrarMision(m.Texto(0)); }},
        {EnviarOpciones, "sRecibirOpciones", true, -1, [](S& s, const Leido& m) { s.sRecibirOpciones(m); }},
        {EnviarOpcionesDefault, "sRecibirOpcionesDefault", true, -1,
         [](S& s, const Leido& m) { s.sRecibirOpcionesDefault(m); }},
        {ConfirmarBajaAdm, "cConfirmarBajaAdm", false, -1, [](S& s, const Leido&) { s.cConfirmarBajaAdm(); }},
        {ActualizarEstadoTurno, "cActualizarEstadoTurno", false, -1,
         [](S& s, const Leido& m) { s.cActualizarEstadoTurno(m.Entero(0)); }},
        {AckGuardarPartida, "cAckGuardarPartida", false, -1, [](S& s, const Leido& m) { s.cAckGuardarPartida(m.Entero(0)); }},
        {MostrarError, "cMostrarError", false, 1, [](S& s, const Leido& m) { s.cMostrarError(m.Texto(0)); }},
        {ActualizarRonda, "cActualizarRonda", true, -1, [](S& s, const Leido& m) { s.cActualizarRonda(m); }},
        {InicioTurno, "cInicioTurno", false, -1, [](S& s, const Leido& m) { s.cInicioTurno(Int16(m, 0), Int16(m, 1)); }},
        {ConfirmarInicioPartida, "cConfirmarInicioPartida", false, -1,
         [](S& s, const Leido&) { s.cConfirmarInicioPartida(); }},
        {InformarInicioTurno, "cInicioTurno", false, -1,
         [](S& s, const Leido& m) { s.cInicioTurno(Int16(m, 0), Int16(m, 1)); }},
        {InformarTropasDisponibles, "cTropasDisponibles", true, -1, [](S& s, const Leido& m) { s.cTropasDisponibles(m); }},
        {ConfirmarFinTurno, "cConfirmarFinTurno", false, -1,
         [](S& s, const Leido& m) { s.cConfirmarFinTurno(m.Entero(0) != 0); }},
        {ActualizarTipoRonda, "cActualizarTipoRonda", false, -1,
         [](S& s, const Leido& m) { s.cActualizarTipoRonda(m.Entero(0)); }},
        {AckAtacar, "cAckAtacar", false, -1,
         [](S& s, const Leido& m) {
             s.cAckAtacar(Int16(m, 0), Int16(m, 1), Int16(m, 2), Int16(m, 3), Int16(m, 4), Int16(m, 5), Byte(m, 6),
                          Int16(m, 7), Int16(m, 8), Byte(m, 9), Int16(m, 10), Int16(m, 11));
         }},
        {AckMover, "cAckMover", false, -1,
         [](S& s, const Leido& m) {
             s.cAckMover(Byte(m, 0), Int16(m, 1), Int16(m, 2), Byte(m, 3), Int16(m, 4), Int16(m, 5), m.Entero(6));
         }},
        {ActualizarTarjetasJugadores, "cActualizarTarjetasJugadores", false, -1,
         [](S& s, const Leido& m) { s.cActualizarTarjetasJugadores(Int16(m, 0), Int16(m, 1)); }},
        {MostrarTarjeta, "cMostrarTarjeta", false, -1,
         [](S& s, const Leido& m) { s.cMostrarTarjeta(Byte(m, 0), Byte(m, 1), m.Marca(2)); }},
        {AckCobrarTarjeta, "cAckCobrarTarjeta", false, -1,
         [](S& s, const Leido& m) { s.cAckCobrarTarjeta(Byte(m, 0), Int16(m, 1), Int16(m, 2)); }},
        {AckCanjearTarjeta, "cAckCanjearTarjeta", false, -1,
         [](S& s, const Leido& m) { s.cAckCanjearTarjeta(Byte(m, 0), Byte(m, 1), Byte(m, 2)); }},
        {MisionCumplida, "cMisionCumplida", false, -1,
         [](S& s, const Leido& m) { s.cMisionCumplida(Int16(m, 0), m.Texto(1)); }},
        {ActualizarCanjesJugador, "cActualizarCanjesJugador", false, -1,
         [](S& s, const Leido& m) { s.cActualizarCanjesJugador(Int16(m, 0), Int16(m, 1)); }},
        {MensajeChatEntrante, "cMensajeChatEntrante", false, -1,
         [](S& s, const Leido& m) { s.cMensajeChatEntrante(Int16(m, 0), m.Texto(1)); }},
    };
    return casos;
}

const Caso* Buscar(int codigo)
{
    for (const Caso& c : Casos())
        if (c.codigo == codigo)
            return &c;
    return nullptr;
}

// The run-time error a bad message stands for.
long NumeroDeFalla(Catalogo::Falla falla)
{
    constexpr long numeros[] = {0, mdlInterfase::ErrArgumentoInvalido, mdlInterfase::ErrSubindice,
                                mdlInterfase::ErrTiposNoCoinciden, mdlInterfase::ErrDesbordamiento};
    return numeros[static_cast<int>(falla)];
}

} // namespace

std::vector<int> CodigosAtendidos()
{
    std::vector<int> codigos;
    for (const Caso& c : Casos())
        codigos.push_back(c.codigo);
    return codigos;
}

void mdlCliente::DistribuirMensaje(int codigo, const QStringList& campos)
{
    // Codes the client does not handle (423 among them) are ignored without a trace.
    const Caso* caso = Buscar(codigo);
    if (!caso)
        return;
    Catalogo::Leido mensaje;
    QString detalle;
    const Catalogo::Falla falla =
        Catalogo::Leer(Catalogo::Sentido::DelServidor, codigo, campos, mensaje, detalle, caso->leidos);
    if (falla != Catalogo::Falla::Ninguna) {
        ReportErr(QString::fromLatin1(caso->todos ? caso->manejador : "DistribuirMensaje"), QStringLiteral("mdlCliente"),
                  detalle, NumeroDeFalla(falla), QStringLiteral("ZentarNet"));
        return;
    }
    Atrapar("DistribuirMensaje", [&] { caso->llamar(*this, mensaje); });
}

} // namespace cliente
