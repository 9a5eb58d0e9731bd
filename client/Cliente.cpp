#include "Cliente.h"

Cliente::Cliente(cliente::Reloj& reloj, cliente::Lanzador& lanzador, const QString& carpetaPrograma)
    : sesion_(vista_, reloj, lanzador, carpetaPrograma),
      principal_(std::make_unique<mdifrmPrincipal>(sesion_, carpetaPrograma)), cuadros_(principal_.get())
{
    const VentanasTablero tablero = CrearVentanasTablero(sesion_, *principal_);
    vista_.Conectar(*principal_, cuadros_, tablero, CrearDialogos(sesion_, principal_.get()));
}

Cliente::~Cliente()
{
    // The windows go first; nothing they do on the way may reach the session's view.
    sesion_.blnCerrandoAplicacion = true;
    principal_.reset();
}

void Cliente::Iniciar()
{
    principal_->showMaximized();
    principal_->MDIForm_Load();
}
