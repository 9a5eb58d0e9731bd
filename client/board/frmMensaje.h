#pragma once
// The in-game message window: a short notice from the server or the turn
// timer, in the middle of the main window; the board takes no clicks while it
// shows, and gets them back however it closes.
#include "VentanaHija.h"
#include "VistaCliente.h"

#include <QPixmap>

class QLabel;
class QPushButton;

namespace cliente {
class mdlCliente;
}

class frmMensaje : public VentanaHija<cliente::VistaMensaje> {
public:
    explicit frmMensaje(cliente::mdlCliente& sesion, QWidget* parent = nullptr);

    QLabel* lblMensaje;
    QPushButton* cmdAceptar;

    // VistaMensaje
    void Preparar(const QString& texto, const QString& titulo) override;
    void Centrar() override;

protected:
    void hideEvent(QHideEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    cliente::mdlCliente& sesion_;
    bool centrando_ = false;
    QPixmap fondo_;
};
