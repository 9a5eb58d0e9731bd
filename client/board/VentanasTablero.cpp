#include "VentanasTablero.h"

#include "frmChat.h"
#include "frmDados.h"
#include "frmJugadores.h"
#include "frmMision.h"
#include "frmPropiedades.h"
#include "frmSeleccion.h"
#include "frmTarjetas.h"
#include "frmTropasDisponibles.h"
#include "mdifrmPrincipal.h"

#include <QMdiSubWindow>

VentanasTablero CrearVentanasTablero(cliente::mdlCliente& sesion, mdifrmPrincipal& principal)
{
    frmMapa& mapa = principal.Mapa();
    auto* jugadores = new frmJugadores(sesion);
    auto* seleccion = new frmSeleccion();
    auto* propiedades = new frmPropiedades();
    auto* dados = new frmDados();
    auto* mision = new frmMision(sesion);
    auto* tarjetas = new frmTarjetas(sesion, mapa, nullptr);
    auto* chat = new frmChat(sesion);
    auto* tropas = new frmTropasDisponibles();
    mapa.Acompanantes(seleccion, propiedades);

    QMdiSubWindow* marcoJugadores = principal.AgregarHija(QStringLiteral("frmJugadores"), jugadores);
    QMdiSubWindow* marcoSeleccion = principal.AgregarHija(QStringLiteral("frmSeleccion"), seleccion);
    QMdiSubWindow* marcoChat = principal.AgregarHija(QStringLiteral("frmChat"), chat);
    QMdiSubWindow* marcoTropas = principal.AgregarHija(QStringLiteral("frmTropasDisponibles"), tropas);
    QMdiSubWindow* marcoDados = principal.AgregarHija(QStringLiteral("frmDados"), dados);
    QMdiSubWindow* marcoTarjetas = principal.AgregarHija(QStringLiteral("frmTarjetas"), tarjetas);
    QMdiSubWindow* marcoMision = principal.AgregarHija(QStringLiteral("frmMision"), mision);
    QMdiSubWindow* marcoPropiedades = principal.AgregarHija(QStringLiteral("frmPropiedades"), propiedades);
    tarjetas->Vigilar(marcoTarjetas);
    for (QMdiSubWindow* m : {marcoJugadores, marcoSeleccion, marcoChat, marcoTropas, marcoDados, marcoTarjetas,
                             marcoMision, marcoPropiedades})
        m->hide();

    // The arranged windows go where "Organizar Ventanas" puts them. The
    // others are placed when they first show, in the free space beside and
    // under the arranged ones as they stand then, and always inside the view:
    // on a small screen they cover part of the board rather than lie out of reach.
    principal.mnuOrganizar_Click();
    auto derecha = [marcoJugadores] { return marcoJugadores->x() + marcoJugadores->width(); };
    auto abajo = [marcoChat] { return marcoChat->y() + marcoChat->height(); };
    principal.UbicarAlMostrar(marcoDados, [=] { return QPoint(derecha(), marcoTropas->height()); });
    principal.UbicarAlMostrar(marcoPropiedades, [=] { return QPoint(derecha() + marcoTropas->width(), 0); });
    principal.UbicarAlMostrar(marcoTarjetas, [=] { return QPoint(0, abajo()); });
    principal.UbicarAlMostrar(marcoMision, [=] { return QPoint(marcoTarjetas->width(), abajo()); });
    return {dados, jugadores, mision, tarjetas, tropas, chat, seleccion, propiedades};
}
