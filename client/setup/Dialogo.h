#pragma once
// What the set-up dialogs share: a window of their own over the main window,
// with a fixed border and no minimise or maximise button; one way of closing
// that every way takes (the dialog's buttons, Esc, the close box, the session)
// and that the dialog's own rule may refuse; Enter and Esc bound only to the
// buttons the dialog names; and the modal wait inside a message handler,
// during which the messages go on being handled.
//
// A dialog that is unloaded when it closes is reached through its Formulario:
// the first use after a close loads a new window, as it was at its first
// load. The window that closed is deleted once its own modal wait is over,
// never while that wait is still on the stack.
#include "VistaCliente.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QPushButton;

namespace cliente {
class mdlCliente;
}

// A control named for tests and for assistive tools: its accessible name is
// accesible, or its caption without the access key.
template <class Control> Control* Nombrado(Control* control, const char* nombre, const QString& accesible = {})
{
    control->setObjectName(QString::fromLatin1(nombre));
    control->setAccessibleName(accesible.isEmpty() ? control->text().remove(u'&') : accesible);
    return control;
}

class Dialogo : public QDialog {
    Q_OBJECT
public:
    // nombre: the window's name, for its error reports and its object name.
    Dialogo(cliente::mdlCliente& sesion, QWidget* principal, const char* nombre);
    ~Dialogo() override;

    // Mode 1 shows it modally and returns once it has closed; any other mode
    // shows it and returns at once. A window that shows is only brought to the
    // front, and one whose modal wait is under way is never waited for twice.
    void Mostrar(int modo);
    // Every way of closing ends here; the window's own rule may keep it open.
    void Cerrar();
    // It has closed for good: nothing shows it again.
    bool Descargado() const { return descargado_; }
    // Told once, when it is unloaded.
    std::function<void()> alDescargar;

protected:
    // The window's rule before it closes (its questions and requests); false keeps it open.
    virtual bool AlCerrar() { return true; }
    // Closing only hides it: it lives as long as the program.
    void SoloOcultar() { soloOcultar_ = true; }
    // The button Esc presses while it shows and is enabled; none: Esc does nothing.
    void BotonCancelar(QPushButton* boton) { cancelar_ = boton; }
    // The button Enter presses; no other button of the window ever takes Enter.
    void BotonPredeterminado(QPushButton* boton);
    // Shown in the middle of the screen rather than over the main window.
    void CentrarEnPantalla();
    // The window from which the player asks for a connection: while the
    // session waits for what was asked there, the hourglass shows over it.
    // Every other dialog waits for the player, and shows the normal pointer.
    void MuestraLaEspera() { muestraEspera_ = true; }
    // A button of the window, named after its caption for tests and assistive tools.
    QPushButton* Boton(const QString& texto, const char* nombre);
    // The window's body over a row of its buttons, at the right; its size fixed.
    void Disponer(QWidget* cuerpo, std::initializer_list<QPushButton*> botones);
    // A handler under the session's trap: a run-time error is reported with
    // the handler's and the window's names, and the handler ends.
    bool Atrapar(const char* rutina, const std::function<void()>& cuerpo);
    // "¿Está seguro que desea cancelar la partida?": whether the answer was Yes.
    bool ConfirmarCancelarPartida();
    // The same question; on Yes the administrator shuts the server down and
    // any other player disconnects.
    bool CancelarPartida();

    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void reject() override;

    cliente::mdlCliente& sesion_;

private:
    // It shows and waits for the player's answer, or no longer: the pointer is told.
    void Preguntando(bool abierta);

    const char* nombre_;
    QPushButton* cancelar_ = nullptr;
    QPushButton* predeterminado_ = nullptr;
    bool soloOcultar_ = false;
    bool descargado_ = false;
    bool esperando_ = false;
    bool muestraEspera_ = false;
    // Told to the pointer as a window that asks, until it hides.
    bool preguntando_ = false;
};

// The loader of a dialog that is unloaded when it closes, as the session
// reaches it. Ventana is built from (sesion, principal) as it is at load.
template <class Ventana, class Interfaz> class Formulario : public Interfaz {
public:
    Formulario(cliente::mdlCliente& sesion, QWidget* principal) : sesion_(sesion), principal_(principal) {}
    ~Formulario() override { delete ventana_.data(); }

    bool Visible() const override { return ventana_ && ventana_->isVisible(); }
    void Mostrar(int modo) override { Cargar().Mostrar(modo); }
    void Ocultar() override
    {
        if (ventana_)
            ventana_->Cerrar();
    }
    // The window loaded now; none after it closed.
    Ventana* Cargado() const { return ventana_; }

protected:
    // The window, loaded when it is not: what the session touches loads it.
    Ventana& Cargar()
    {
        if (!ventana_) {
            Ventana* v = new Ventana(sesion_, principal_);
            ventana_ = v;
            v->alDescargar = [this, v] {
                if (ventana_ == v)
                    ventana_ = nullptr;
            };
        }
        return *ventana_;
    }

private:
    cliente::mdlCliente& sesion_;
    QWidget* principal_;
    QPointer<Ventana> ventana_;
};
