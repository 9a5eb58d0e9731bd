// The side windows of the board. None is built yet: each stands in as a window
// that never shows. Replace these stand-ins with the windows as they are built.
#include "VentanasTablero.h"

#include "VentanaPendiente.h"

namespace {

using namespace cliente;

struct Dados : VentanaPendiente<VistaDados> {
    void Cara(int, int, int) override {}
    void Refresh() override {}
};

struct Jugadores : VentanaPendiente<VistaJugadores> {
    void Actualizar() override {}
    void ActualizarRonda() override {}
    void ActualizarTurno(std::int16_t) override {}
    void ActualizarDetalleJugadorSeleccionado() override {}
    void RepetirDetalle(int) override {}
    void RepetirDetalleSeleccionado() override {}
};

struct Mision : VentanaPendiente<VistaMision> {
    void Actualizar() override {}
};

struct Tarjetas : VentanaPendiente<VistaTarjetas> {
    void Actualizar() override {}
    void DeseleccionarTarjetas() override {}
    bool Seleccionada(int) const override { return false; }
    void OcultarSeleccion(int) override {}
    void cmdCanjear(bool) override {}
    void cmdCobrar(bool) override {}
};

struct TropasDisponibles : VentanaPendiente<VistaTropasDisponibles> {
    void lblTDI(int, const QString&) override {}
};

struct Chat : VentanaPendiente<VistaChat> {
    void AgregarLinea(const QString&, std::uint32_t, const QString&) override {}
};

struct Pendientes {
    Dados dados;
    Jugadores jugadores;
    Mision mision;
    Tarjetas tarjetas;
    TropasDisponibles tropas;
    Chat chat;
    VentanaPendiente<VistaVentana> seleccion;
    VentanaPendiente<VistaVentana> propiedades;
};

} // namespace

VentanasTablero CrearVentanasTablero(mdlCliente&, mdifrmPrincipal&)
{
    auto p = std::make_shared<Pendientes>();
    return {&p->dados, &p->jugadores, &p->mision, &p->tarjetas, &p->tropas, &p->chat, &p->seleccion, &p->propiedades, p};
}
