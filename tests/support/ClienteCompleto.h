#pragma once
// A whole client as a player starts it (session, main window, board, side
// windows and dialogs) in its own installation folder, with a clock the test
// moves and a launcher that records what it starts. Several fit in one test.
#include "Cliente.h"
#include "Instalacion.h"
#include "LanzadorPrueba.h"
#include "RelojPrueba.h"

#include <QPointer>
#include <memory>

class frmComienzo;
class frmOpciones;

namespace soporte {

class ClienteCompleto {
public:
    explicit ClienteCompleto(bool conMapa = true);
    ~ClienteCompleto();

    // What the test does with the connection wizard that opens, modally,
    // right after start-up: the fixture cancels it (as a player who wants to
    // look first), or leaves it to the test's ConductorModal, which expects
    // "Asistente de Conexión" of this client's main window.
    enum class Asistente { Cerrar, Conducir };
    // Shows the main window and runs its start-up, the splash closed at once.
    // With Cerrar it returns once the wizard has come and gone (and, on a real
    // desktop, the window has its final size); with Conducir
    // at once, before the wizard shows.
    void Iniciar(Asistente asistente = Asistente::Cerrar);
    // Connects to a server on loopback as a player who joins; true when connected.
    bool Unirse(quint16 puerto, int msEspera = 5000);

    cliente::mdlCliente& Sesion() { return cliente->Sesion(); }
    mdifrmPrincipal& Principal() { return cliente->Principal(); }
    // The dialog of that kind loaded now (the one a later use would reach); null when none is.
    template <class Ventana> Ventana* Dialogo() const
    {
        for (Ventana* v : cliente->Principal().findChildren<Ventana*>())
            if (!v->Descargado())
                return v;
        return nullptr;
    }
    frmOpciones& Opciones() const;

    Instalacion instalacion;
    RelojPrueba reloj;
    LanzadorPrueba lanzador;
    std::unique_ptr<Cliente> cliente;
};

// A game of four dealt and under way: own colour 1, the administrator's, in
// an attack turn with five cards in hand, the mission, players, chat,
// selection and dice windows showing, an origin chosen and its neighbour lit.
void PartidaEnCurso(ClienteCompleto& c);
// That game with every side window showing: the information window opened
// from its menu too, and a notice up.
void TodasLasVentanasAbiertas(ClienteCompleto& c);

// Cancels a wizard in its first stage, as the fixture does at start-up.
void CancelarAsistente(QWidget* asistente);

} // namespace soporte
