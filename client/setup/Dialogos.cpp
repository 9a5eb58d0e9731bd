// The set-up dialogs. Those not built yet stand in as dialogs that never
// show; replace each stand-in with its dialog as it is built.
#include "Dialogos.h"

#include "DialogoModal.h"
#include "VentanaPendiente.h"
#include "frmCreditos.h"
#include "frmJugadorVirtual.h"
#include "frmMisionCumplida.h"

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

// Filled by the session before it shows it; filling it loads it.
struct MisionCumplida : DialogoModal<frmMisionCumplida, VistaMisionCumplida> {
    using DialogoModal::DialogoModal;
    void Textos(const QString& ganador, const QString& mision) override { Cargar()->Textos(ganador, mision); }
};

struct Ventanas {
    Ventanas(mdlCliente& sesion, QWidget* principal)
        : cumplida([principal] { return new frmMisionCumplida(principal); }),
          jugadorVirtual([&sesion, principal] { return new frmJugadorVirtual(sesion, principal); }),
          creditos([principal] { return new frmCreditos(principal); })
    {
    }
    Comienzo comienzo;
    SeleccionColor lobby;
    Opciones opciones;
    GuardarPartida guardar;
    MisionCumplida cumplida;
    VentanaPendiente<VistaVentana> cambioAdm;
    DialogoModal<frmJugadorVirtual> jugadorVirtual;
    DialogoModal<frmCreditos> creditos;
};

} // namespace

DialogosCliente CrearDialogos(mdlCliente& sesion, QWidget* principal)
{
    auto p = std::make_shared<Ventanas>(sesion, principal);
    return {&p->comienzo, &p->lobby, &p->opciones, &p->guardar, &p->cumplida, &p->cambioAdm, &p->jugadorVirtual,
            &p->creditos, p};
}
