// Placing troops from the player's pools onto one of his countries (410).
#include "Acciones.h"
#include "Consultas.h"
#include "ConsultasJuego.h"
#include "Turno.h"

#include "Catalogo.h"
#include "mdlInterfase.h"
#include "mdlServidor.h"

#include <algorithm>

namespace mdlAcciones {

using namespace mdlInterfase;
using mdlServidor::ConsultarNombreColor;

// Sends the country's stored owner and troops, with tipo passed through unchanged. A country
// without a row in the game is skipped silently, unlike LeerPais, which raises.
void ActualizarPais(Servicios& e, int pais, int tipo, int destino)
{
    Atrapar(QStringLiteral("sActualizarPais"), kModulo, [&] {
        Recordset rs = EjecutarConsulta(
            QStringLiteral("SELECT Pas_Id, Col_Id, Tro_Cantidad FROM Tropas WHERE Par_Id = ? AND Pas_Id = ?"),
            adOpenForwardOnly, {e.partida(), pais});
        if (rs.Eof())
            return;
        e.enviar(destino, Catalogo::AlCliente(Catalogo::ActualizarPais, rs.Valor(0), rs.Valor(1), rs.Valor(2), tipo));
    });
}

// Spends from two pools, the one tied to the country's continent and the free one. Both are read
// and checked together before anything is written, and the pools, the country and the turn state
// change in one transaction.
void AgregarTropas(Servicios& e, int indice, int pais, int cantidad)
{
    Atrapar(QStringLiteral("sAgregarTropas"), kModulo, [&] {
        Transaccion t;
        // Round types 0 and 2 accept placements; type 1, the one in which Mover works, is refused.
        const int color = ColorHabilitado(
            e, indice,
            {QStringLiteral("Imposible agregar tropas, dado que no es su turno. "), [](int t) { return t == 0 || t == 2; },
             QStringLiteral("No es posible agregar tropas en la ronda de Acción."), AccAgregarTropas});
        if (color == 0)
            return;
        const int partida = e.partida();
        if (!PaisEnRango(pais))
            return Rechazar(e, indice, mdlServidor::kValorFueraDeRango);
        const EstadoPais estado = LeerPais(partida, pais);
        if (estado.dueno != color)
            return Rechazar(e, indice, QStringLiteral("No es posible agregar tropas. El país seleccionado no le pertenece"));

        // The free pool is the one whose Con_Id is Null. SUM over no rows gives Null, which
        // Entero16 raises on, so the player needs a free pool row even if it holds 0.
        const int libres = Entero16(EjecutarConsultaValor(
            QStringLiteral("SELECT SUM(td.Tdi_Cantidad) FROM Tropas_Disponibles td, Paises p "
                           "WHERE td.Par_Id = ? AND td.Col_Id = ? AND td.Con_Id IS NULL AND p.Pas_Id = ?"),
            {partida, color, pais}));
        // The pool of the continent the chosen country belongs to, matched through Con_Id. Pools
        // of other continents do not count towards this placement.
        const int continente = Entero16(EjecutarConsultaValor(
            QStringLiteral("SELECT td.Tdi_Cantidad FROM Tropas_Disponibles td JOIN Paises p ON p.Con_Id = td.Con_Id "
                           "WHERE td.Par_Id = ? AND td.Col_Id = ? AND p.Pas_Id = ?"),
            {partida, color, pais}));
        Entero16(libres + continente); // pools beyond 16 bits are a run-time error, before anything is written
        // With 3 free troops and 2 for the continent, placing 5 passes and placing 6 is refused
        // with both figures in the text.
        if (libres + continente < cantidad)
            return Rechazar(e, indice,
                            QStringLiteral("No es posible agregar tropas. Tropas disponibles insuficientes. Tiene %1 "
                                           "tropas disponibles libres y %2 tropas disponibles para el continente "
                                           "seleccionado. Consulte la ventana de Detalle de Tropas Disponibles.")
                                .arg(libres)
                                .arg(continente));
        // Negative amounts get past the comparison above and are stopped here. This has to stay
        // ahead of the UPDATEs: subtracting a negative amount would fill the pools and take troops
        // off the country.
        if (cantidad <= 0)
            return Rechazar(e, indice,
                            QStringLiteral("No es posible agregar tropas. La cantidad de tropas a agregar no puede ser cero."));

        // The continent's pool is spent first.
        const int deContinente = std::min(cantidad, continente);
        // Placing 5 with 3 in the continent's pool takes 3 here and leaves 2 for the free pool
        // below. Placing 2 takes both here, and the free pool is not touched.
        if (continente > 0)
            EjecutarComando(QStringLiteral("UPDATE Tropas_Disponibles SET Tdi_Cantidad = Tdi_Cantidad - ? "
                                           "WHERE Par_Id = ? AND Col_Id = ? AND "
                                           "Con_Id = (SELECT Con_Id FROM Paises WHERE Pas_Id = ?)"),
                            {deContinente, partida, color, pais});
        if (deContinente < cantidad)
            EjecutarComando(QStringLiteral("UPDATE Tropas_Disponibles SET Tdi_Cantidad = Tdi_Cantidad - ? "
                                           "WHERE Par_Id = ? AND Col_Id = ? AND Con_Id IS NULL"),
                            {cantidad - deContinente, partida, color});
        // Tro_Fijos is left alone, so troops placed this way count as free when Mover works out
        // what may leave the country.
        EjecutarComando(QStringLiteral("UPDATE Tropas SET Tro_Cantidad = Tro_Cantidad + ? WHERE Par_Id = ? AND Pas_Id = ?"),
                        {cantidad, partida, pais});
        // Belongs to the transaction: if it fails, the pools and the country keep their earlier
        // figures.
        e.establecerProximoEstado(AccAgregarTropas);
        t.Confirmar();
        // Reads the row again after the commit, so the total sent to everybody already includes
        // the new troops.
        ActualizarPais(e, pais, 1, 0);
        e.informarTropasDisponibles(color, 0);
        e.enviar(0, Catalogo::AlCliente(Catalogo::AckAgregarTropas, 0));
        e.guardarLog(QStringLiteral("El jugador ") + ConsultarNombreColor(color) + QStringLiteral(" ha agregado ") +
                     QString::number(cantidad) + QStringLiteral(" tropa/s en ") + estado.nombre + u'.');
    });
}

} // namespace mdlAcciones
