// Moving troops between two bordering own countries (413): a regroup (mode 1)
// or the troops that follow a conquest (mode 0).
#include "Acciones.h"
#include "Conquista.h"
#include "Consultas.h"
#include "Turno.h"

#include "Catalogo.h"
#include "mdlInterfase.h"
#include "mdlServidor.h"

namespace mdlAcciones {

using namespace mdlInterfase;

namespace {
constexpr int kSeguimiento = 0;
constexpr int kReagrupar = 1;
} // namespace

// Checks and writes share one transaction, and each refusal returns before the first UPDATE. The
// new totals are worked out from the rows read at the start, then stored, committed and announced.
void Mover(Servicios& e, int indice, int origen, int destino, int cantidad, int modo)
{
    Atrapar(QStringLiteral("sMover"), kModulo, [&] {
        Transaccion t;
        // Round type 1 is the one accepted here. A result of 0 means the requester has already
        // been answered, so the return below sends nothing more.
        const int color = ColorHabilitado(
            e, indice,
            {QStringLiteral("Imposible efectuar el movimiento dado que no es su turno. "), [](int t) { return t == 1; },
             QStringLiteral("No es posible efectuar un movimiento en una ronda que no sea de Acción."), AccMover});
        if (color == 0)
            return;
        const int partida = e.partida();
        if ((modo != kSeguimiento && modo != kReagrupar) || !PaisEnRango(origen) || !PaisEnRango(destino))
            return Rechazar(e, indice, mdlServidor::kValorFueraDeRango);
        // One query reads both rows, but De raises for a missing one when it is called, so an
        // origin of another colour is refused before the destination is looked at.
        const DosPaises paises(partida, origen, destino);
        const EstadoPais desde = paises.De(origen);
        if (desde.dueno != color)
            return Rechazar(e, indice, QStringLiteral("No es posible efectuar el movimiento. El país de Origen no le pertenece."));
        const EstadoPais hasta = paises.De(destino);
        if (hasta.dueno != color)
            return Rechazar(e, indice, QStringLiteral("No es posible efectuar el movimiento. El país de Destino no le pertenece."));
        // A negative amount would take troops out of the destination.
        if (cantidad < 1)
            return Rechazar(e, indice,
                            QStringLiteral("No es posible efectuar el movimiento. La cantidad de tropas a mover debe ser "
                                           "mayor que cero."));
        // The comparison is <= because at least one free troop must stay behind. With 5 troops of
        // which 2 are fixed, 3 are free: moving 2 passes, moving 3 is refused.
        if (desde.tropas - desde.fijos <= cantidad)
            return Rechazar(e, indice,
                            QStringLiteral("No es posible efectuar el movimiento. El país de Origen debe contener más "
                                           "tropas libres (que no hayan sido movidas en esta ronda) de las que desea mover."));
        if (!Limitrofes(origen, destino))
            return Rechazar(e, indice,
                            QStringLiteral("No es posible efectuar el movimiento. Los países seleccionados no son limítrofes."));
        if (modo == kSeguimiento && !EsSeguimientoDeConquista(partida, origen, destino))
            return Rechazar(e, indice,
                            QStringLiteral("No es posible efectuar el movimiento. Solo se pueden pasar tropas al país "
                                           "recién conquistado desde el país que lo conquistó."));

        const int tropasOrigen = desde.tropas - cantidad;
        // A destination total that does not fit in 16 bits raises here, before either UPDATE has
        // run. The origin's total only shrinks and stays above its fixed troops, so it needs no
        // such check.
        const int tropasDestino = Entero16(hasta.tropas + cantidad);
        // The totals are written as computed figures, the same ones AckMover carries, while
        // Tro_Fijos is raised in place. Moving 2 troops onto a country with 4, 1 of them fixed,
        // leaves 6 with 3 fixed after a regroup, but 6 with 1 fixed after a follow-up.
        EjecutarComando(QStringLiteral("UPDATE Tropas SET Tro_Cantidad = ? WHERE Par_Id = ? AND Pas_Id = ?"),
                        {tropasOrigen, partida, origen});
        // Regrouped troops may not move again in this round; follow-up troops may.
        EjecutarComando(QStringLiteral("UPDATE Tropas SET Tro_Cantidad = ?, Tro_Fijos = Tro_Fijos + ? "
                                       "WHERE Par_Id = ? AND Pas_Id = ?"),
                        {tropasDestino, modo == kReagrupar ? cantidad : 0, partida, destino});
        // A follow-up move leaves the turn state as it is, so attacks may go on.
        if (modo == kReagrupar)
            e.establecerProximoEstado(AccMover);
        // Messages and log lines come after this point, so clients do not hear of a move that was
        // not stored.
        t.Confirmar();
        // Called after the commit, so a regroup that is refused or fails on the way does not reach
        // it.
        if (modo == kReagrupar)
            OlvidarConquista();
        // Index 0 addresses every open connection. The colour appears twice because origin and
        // destination have both passed the owner check.
        e.enviar(0, Catalogo::AlCliente(Catalogo::AckMover, origen, color, tropasOrigen, destino, color, tropasDestino, modo));
        e.guardarLog((modo == kReagrupar ? QStringLiteral("Se han movido ") : QStringLiteral("Se han pasado ")) +
                     QString::number(cantidad) +
                     (modo == kReagrupar ? QStringLiteral(" tropa/s de ") : QStringLiteral(" tropa/s más de ")) +
                     desde.nombre + QStringLiteral(" a ") + hasta.nombre + u'.');
    });
}

} // namespace mdlAcciones
