/*
 * Gives the session one object through which it reaches every window, each behind an abstract
 * interface. Conectar fills in the windows after construction, which lets Cliente build the view
 * first, then the session that refers to it, and then the windows that need the session. The
 * accessors only look up what was stored, so none may be called before Conectar.
 */
#pragma once
// The session's view as the real windows give it: each call goes to the
// window's own class (the main window, the board, the side windows, the
// set-up dialogs and the message boxes).
#include "Dialogos.h"
#include "VentanasTablero.h"
#include "VistaCliente.h"

// Names are enough for the pointers and references below. The accessors that use these two classes
// need their full definitions, so their bodies are in VistaQt.cpp.
class Cuadros;
class mdifrmPrincipal;

class VistaQt : public cliente::VistaCliente {
public:
    // The leading :: is needed because this class has methods called mdifrmPrincipal and Cuadros,
    // which hide the classes of the same name.
    void Conectar(::mdifrmPrincipal& principal, ::Cuadros& cuadros, const VentanasTablero& tablero,
                  const DialogosCliente& dialogos);

    cliente::VistaPrincipal& mdifrmPrincipal() override;
    cliente::VistaCuadros& Cuadros() override;
    cliente::VistaMapa& frmMapa() override;
    cliente::VistaDados& frmDados() override { return *tablero_.frmDados; }
    cliente::VistaJugadores& frmJugadores() override { return *tablero_.frmJugadores; }
    cliente::VistaMision& frmMision() override { return *tablero_.frmMision; }
    cliente::VistaTarjetas& frmTarjetas() override { return *tablero_.frmTarjetas; }
    cliente::VistaTropasDisponibles& frmTropasDisponibles() override { return *tablero_.frmTropasDisponibles; }
    cliente::VistaChat& frmChat() override { return *tablero_.frmChat; }
    cliente::VistaMensaje& frmMensaje() override;
    cliente::VistaVentana& frmSeleccion() override { return *tablero_.frmSeleccion; }
    cliente::VistaVentana& frmPropiedades() override { return *tablero_.frmPropiedades; }
    cliente::VistaComienzo& frmComienzo() override { return *dialogos_.frmComienzo; }
    cliente::VistaSeleccionColor& frmSeleccionColor() override { return *dialogos_.frmSeleccionColor; }
    cliente::VistaOpciones& frmOpciones() override { return *dialogos_.frmOpciones; }
    cliente::VistaGuardarPartida& frmGuardarPartida() override { return *dialogos_.frmGuardarPartida; }
    cliente::VistaMisionCumplida& frmMisionCumplida() override { return *dialogos_.frmMisionCumplida; }
    cliente::VistaVentana& frmCambioAdm() override { return *dialogos_.frmCambioAdm; }
    cliente::VistaVentana& frmJugadorVirtual() override { return *dialogos_.frmJugadorVirtual; }
    cliente::VistaVentana& frmCreditos() override { return *dialogos_.frmCreditos; }

private:
    ::mdifrmPrincipal* principal_ = nullptr;
    ::Cuadros* cuadros_ = nullptr;
    // Conectar copies both groups whole, so a later change to the caller's structs does not reach
    // the view.
    VentanasTablero tablero_;
    DialogosCliente dialogos_;
};
