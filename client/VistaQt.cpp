/*
 * Stores the windows the session will use and hands them out as interfaces. Conectar comes first:
 * the main window and box pointers are null until then, and these accessors dereference them
 * without a check.
 */
#include "VistaQt.h"

#include "Cuadros.h"
#include "mdifrmPrincipal.h"

void VistaQt::Conectar(::mdifrmPrincipal& principal, ::Cuadros& cuadros, const VentanasTablero& tablero,
                       const DialogosCliente& dialogos)
{
    principal_ = &principal;
    cuadros_ = &cuadros;
    tablero_ = tablero;
    dialogos_ = dialogos;
}

cliente::VistaPrincipal& VistaQt::mdifrmPrincipal()
{
    return *principal_;
}

cliente::VistaCuadros& VistaQt::Cuadros()
{
    return *cuadros_;
}

cliente::VistaMapa& VistaQt::frmMapa()
{
    return principal_->Mapa();
}

cliente::VistaMensaje& VistaQt::frmMensaje()
{
    return principal_->Mensaje();
}
