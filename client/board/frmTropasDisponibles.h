#pragma once
// The troops-to-place panel: the free troops and those reserved for each
// continent, of the player the players window shows.
#include "VentanaHija.h"
#include "VistaCliente.h"

#include <array>

class QLabel;

class frmTropasDisponibles : public VentanaHija<cliente::VistaTropasDisponibles> {
public:
    explicit frmTropasDisponibles(QWidget* parent = nullptr);

    // The value label of pool k (0 free, 1..6 the continents): lblTDI(k).
    QLabel* Valor(int pool) const;

    // VistaTropasDisponibles
    void lblTDI(int pool, const QString& texto) override;

private:
    std::array<QLabel*, 7> valores_{};
};
