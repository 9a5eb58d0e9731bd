#pragma once
// The chat window: the line being typed with its button on the left, the
// lines received on the right, each headed by its sender in his colour.
#include "VentanaHija.h"
#include "VistaCliente.h"

#include <QRect>

class QLineEdit;
class QPushButton;
class QPlainTextEdit;

namespace cliente {
class mdlCliente;
}

// The places of the three controls for an inner size, in twips: halves of the
// window, the button under the box when it fits, beside it when not.
struct DisposicionChat {
    QRect txtEnviado;
    QRect cmdEnviar;
    QRect txtRecibido;
};
DisposicionChat DisponerChat(int ancho, int alto);

class frmChat : public VentanaHija<cliente::VistaChat> {
public:
    // The received lines kept, the newest ones: as many as the server's log keeps.
    static constexpr int MaximoLineas = 5000;
    // How many more it may hold before the oldest ones go.
    static constexpr int LoteLineas = 500;

    explicit frmChat(cliente::mdlCliente& sesion, QWidget* parent = nullptr);

    QPlainTextEdit* txtRecibido;
    QLineEdit* txtEnviado;
    QPushButton* cmdEnviar;

    void cmdEnviar_Click();

    // VistaChat
    void AgregarLinea(const QString& nombre, std::uint32_t color, const QString& texto) override;

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    cliente::mdlCliente& sesion_;
};
