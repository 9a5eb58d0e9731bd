#pragma once
// The cards window: the player's hand of five slots, the selection for an
// exchange or a collection, and the pointer over a card lighting its country
// on the board.
#include "Pinturas.h"
#include "VentanaHija.h"
#include "VistaCliente.h"

#include <array>

class QFrame;
class QLabel;
class QPushButton;
class frmMapa;

namespace cliente {
class mdlCliente;
}

// The selection after a click on slot k (which holds a card or not), in a
// client state: up to three cards while placing troops, one after taking a
// card, none in the other states.
std::array<bool, 5> SeleccionTrasClic(long estado, std::array<bool, 5> seleccion, int k, bool conCarta);

class frmTarjetas : public VentanaHija<cliente::VistaTarjetas> {
public:
    frmTarjetas(cliente::mdlCliente& sesion, frmMapa& mapa, QWidget* parent = nullptr);

    std::array<QLabel*, 5> imgTarjeta{};
    std::array<QLabel*, 5> lblTarjeta{};
    std::array<QLabel*, 5> lblCobrada{};
    std::array<QFrame*, 5> shpTarjeta{};
    std::array<QFrame*, 5> shpTarjetaSel{};
    QPushButton* cmdCobrar_;
    QPushButton* cmdCanjear_;

    void imgTarjeta_Click(int k);
    void imgTarjeta_MouseMove(int k);
    // Its frame's close box: the window hides and the card's country is no longer lit.
    void Vigilar(QWidget* marco);

    // VistaTarjetas
    void Actualizar() override;
    void DeseleccionarTarjetas() override;
    bool Seleccionada(int marco) const override;
    void OcultarSeleccion(int marco) override;
    void cmdCanjear(bool habilitado) override;
    void cmdCobrar(bool habilitado) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    static size_t Ranura(int k);

    cliente::mdlCliente& sesion_;
    frmMapa& mapa_;
    const Pinturas::ListaImagenes ImageList1;
    const QImage vacia_;
    QWidget* marco_ = nullptr;
};
