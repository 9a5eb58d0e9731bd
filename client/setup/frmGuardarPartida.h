#pragma once
// The save dialog: the administrator saves the running game on the server
// under a name, or deletes saved games. The list of saved games opens it
// (modally, from inside the list's handler) and refreshes it in place; the
// server's confirmation of a save closes it.
#include "Dialogo.h"

class QLineEdit;
class QListWidget;

class frmGuardarPartida : public Dialogo {
    Q_OBJECT
public:
    frmGuardarPartida(cliente::mdlCliente& sesion, QWidget* principal);

    QListWidget* lstPartidasGuardadas;
    QLineEdit* txtNombrePartida;
    QPushButton* cmdEliminar;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;

private:
    // The row chosen in the list; -1 for none.
    int FilaElegida() const;
    void lstPartidasGuardadas_Click();
    void cmdAceptar_Click();
    void cmdEliminar_Click();
};

class FormularioGuardarPartida : public Formulario<frmGuardarPartida, cliente::VistaGuardarPartida> {
public:
    using Formulario::Formulario;
    void LimpiarPartidasGuardadas() override;
    void AgregarPartidaGuardada(const QString& fila) override;
    void Descargar() override;
};
