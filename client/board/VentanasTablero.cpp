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

    // Where each window's load puts it: the arranged ones as "Organizar
    // Ventanas" does, the others in the free space beside and under them, so
    // that none hides the board.
    principal.mnuOrganizar_Click();
    const int derecha = marcoJugadores->x() + marcoJugadores->width();
    marcoDados->move(derecha, marcoTropas->height());
    marcoPropiedades->move(derecha + marcoTropas->width(), 0);
    const int abajo = marcoChat->y() + marcoChat->height();
    marcoTarjetas->move(0, abajo);
    marcoMision->move(marcoTarjetas->width(), abajo);
    return {dados, jugadores, mision, tarjetas, tropas, chat, seleccion, propiedades};
}
