/*
 * Starts the session before connecting, accepts only once connected, and clears the view either
 * way.
 */
#include "SesionConectada.h"

namespace soporte {

ParServidor* ConectarSesion(SesionCliente& s, ServidorFalso& falso)
{
    s.Iniciar();
    ParServidor* par = s.Conectar(falso.Puerto()) ? falso.Aceptar() : nullptr;
    s.vista.Olvidar();
    return par;
}

} // namespace soporte
