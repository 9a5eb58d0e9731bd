// The server's dispatch: one entry per request code. The catalogue has already
// checked the fields when a routine is called, so each entry only names its
// routine and passes the sender and the named, converted fields.
#include "Despacho.h"
#include "Juego.h"
#include "mdlServidor.h"
#include "sAcciones.h"

#include <map>

namespace mdlServidor {

namespace Pedido = Catalogo::Pedido;

// The table is built on the first call and shared by later ones. Atender is given no code, so what
// ties an entry to its request is the type of the lambda's second parameter.
const DespachoServidor& TablaDeDespacho()
{
    static const DespachoServidor tabla = [] {
        DespachoServidor d;
        // Some entries fix arguments that the request does not carry. A request for the connection
        // list passes destination 0 whoever asks, and the saved games are sent with 1 here, where
        // sTipoPartida passes 0.
        d.Atender([](int r, const Pedido::TipoPartida& m) { sTipoPartida(r, m.tipo); })
            .Atender([](int r, const Pedido::PartidaGuardada& m) { sPartidaGuardada(r, m.nombre); })
            .Atender([](int r, const Pedido::AltaJugador& m) { sAltaJugador(r, m.color, m.apodo); })
            .Atender([](int, const Pedido::PedirConexionesActuales&) { sConexionesActuales(0); })
            .Atender([](int r, const Pedido::BajarServidor&) { sBajarServidor(r); })
            .Atender([](int r, const Pedido::IAA&) { sRecibirIAA(r); })
            .Atender([](int r, const Pedido::EnviarOpciones& m) { sRecibirOpciones(r, m); })
            .Atender([](int r, const Pedido::EnviarOpcionesDefault& m) { sRecibirOpcionesDefault(r, m); })
            .Atender([](int r, const Pedido::CambiarAdm& m) { sCambiarAdm(r, m.color); })
            .Atender([](int r, const Pedido::ReconectarJugador& m) { sReconectarJugador(r, m.color); })
            .Atender([](int r, const Pedido::PedirPartidasGuardadas&) { sEnviarPartidasGuardadas(r, 1); })
            .Atender([](int r, const Pedido::EliminarPartida& m) { sEliminarPartida(r, m.nombre); })
            .Atender([](int r, const Pedido::GuardarPartida& m) { sGuardarPartida(r, m.nombre, true); })
            .Atender([](int r, const Pedido::MensajeChatSaliente& m) { sEnviarMensajeChat(r, m.texto); })

            // Game engine ("juego").
            .Atender([](int r, const Pedido::IniciarPartida&) { sIniciarPartida(r); })
            .Atender([](int r, const Pedido::FinTurno&) { sFinTurno(r, false, false); })

            // Game actions ("acciones").
            .Atender([](int r, const Pedido::Resincronizar&) { sResincronizar(r); })
            .Atender([](int r, const Pedido::AgregarTropas& m) { sAgregarTropas(r, m.pais, m.cantidad); })
            .Atender([](int r, const Pedido::Atacar& m) { sAtacar(r, m.atacante, m.atacado); })
            .Atender([](int r, const Pedido::Mover& m) { sMover(r, m.origen, m.destino, m.cantidad, m.modo); })
            .Atender([](int r, const Pedido::TomarTarjeta&) { sTomarTarjeta(r); })
            .Atender([](int r, const Pedido::CobrarTarjeta& m) { sCobrarTarjeta(r, m.pais); })
            .Atender([](int r, const Pedido::CanjearTarjeta& m) { sCanjearTarjeta(r, m.pais1, m.pais2, m.pais3); });
        return d;
    }();
    return tabla;
}

// Game actions ("acciones").
void ResincronizarConexion(int indice)
{
    sResincronizar(indice);
}

// Looks the routine up by code, has the catalogue read the fields, and runs the routine only when
// that reading finds no fault. Each kind of fault ends differently: an answer to the sender, a
// report on the server, or silence.
void DistribuirMensaje(int remitente, int codigo, const QStringList& campos)
{
    // Set before any check, so it names this sender even when the message is then dropped.
    intIndiceActual = remitente;
    const DespachoServidor::Llamada* rutina = TablaDeDespacho().Buscar(codigo);
    // A code with no entry in the table ends here, before its fields are read and with no answer.
    if (!rutina)
        return;
    Catalogo::Leido leido;
    QString detalle;
    const Catalogo::Falla falla = Catalogo::Leer(Catalogo::Sentido::AlServidor, codigo, campos, leido, detalle);
    switch (falla) {
    case Catalogo::Falla::Ninguna:
        (*rutina)(remitente, leido);
        return;
    case Catalogo::Falla::FueraDeRango:
        // The only fault answered to the sender; the routine does not run, so the game is left as
        // it was.
        sEnviarError(kValorFueraDeRango, remitente, -1);
        return;
    case Catalogo::Falla::Desconocido:
        return;
    case Catalogo::Falla::Incompleto:
    case Catalogo::Falla::NoNumerico:
        // A missing or non-numeric field is reported on the server with the detail Leer gave and
        // the number for that fault. Nothing is sent to the sender from here.
        ReportErr(QStringLiteral("DistribuirMensaje"), kModulo, detalle, Catalogo::ErrorDeFalla(falla),
                  QStringLiteral("ZentarNet_Server"));
        return;
    }
}

// Handles a line whose sender has left, so it is known by colour and not by connection index, and
// intIndiceActual is not touched. Only chat and the connection list have an effect; a FinTurno,
// for example, is read and then dropped.
void DistribuirDeAusente(int color, int codigo, const QStringList& campos)
{
    Catalogo::Leido leido;
    QString detalle;
    if (Catalogo::Leer(Catalogo::Sentido::AlServidor, codigo, campos, leido, detalle) != Catalogo::Falla::Ninguna)
        return;
    // An invalid line would only be refused to its sender, who is gone.
    if (codigo == Catalogo::MensajeChatSaliente)
        DifundirChat(color, leido.Como<Pedido::MensajeChatSaliente>().texto);
    else if (codigo == Catalogo::PedirConexionesActuales)
        sConexionesActuales(0);
}

} // namespace mdlServidor
