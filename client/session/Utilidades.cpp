// Showing windows, the in-game message window and the board's tokens.
#include "mdlCliente.h"

namespace cliente {

void mdlCliente::MostrarFormulario(VistaVentana& ventana, long modo)
{
    // Showing a window that cannot be shown does nothing.
    try {
        ventana.Mostrar(modo == 1 ? 1 : 0);
    } catch (const std::exception&) {
    }
}

void mdlCliente::CentrarFormulario(VistaMensaje& ventana)
{
    Atrapar("CentrarFormulario", [&] { ventana.Centrar(); });
}

void mdlCliente::Mensaje(const QString& texto, const QString& titulo)
{
    Atrapar("Mensaje", [&] {
        VistaMensaje& mensaje = vista_.frmMensaje();
        mensaje.Preparar(texto, titulo);
        CentrarFormulario(mensaje);
        MostrarFormulario(mensaje, 0);
        vista_.frmMapa().Habilitar(false);
    });
}

void mdlCliente::VisibilidadMapa(bool visible)
{
    Atrapar("VisibilidadMapa", [&] {
        VistaMapa& mapa = vista_.frmMapa();
        for (int k = 1; k < mapa.CantidadFichas(); ++k)
            mapa.FichaVisible(k, visible);
    });
}

} // namespace cliente
