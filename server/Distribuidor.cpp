// The server's dispatch: one entry per request code. The catalogue has already
// checked the fields when a routine is called, so each entry only names its
// routine and passes the sender and the converted fields.
#include "Juego.h"
#include "mdlServidor.h"
#include "sAcciones.h"

#include <map>

namespace mdlServidor {

namespace {

using Catalogo::Leido;
using Rutina = void (*)(int remitente, const Leido& m);

const std::map<int, Rutina>& Tabla()
{
    using namespace Catalogo;
    static const std::map<int, Rutina> tabla = {
        {TipoPartida, [](int r, const Leido& m) { sTipoPartida(r, m.Entero(0)); }},
        {PartidaGuardada, [](int r, const Leido& m) { sPartidaGuardada(r, m.Texto(0)); }},
        {AltaJugador, [](int r, const Leido& m) { sAltaJugador(r, m.Entero(0), m.Texto(1)); }},
        {PedirConexionesActuales, [](int, const Leido&) { sConexionesActuales(0); }},
        {BajarServidor, [](int r, const Leido&) { sBajarServidor(r); }},
        {IAA, [](int r, const Leido&) { sRecibirIAA(r); }},
        {EnviarOpciones, [](int r, const Leido& m) { sRecibirOpciones(r, m); }},
        {EnviarOpcionesDefault, [](int r, const Leido& m) { sRecibirOpcionesDefault(r, m); }},
        {CambiarAdm, [](int r, const Leido& m) { sCambiarAdm(r, m.Entero(0)); }},
        {ReconectarJugador, [](int r, const Leido& m) { sReconectarJugador(r, m.Entero(0)); }},
        {PedirPartidasGuardadas, [](int r, const Leido&) { sEnviarPartidasGuardadas(r, 1); }},
        {EliminarPartida, [](int r, const Leido& m) { sEliminarPartida(r, m.Texto(0)); }},
        {GuardarPartida, [](int r, const Leido& m) { sGuardarPartida(r, m.Texto(0), true); }},
        {MensajeChatSaliente, [](int r, const Leido& m) { sEnviarMensajeChat(r, m.Texto(0)); }},

        // Game engine ("juego").
        {IniciarPartida, [](int r, const Leido&) { sIniciarPartida(r); }},
        {FinTurno, [](int r, const Leido&) { sFinTurno(r, false, false); }},

        // Game actions ("acciones").
        {Resincronizar, [](int r, const Leido&) { sResincronizar(r); }},
        {AgregarTropas, [](int r, const Leido& m) { sAgregarTropas(r, m.Entero(0), m.Entero(1)); }},
        {Atacar, [](int r, const Leido& m) { sAtacar(r, m.Entero(0), m.Entero(1)); }},
        {Mover, [](int r, const Leido& m) { sMover(r, m.Entero(0), m.Entero(1), m.Entero(2), m.Entero(3)); }},
        {TomarTarjeta, [](int r, const Leido&) { sTomarTarjeta(r); }},
        {CobrarTarjeta, [](int r, const Leido& m) { sCobrarTarjeta(r, m.Entero(0)); }},
        {CanjearTarjeta, [](int r, const Leido& m) { sCanjearTarjeta(r, m.Entero(0), m.Entero(1), m.Entero(2)); }},
    };
    return tabla;
}

long NumeroDeFalla(Catalogo::Falla falla)
{
    return falla == Catalogo::Falla::Incompleto ? mdlInterfase::ErrSubindice : mdlInterfase::ErrTiposNoCoinciden;
}

} // namespace

// Game actions ("acciones").
void ResincronizarConexion(int indice)
{
    sResincronizar(indice);
}

void DistribuirMensaje(int remitente, int codigo, const QStringList& campos)
{
    intIndiceActual = remitente;
    const auto it = Tabla().find(codigo);
    if (it == Tabla().end())
        return;
    Leido leido;
    QString detalle;
    const Catalogo::Falla falla = Catalogo::Leer(Catalogo::Sentido::AlServidor, codigo, campos, leido, detalle);
    switch (falla) {
    case Catalogo::Falla::Ninguna:
        it->second(remitente, leido);
        return;
    case Catalogo::Falla::FueraDeRango:
        sEnviarError(kValorFueraDeRango, remitente, -1);
        return;
    case Catalogo::Falla::Desconocido:
        return;
    case Catalogo::Falla::Incompleto:
    case Catalogo::Falla::NoNumerico:
        ReportErr(QStringLiteral("DistribuirMensaje"), kModulo, detalle, NumeroDeFalla(falla),
                  QStringLiteral("ZentarNet_Server"));
        return;
    }
}

} // namespace mdlServidor
