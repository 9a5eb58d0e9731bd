// The action driver, the watchdog and the card steps.
#include "Aritmetica.h"
#include "Errores.h"
#include "Reglas.h"
#include "mdlVP.h"

#include <QHash>
#include <algorithm>

namespace mdlVP {

using aritmetica::En;

namespace {

const QString Modulo = QStringLiteral("mdlVP");

// The failure count of the current own turn.
QString ultimoPedido;
// Phase that ultimoPedido belongs to; RegistrarFalla moves on from it.
Fase faseUltimoPedido = Fase::Agregar;
// Failures by message text, so two different requests of one phase are counted apart.
QHash<QString, int> fallas;
// Lowest phase still open to the player. It only rises until ReiniciarFallas puts it back.
Fase faseMinima = Fase::Agregar;

// Phase to go on with when one is given up. Giving up on adding troops ends the turn, while the
// later phases lead one into the next.
Fase Siguiente(Fase fase)
{
    switch (fase) {
    case Fase::Agregar:
        return Fase::Fin;
    case Fase::Atacar:
        return Fase::Mover;
    case Fase::Mover:
        return Fase::Tomar;
    case Fase::Tomar:
        return Fase::Cobrar;
    case Fase::Cobrar:
    case Fase::Fin:
        break;
    }
    return Fase::Fin;
}

// The phase an action-round state starts from.
Fase FaseDelEstado(long estado)
{
    switch (estado) {
    case mdlCliente::Atacando:
        return Fase::Atacar;
    case mdlCliente::MoviendoTropas:
        return Fase::Mover;
    default:
        return Fase::Cobrar;
    }
}

bool EsPropia(std::uint8_t pais)
{
    // Country 0 marks an empty card slot and must be ruled out before vecPaises is indexed.
    return pais != 0 && En(vecPaises, pais).Color == intMiColor;
}

} // namespace

void RegistrarPedido(const QString& mensaje, Fase fase)
{
    ultimoPedido = mensaje;
    faseUltimoPedido = fase;
}

// Counts a refusal or a timeout against the last request sent; with none on record there is
// nothing to count.
void RegistrarFalla()
{
    if (ultimoPedido.isEmpty())
        return;
    // The second failure of the same message gives up its phase. If "415" fails twice,
    // Siguiente(Fase::Tomar) lifts the minimum to Cobrar. The max keeps an earlier phase from
    // lowering it again, and needs Fase to be declared in turn order.
    if (++fallas[ultimoPedido] >= 2)
        faseMinima = std::max(faseMinima, Siguiente(faseUltimoPedido));
}

void ReiniciarFallas()
{
    ultimoPedido.clear();
    fallas.clear();
    faseMinima = Fase::Agregar;
}

// Picks the next step of the own turn from the client state and the minimum phase. It does nothing
// once the program has ended, during a replay or in a state outside the player's own turn, so
// callers need not test for these.
void EfectuarAccion()
{
    mdlInterfase::Atrapar(QStringLiteral("EfectuarAccion"), Modulo, [] {
        const long estado = EstadoCliente();
        if (Terminado() || EnRepeticion() || estado < mdlCliente::AgregandoTropas ||
            estado > mdlCliente::TarjetaTomadaYCobrada)
            return;
        if (estado == mdlCliente::AgregandoTropas) {
            // Adding troops is left only by ending the turn: two failures of one such request
            // raise the minimum straight to Fin.
            if (faseMinima == Fase::Fin)
                cFinTurno();
            else
                vAgregar();
            return;
        }
        // The later of the two phases wins. Attacking with the minimum at Tomar goes to take a
        // card, while moving troops with the minimum at Atacar still moves.
        switch (std::max(FaseDelEstado(estado), faseMinima)) {
        case Fase::Atacar:
            vAtacar();
            break;
        case Fase::Mover:
            vMover();
            break;
        case Fase::Tomar:
            vTomarTarjeta();
            break;
        case Fase::Cobrar:
            vCobrarTarjeta();
            break;
        default:
            cFinTurno();
            break;
        }
    });
}

// Restarts the full countdown, so each request gets the whole waiting time for its answer.
void IniciarTimer()
{
    intContadorTimeOut = intTicksTimeOut;
    EntornoActual()->Vigilancia(true);
}

void tmr_TimeOut_Timer()
{
    mdlInterfase::Atrapar(QStringLiteral("tmr_TimeOut_Timer"), QStringLiteral("frmPrincipal"), [] {
        // With intTicksTimeOut at 3, the counter goes 2, 1, 0 and the third tick acts.
        intContadorTimeOut = aritmetica::Entero16(intContadorTimeOut - 1);
        if (intContadorTimeOut > 0)
            return;
        // The watch is stopped before the next step, because that step may start it again through
        // IniciarTimer. The failure is recorded first so that the step already sees the raised
        // minimum.
        EntornoActual()->Vigilancia(false);
        RegistrarFalla();
        EfectuarAccion();
    });
}

void vTomarTarjeta()
{
    mdlInterfase::Atrapar(QStringLiteral("vTomarTarjeta"), Modulo, [] {
        // Cards sit in slots 1 to 5, and country 0 means free. With no free slot no card is asked
        // for and the turn goes on to cashing.
        for (long long s = 1; s <= 5; ++s)
            if (En(vecTarjetas, s).Pais == 0) {
                IniciarTimer();
                cTomarTarjeta();
                RegistrarPedido(QStringLiteral("415"), Fase::Tomar);
                return;
            }
        vCobrarTarjeta();
    });
}

void vCobrarTarjeta()
{
    mdlInterfase::Atrapar(QStringLiteral("vCobrarTarjeta"), Modulo, [] {
        std::int16_t elegido = 0;
        for (std::int16_t s = 1; s <= 5; ++s) {
            const RegistroTarjetaVP& t = En(vecTarjetas, s);
            // There is no break, so the last fitting slot wins: with slots 2 and 4 both fitting, 4
            // is cashed.
            if (EsPropia(t.Pais) && !t.Cobrada)
                elegido = s;
        }
        if (elegido == 0) {
            cFinTurno();
            return;
        }
        IniciarTimer();
        cCobrarTarjeta(elegido);
        // The country is part of the text, so failures are counted for each card on its own.
        RegistrarPedido(QStringLiteral("418|%1").arg(vecTarjetas[static_cast<size_t>(elegido)].Pais), Fase::Cobrar);
    });
}

void vCanjearTarjetas()
{
    mdlInterfase::Atrapar(QStringLiteral("vCanjearTarjetas"), Modulo, [] {
        // All ten ways to choose three of the five slots.
        static constexpr std::int16_t ternas[10][3] = {{1, 2, 3}, {1, 2, 4}, {1, 2, 5}, {1, 3, 4}, {1, 3, 5},
                                                       {1, 4, 5}, {2, 3, 4}, {2, 3, 5}, {2, 4, 5}, {3, 4, 5}};
        int mejor = 0;
        const std::int16_t* elegida = nullptr;
        for (const auto& terna : ternas) {
            const RegistroTarjetaVP& a = En(vecTarjetas, terna[0]);
            const RegistroTarjetaVP& b = En(vecTarjetas, terna[1]);
            const RegistroTarjetaVP& c = En(vecTarjetas, terna[2]);
            if (a.Pais == 0 || b.Pais == 0 || c.Pais == 0)
                continue;
            if (!Reglas::TernaCanjeable(a.Figura, b.Figura, c.Figura))
                continue;
            int puntaje = 0;
            for (const RegistroTarjetaVP* t : {&a, &b, &c})
                puntaje += (t->Cobrada ? 1 : 3) + (t->Figura == Reglas::FiguraComodin ? 3 : 0);
            if (puntaje > mejor) {
                mejor = puntaje;
                elegida = terna;
            }
        }
        if (elegida == nullptr) {
            // With nothing to exchange, the turn goes on at once instead of waiting for an answer.
            EfectuarAccion();
            return;
        }
        IniciarTimer();
        cCanjearTarjetas(elegida[0], elegida[1], elegida[2]);
    });
}

} // namespace mdlVP
