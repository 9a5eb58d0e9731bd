#pragma once
// One whole client: its session, its main window with the board and the side
// windows, its dialogs and its boxes, wired together. A program runs one; a
// test can run several side by side.
#include "Cuadros.h"
#include "Lanzador.h"
#include "Reloj.h"
#include "VistaQt.h"
#include "mdifrmPrincipal.h"
#include "mdlCliente.h"

#include <memory>

class Cliente {
public:
    // carpetaPrograma: the client's own folder (Cliente.zorv beside it, the
    // server in "../Servidor").
    Cliente(cliente::Reloj& reloj, cliente::Lanzador& lanzador, const QString& carpetaPrograma);
    ~Cliente();

    // Shows the main window maximised and runs its start-up.
    void Iniciar();

    cliente::mdlCliente& Sesion() { return sesion_; }
    mdifrmPrincipal& Principal() { return *principal_; }
    VistaQt& Vista() { return vista_; }

private:
    VistaQt vista_;
    cliente::mdlCliente sesion_;
    std::unique_ptr<mdifrmPrincipal> principal_;
    Cuadros cuadros_;
};
