#pragma once
// A window that is not built yet: it never shows and does nothing, so the
// session runs the same whether a window exists or not.
#include "VistaCliente.h"

namespace cliente {

template <typename Interfaz> class VentanaPendiente : public Interfaz {
public:
    bool Visible() const override { return false; }
    void Mostrar(int) override {}
    void Ocultar() override {}
};

} // namespace cliente
