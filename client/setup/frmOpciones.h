#pragma once
// The options dialog: the twenty options of the running game, on six pages.
// The administrator changes them; the other players see them read only. It is
// loaded once and lives as long as the program: closing only hides it. Its
// fields show the game's options each time it is shown (not each time it is
// activated), on the first page.
#include "Dialogo.h"

#include <array>
#include <map>

class CajaNumerica;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

class frmOpciones : public Dialogo {
    Q_OBJECT
public:
    frmOpciones(cliente::mdlCliente& sesion, QWidget* principal);

    // Shows the page of tab 1..6, as a click on the tab does.
    void SeleccionarSolapa(int intSolapa);
    // Every number within the range of its up-down; each one that is not
    // says so, shows its page and takes the focus, in a fixed order.
    bool ValidaOpciones();

    QTabWidget* TabStrip1;
    std::array<QWidget*, 6> fraSolapas{};
    // The number boxes by their option control, in the check's order.
    std::map<cliente::ControlOpcion, CajaNumerica*> cajas;
    QRadioButton* optFija;
    QRadioButton* optRotativa;
    QRadioButton* optConquistarMundo;
    QRadioButton* optMisiones;
    QCheckBox* chkDestruir;
    QLabel* lblObjetivoComun;
    QLabel* lblObjetivoComun2;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;
    QPushButton* cmdGuardarDefault = nullptr;
    QPushButton* cmdRecuperarDefault = nullptr;
    // The close under way comes from a successful Aceptar.
    bool blnAceptado = false;

    // The option controls as the options exchange writes and reads them.
    QString Texto(cliente::ControlOpcion control) const;
    void PonerTexto(cliente::ControlOpcion control, const QString& texto);
    bool Marcado(cliente::ControlOpcion control) const;
    void Marcar(cliente::ControlOpcion control, bool marcado);

protected:
    bool AlCerrar() override;
    void showEvent(QShowEvent* evento) override;

private:
    QWidget* CrearPagina(int solapa);
    QLineEdit* Caja(cliente::ControlOpcion control) const;
    QAbstractButton* Eleccion(cliente::ControlOpcion control) const;
    // The common objective and the destruction missions belong to the mission game.
    void ActualizarMision();
    void cmdAceptar_Click();
    void cmdGuardarDefault_Click();
};

// The options dialog as the session reaches it: loaded with the main window.
class FormularioOpciones : public cliente::VistaOpciones {
public:
    FormularioOpciones(cliente::mdlCliente& sesion, QWidget* principal) : ventana_(new frmOpciones(sesion, principal)) {}

    bool Visible() const override { return ventana_->isVisible(); }
    void Mostrar(int modo) override { ventana_->Mostrar(modo); }
    void Ocultar() override { ventana_->Cerrar(); }
    int CantidadSolapas() const override { return static_cast<int>(ventana_->fraSolapas.size()); }
    void fraSolapas(int indice, bool habilitado) override;
    void cmdAceptarVisible(bool visible) override;
    void cmdCancelarCaption(const QString& caption) override;
    void cmdGuardarDefault(bool habilitado) override;
    void cmdRecuperarDefault(bool habilitado) override;
    QString Texto(cliente::ControlOpcion control) const override { return ventana_->Texto(control); }
    void PonerTexto(cliente::ControlOpcion control, const QString& texto) override { ventana_->PonerTexto(control, texto); }
    bool Marcado(cliente::ControlOpcion control) const override { return ventana_->Marcado(control); }
    void Marcar(cliente::ControlOpcion control, bool marcado) override { ventana_->Marcar(control, marcado); }

private:
    // The main window owns it.
    frmOpciones* ventana_;
};
