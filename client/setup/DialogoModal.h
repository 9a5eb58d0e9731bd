#pragma once
// A set-up dialog as the session reaches it: made anew, and so filled by its
// own loading, whenever it is shown or filled while none is open; shown
// modally over the main window in mode 1 (the call returns when it has
// closed), in front otherwise; gone once it closes.
#include "VistaCliente.h"

#include <QDialog>
#include <QPointer>
#include <functional>

template <typename Dialogo, typename Interfaz = cliente::VistaVentana> class DialogoModal : public Interfaz {
public:
    explicit DialogoModal(std::function<Dialogo*()> fabrica) : fabrica_(std::move(fabrica)) {}
    ~DialogoModal() override { delete dialogo_.data(); }

    bool Visible() const override { return dialogo_ && dialogo_->isVisible(); }
    void Mostrar(int modo) override
    {
        Dialogo* dialogo = Cargar();
        if (dialogo->isVisible()) {
            dialogo->raise();
            return;
        }
        if (modo == 1)
            dialogo->exec();
        else
            dialogo->show();
    }
    void Ocultar() override
    {
        if (dialogo_)
            dialogo_->reject();
    }

    // The dialog that is open, or none.
    Dialogo* Abierto() const { return dialogo_; }

protected:
    Dialogo* Cargar()
    {
        if (!dialogo_) {
            dialogo_ = fabrica_();
            dialogo_->setAttribute(Qt::WA_DeleteOnClose);
        }
        return dialogo_;
    }

private:
    std::function<Dialogo*()> fabrica_;
    QPointer<Dialogo> dialogo_;
};
