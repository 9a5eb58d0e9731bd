#pragma once
// A whole client as a player starts it (session, main window, board, side
// windows and dialogs) in its own installation folder, with a clock the test
// moves and a launcher that records what it starts. Several fit in one test.
#include "Cliente.h"
#include "Instalacion.h"
#include "LanzadorPrueba.h"
#include "RelojPrueba.h"

#include <memory>

namespace soporte {

class ClienteCompleto {
public:
    explicit ClienteCompleto(bool conMapa = true);
    ~ClienteCompleto();

    // Shows the main window and runs its start-up, the splash closed at once.
    // The connection wizard opens right after it, modally: a test expects it
    // with a ConductorModal made before this call.
    void Iniciar();
    // Connects to a server on loopback as a player who joins; true when connected.
    bool Unirse(quint16 puerto, int msEspera = 5000);

    cliente::mdlCliente& Sesion() { return cliente->Sesion(); }
    mdifrmPrincipal& Principal() { return cliente->Principal(); }

    Instalacion instalacion;
    RelojPrueba reloj;
    LanzadorPrueba lanzador;
    std::unique_ptr<Cliente> cliente;
};

} // namespace soporte
