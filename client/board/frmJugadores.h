#pragma once
// The players window: one row per seat with the player's colour and
// nickname, the turn marked, the disconnected greyed, and the counts of the
// row chosen with its option button.
#include "RotuloValor.h"
#include "VentanaHija.h"
#include "VistaCliente.h"

#include <array>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace cliente {
class mdlCliente;
}

class frmJugadores : public VentanaHija<cliente::VistaJugadores> {
public:
    explicit frmJugadores(cliente::mdlCliente& sesion, QWidget* parent = nullptr);

    std::array<QLabel*, 6> LblCol{};
    std::array<RotuloNombre*, 6> LblNom{};
    std::array<QRadioButton*, 6> optDetalle{};
    QGroupBox* fraDetalle;
    QLabel* lblCantPaises;
    QLabel* lblCantTropas;
    QLabel* lblTropasDisponibles;
    QLabel* lblCantTarjetas;
    QLabel* lblCanje;

    void ActualizarDetalleJugadores(std::int16_t color);
    void optDetalle_Click(int fila);

    // VistaJugadores
    void Actualizar() override;
    void ActualizarRonda() override;
    void ActualizarTurno(std::int16_t colorActual) override;
    void ActualizarDetalleJugadorSeleccionado() override;
    void RepetirDetalle(int indice) override;
    void RepetirDetalleSeleccionado() override;
    void Limpiar() override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The row of a colour's seat; -1 for a colour without one.
    int Fila(std::int16_t color) const;
    QRadioButton* Opcion(int fila) const;
    // A name's look on the own turn (a coloured background, bold) or off it.
    static void MarcarTurno(QLabel* nombre, bool turno);

    cliente::mdlCliente& sesion_;
    QButtonGroup* grupo_;
    QImage logo_;
};
