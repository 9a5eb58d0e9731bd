// The client's dispatch: one table from each code the client handles to its
// handler, with the message's named fields. Every message is checked against
// the catalogue before its handler runs, so a handler only ever sees fields of
// the right kind and range.
#include "mdlCliente.h"

#include "Despacho.h"
#include "Reglas.h"

#include <algorithm>
#include <bitset>

namespace cliente {

namespace {

using namespace Catalogo;
using S = mdlCliente;

std::uint8_t Byte(int v) { return static_cast<std::uint8_t>(v); }
std::int16_t Int16(int v) { return static_cast<std::int16_t>(v); }

const Despacho<Sentido::DelServidor, mdlCliente&>& TablaDistribucion()
{
    static const Despacho<Sentido::DelServidor, mdlCliente&> tabla = [] {
        Despacho<Sentido::DelServidor, mdlCliente&> d;
        d.Atender([](S& s, const Aviso::ConfirmarAdm&) {
             s.ActualizarEstadoCliente(S::EvAdministrador);
             s.cConfirmarAdm();
         })
            .Atender([](S& s, const Aviso::PartidasGuardadas& m) { s.cTipoPartidasGuardadas(m); })
            .Atender([](S& s, const Aviso::ConexionesActuales& m) {
                s.ActualizarEstadoCliente(S::EvConexiones);
                s.cRefrescarConexiones(m);
            })
            .Atender([](S& s, const Aviso::ConfirmarAlta& m) { s.cConfirmarAlta(Int16(m.color), m.apodo, m.resultado); })
            .Atender([](S& s, const Aviso::AYA&) { s.cEnviarIAA(); })
            .Atender([](S& s, const Aviso::ActualizarPais& m) {
                s.cActualizarPais(Byte(m.pais), Int16(m.color), Int16(m.tropas), m.tipo);
            })
            .Atender([](S& s, const Aviso::MostrarMision& m) { s.cMostrarMision(m.texto); })
            .Atender([](S& s, const Aviso::EnviarOpciones& m) { s.sRecibirOpciones(m); })
            .Atender([](S& s, const Aviso::EnviarOpcionesDefault& m) { s.sRecibirOpcionesDefault(m); })
            .Atender([](S& s, const Aviso::ConfirmarBajaAdm&) { s.cConfirmarBajaAdm(); })
            .Atender([](S& s, const Aviso::ActualizarEstadoTurno& m) { s.cActualizarEstadoTurno(m.estado); })
            .Atender([](S& s, const Aviso::AckGuardarPartida& m) { s.cAckGuardarPartida(m.resultado); })
            .Atender([](S& s, const Aviso::MostrarError& m) { s.cMostrarError(m.texto); })
            .Atender([](S& s, const Aviso::ActualizarRonda& m) { s.cActualizarRonda(m); })
            .Atender([](S& s, const Aviso::InicioTurno& m) { s.cInicioTurno(Int16(m.color), Int16(m.segundos)); })
            .Atender([](S& s, const Aviso::ConfirmarInicioPartida&) { s.cConfirmarInicioPartida(); })
            .Atender([](S& s, const Aviso::InformarInicioTurno& m) { s.cInicioTurno(Int16(m.color), Int16(m.segundos)); })
            .Atender([](S& s, const Aviso::InformarTropasDisponibles& m) { s.cTropasDisponibles(m); })
            .Atender([](S& s, const Aviso::ConfirmarFinTurno& m) { s.cConfirmarFinTurno(m.motivo != 0); })
            .Atender([](S& s, const Aviso::ActualizarTipoRonda& m) { s.cActualizarTipoRonda(m.tipo); })
            .Atender([](S& s, const Aviso::AckAtacar& m) {
                s.cAckAtacar(Int16(m.atacante1), Int16(m.atacante2), Int16(m.atacante3), Int16(m.defensor1),
                             Int16(m.defensor2), Int16(m.defensor3), Byte(m.atacante), Int16(m.colorAtacante),
                             Int16(m.tropasAtacante), Byte(m.atacado), Int16(m.colorAtacado), Int16(m.tropasAtacado));
            })
            .Atender([](S& s, const Aviso::AckMover& m) {
                s.cAckMover(Byte(m.origen), Int16(m.colorOrigen), Int16(m.tropasOrigen), Byte(m.destino),
                            Int16(m.colorDestino), Int16(m.tropasDestino), m.modo);
            })
            .Atender([](S& s, const Aviso::ActualizarTarjetasJugadores& m) {
                s.cActualizarTarjetasJugadores(Int16(m.color), Int16(m.tarjetas));
            })
            .Atender([](S& s, const Aviso::MostrarTarjeta& m) { s.cMostrarTarjeta(Byte(m.pais), Byte(m.figura), m.cobrada); })
            .Atender([](S& s, const Aviso::AckCobrarTarjeta& m) {
                s.cAckCobrarTarjeta(Byte(m.pais), Int16(m.color), Int16(m.tropas));
            })
            .Atender([](S& s, const Aviso::AckCanjearTarjeta& m) {
                s.cAckCanjearTarjeta(Byte(m.pais1), Byte(m.pais2), Byte(m.pais3));
            })
            .Atender([](S& s, const Aviso::MisionCumplida& m) { s.cMisionCumplida(Int16(m.color), m.mision); })
            .Atender([](S& s, const Aviso::ActualizarCanjesJugador& m) {
                s.cActualizarCanjesJugador(Int16(m.color), Int16(m.canjes));
            })
            .Atender([](S& s, const Aviso::MensajeChatEntrante& m) { s.cMensajeChatEntrante(Int16(m.color), m.texto); })
            // A placement shows through the country and troop messages that come with it.
            .Ignorar({AckAgregarTropas});
        return d;
    }();
    return tabla;
}

// The handlers that read a whole message report a bad one under their own names.
const char* ManejadorDelMensaje(int codigo)
{
    switch (codigo) {
    case PartidasGuardadas:
        return "cTipoPartidasGuardadas";
    case ConexionesActuales:
        return "cRefrescarConexiones";
    case EnviarOpciones:
        return "sRecibirOpciones";
    case EnviarOpcionesDefault:
        return "sRecibirOpcionesDefault";
    case ActualizarRonda:
        return "cActualizarRonda";
    case InformarTropasDisponibles:
        return "cTropasDisponibles";
    default:
        return "DistribuirMensaje";
    }
}

// The handlers that read only a message's first fields (the mission's text):
// whatever follows them may hold anything.
int CamposLeidos(int codigo)
{
    return codigo == MostrarMision ? 1 : -1;
}

// A field the handler does not read, as a value its kind accepts.
QString Neutro(const Campo& c)
{
    if (c.tipo == Tipo::Marca)
        return QStringLiteral("N");
    if (c.tipo == Tipo::Entero)
        return QString::number(c.tope == Tope::Paises ? 1 : std::clamp(0, c.minimo, c.maximo));
    return QString();
}

// The message with the fields its handler does not read made neutral.
QStringList SoloLoLeido(int codigo, const QStringList& campos)
{
    const int leidos = CamposLeidos(codigo);
    if (leidos < 0 || campos.size() < leidos)
        return campos;
    const Definicion* d = Buscar(codigo, Sentido::DelServidor);
    if (!d)
        return campos;
    QStringList neutros = campos.mid(0, leidos);
    for (size_t i = static_cast<size_t>(leidos); i < d->campos.size(); ++i)
        neutros.append(Neutro(d->campos[i]));
    if (!d->grupo.empty())
        neutros.append(QString());
    for (const Campo& c : d->cola)
        neutros.append(Neutro(c));
    return neutros;
}

// What the fields' ranges cannot say, as the detail of the fault; empty when
// the message holds together. A seating order names each colour once, so six
// seats at most. An accepted registration names the own colour, never 0; a
// refusal may name none, since it names no colour of ours.
QString Incoherencia(int codigo, const Leido& mensaje)
{
    if (codigo == ActualizarRonda) {
        const auto ronda = mensaje.Como<Aviso::ActualizarRonda>();
        if (ronda.grupo.size() > Reglas::CantidadColores)
            return QStringLiteral("402 ActualizarRonda: más de seis asientos");
        std::bitset<Reglas::CantidadColores + 1> sentados;
        for (const auto& asiento : ronda.grupo) {
            if (sentados.test(static_cast<size_t>(asiento.color)))
                return QStringLiteral("402 ActualizarRonda.color: repetido");
            sentados.set(static_cast<size_t>(asiento.color));
        }
    } else if (codigo == ConfirmarAlta) {
        const auto alta = mensaje.Como<Aviso::ConfirmarAlta>();
        if (alta.resultado == 0 && alta.color == 0)
            return QStringLiteral("107 ConfirmarAlta.color: fuera de rango");
    }
    return QString();
}

} // namespace

std::vector<int> CodigosAtendidos()
{
    std::vector<int> codigos;
    for (const Definicion& d : Todas())
        if (d.sentido == Sentido::DelServidor && TablaDistribucion().Buscar(d.codigo))
            codigos.push_back(d.codigo);
    return codigos;
}

QStringList DesacuerdosDistribucion()
{
    return TablaDistribucion().Desacuerdos();
}

void mdlCliente::DistribuirMensaje(int codigo, const QStringList& campos)
{
    // Codes the client does not handle (423 among them) are ignored without a trace.
    const auto* llamada = TablaDistribucion().Buscar(codigo);
    if (!llamada)
        return;
    Leido mensaje;
    QString detalle;
    Falla falla = Leer(Sentido::DelServidor, codigo, SoloLoLeido(codigo, campos), mensaje, detalle);
    if (falla == Falla::Ninguna) {
        detalle = Incoherencia(codigo, mensaje);
        if (!detalle.isEmpty())
            falla = Falla::FueraDeRango;
    }
    if (falla != Falla::Ninguna) {
        ReportErr(QString::fromLatin1(ManejadorDelMensaje(codigo)), QStringLiteral("mdlCliente"), detalle,
                  ErrorDeFalla(falla), QStringLiteral("ZentarNet"));
        return;
    }
    Atrapar("DistribuirMensaje", [&] { (*llamada)(*this, mensaje); });
}

} // namespace cliente
