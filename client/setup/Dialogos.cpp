// The set-up dialogs. None is built yet: each stands in as a dialog that
// never shows. Replace these stand-ins with the dialogs as they are built.
#include "Dialogos.h"

#include "VentanaPendiente.h"

namespace {

using namespace cliente;

struct Comienzo : VentanaPendiente<VistaComienzo> {
    void MostrarEtapa(int) override {}
    void LimpiarPartidasGuardadas() override {}
    void AgregarPartidaGuardada(const QString&) override {}
    void optUltima(bool, bool) override {}
    void optVieja(bool, bool) override {}
    void lblPartidasGuardadas(bool) override {}
};

struct SeleccionColor : VentanaPendiente<VistaSeleccionColor> {
    void Actualizar(long) override {}
    void CambiarEstadoPantalla(int) override {}
    void StatusBar1(const QString&) override {}
    void cmdAceptar(bool) override {}
    void DesmarcarColor(int) override {}
    void Descargar() override {}
};

struct Opciones : VentanaPendiente<VistaOpciones> {
    int CantidadSolapas() const override { return 0; }
    void fraSolapas(int, bool) override {}
    void cmdAceptarVisible(bool) override {}
    void cmdCancelarCaption(const QString&) override {}
    void cmdGuardarDefault(bool) override {}
    void cmdRecuperarDefault(bool) override {}
    QString Texto(ControlOpcion) const override { return {}; }
    void PonerTexto(ControlOpcion, const QString&) override {}
    bool Marcado(ControlOpcion) const override { return false; }
    void Marcar(ControlOpcion, bool) override {}
};

struct GuardarPartida : VentanaPendiente<VistaGuardarPartida> {
    void LimpiarPartidasGuardadas() override {}
    void AgregarPartidaGuardada(const QString&) override {}
    void Descargar() override {}
};

struct MisionCumplida : VentanaPendiente<VistaMisionCumplida> {
    void Textos(const QString&, const QString&) override {}
};

struct Pendientes {
    Comienzo comienzo;
    SeleccionColor lobby;
    Opciones opciones;
    GuardarPartida guardar;
    MisionCumplida cumplida;
    VentanaPendiente<VistaVentana> cambioAdm;
    VentanaPendiente<VistaVentana> jugadorVirtual;
    VentanaPendiente<VistaVentana> creditos;
};

} // namespace

DialogosCliente CrearDialogos(mdlCliente&, QWidget*)
{
    auto p = std::make_shared<Pendientes>();
    return {&p->comienzo, &p->lobby, &p->opciones, &p->guardar, &p->cumplida, &p->cambioAdm, &p->jugadorVirtual,
            &p->creditos, p};
}
