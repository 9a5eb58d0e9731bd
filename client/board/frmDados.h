#pragma once
// The dice window: the attacker's three dice in the left column, the
// defender's in the right, as the session's attack animation throws them.
#include "Pinturas.h"
#include "VentanaHija.h"
#include "VistaCliente.h"

#include <array>

class QLabel;

class frmDados : public VentanaHija<cliente::VistaDados> {
public:
    explicit frmDados(QWidget* parent = nullptr);

    // imgJugador1(0..2) and imgJugador2(0..2).
    std::array<QLabel*, 3> imgJugador1{};
    std::array<QLabel*, 3> imgJugador2{};
    // The face a die shows, 0 for none.
    int CaraVista(int jugador, int dado) const;

    // VistaDados
    void Cara(int jugador, int dado, int cara) override;
    void Refresh() override;

private:
    QLabel* Dado(int jugador, int dado) const;

    const Pinturas::ListaImagenes iLstDados;
};
