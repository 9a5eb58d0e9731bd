#pragma once
// The one way the session reaches the client's windows. Each window has its
// own small interface, named after the window; the windows themselves call the
// session directly. Colours are 32-bit values in 0x00BBGGRR order, as the
// session's colour tables hold them.
#include <QString>
#include <cstdint>
#include <optional>

namespace cliente {

// Message-box styles and answers, as the session asks for them.
namespace EstiloMsg {
constexpr int vbOKOnly = 0;
constexpr int vbYesNo = 4;
constexpr int vbCritical = 16;
constexpr int vbQuestion = 32;
constexpr int vbExclamation = 48;
constexpr int vbInformation = 64;
constexpr int vbDefaultButton2 = 256;
constexpr int vbOK = 1;
constexpr int vbCancel = 2;
constexpr int vbYes = 6;
constexpr int vbNo = 7;
} // namespace EstiloMsg

// The main window's items that the control table, the administrator view and
// the connection switch. BotonN is button N of Toolbar1.
enum class ElementoPrincipal {
    Boton1, Boton2, Boton3, Boton4, Boton6, Boton7, Boton9, Boton10, Boton11, Boton12, Boton13,
    mnuPartidaConectar, mnuPartidaDesconectar, mnuPartidaResincronizar, mnuPartidaGuardar, MnuOpciones,
    mnuJuegoAgregar, mnuJuegoAtacar, mnuJuegoMover, mnuJuegoTomar, mnuJuegoFinalizar,
    mnuVerMision, mnuVerTarjetas, MnuAdministracion, mnuAsignarJV, MnuBajarServidor,
    mnuAgregar, mnuAgregar1, mnuAgregar5, mnuAgregar10, mnuAgregarTodas, mnuAtacar, mnuMover,
};

// The option controls of frmOpciones that the options exchange writes and reads.
enum class ControlOpcion {
    txtDuracion, txtTolerancia, txtPrimeraRonda, txtSegundaRonda, optRotativa, optFija,
    txtTarjetaPropio, txtAfrica, txtANorte, txtASur, txtAsia, txtEuropa, txtOceania,
    chkDestruir, optConquistarMundo, optMisiones, txtObjetivoComun, txtTropasInicio,
    txtBonusCanje1, txtBonusCanje2, txtBonusCanje3, txtBonusCanjeIncremento,
};

// What every window offers: whether it shows, and showing it. Mode 1 shows it
// modally and returns when it has closed; any other mode shows it in front
// and returns at once.
class VistaVentana {
public:
    virtual ~VistaVentana() = default;
    virtual bool Visible() const = 0;
    virtual void Mostrar(int modo) = 0;
    virtual void Ocultar() = 0;
};

// mdifrmPrincipal: status bar, toolbar, menus, timers and tray.
class VistaPrincipal {
public:
    virtual ~VistaPrincipal() = default;
    // Text of status panel 1..8.
    virtual void Panel(int panel, const QString& texto) = 0;
    // Picture of a status panel: image n of imgLstFichas, 0 for none.
    virtual void PanelImagen(int panel, int imagen) = 0;
    // Picture of a toolbar button: image n of imgLstBotones.
    virtual void BotonImagen(int boton, int imagen) = 0;
    virtual void Habilitar(ElementoPrincipal elemento, bool habilitado) = 0;
    virtual void MostrarElemento(ElementoPrincipal elemento, bool visible) = 0;
    // The check marks of the "Ver" menu follow the windows' visibility.
    virtual void ActualizarMenu() = 0;
    // Interval of the turn countdown Timer1 (0 stops it).
    virtual void IntervaloTimer1(int intervalo) = 0;
    virtual void HabilitarTmrSysTray(bool habilitado) = 0;
    // The tray picture: imgSysTrayTurno when true, imgSysTrayOK when false.
    virtual void IconoBandeja(bool turno) = 0;
    // The own turn has begun: where the desktop shows no tray for the blink,
    // its own hint asks for the player's attention to the main window.
    virtual void PedirAtencion() = 0;
};

// The boxes and the pointer: everything modal that is not a window of ours.
class VistaCuadros {
public:
    virtual ~VistaCuadros() = default;
    // A message box; the answer is one of the EstiloMsg answers.
    virtual int MsgBox(const QString& texto, int estilo, const QString& titulo) = 0;
    // An input box; no value when it was cancelled or closed.
    virtual std::optional<QString> InputBox(const QString& pregunta, const QString& titulo, const QString& defecto) = 0;
    // Closes an input box that is open, as a cancel would.
    virtual void CancelarInputBox() = 0;
    // The error report's box; it never waits, so a burst of reports cannot pile up.
    virtual void ErrorSistema(const QString& titulo, const QString& texto) = 0;
    // The hourglass while the session waits, however often it asks for it:
    // PunteroNormal takes it away in one step. A box shows the normal
    // pointer while it is open.
    virtual void PunteroEspera() = 0;
    virtual void PunteroNormal() = 0;
    // A window of the client's own that waits for the player's answer shows
    // (true) or has gone (false): while it shows, so does the normal pointer,
    // as over a box. The dialogs tell it.
    virtual void VentanaQuePregunta(bool abierta) = 0;
    virtual void Beep() = 0;
};

// frmMapa: the board with its tokens and highlights.
class VistaMapa : public VistaVentana {
public:
    virtual void Habilitar(bool habilitado) = 0;
    // Elements of the token arrays, element 0 (no country) included.
    virtual int CantidadFichas() const = 0;
    virtual void FichaVisible(int pais, bool visible) = 0;
    virtual void Ficha(int pais, std::uint32_t relleno, std::uint32_t borde, std::uint32_t texto,
                       const QString& tropas) = 0;
    virtual void LimpiarMapa() = 0;
    virtual void MostrarImgPais(std::uint8_t nuevo, std::uint8_t viejo) = 0;
    virtual void OcultarImgPais(std::uint8_t pais) = 0;
    virtual void EfectoDestelloPais(std::uint8_t pais) = 0;
    virtual void DeseleccionarOrigen() = 0;
    virtual void DeseleccionarDestino() = 0;
    // Repaints at once, without the event loop.
    virtual void Refresh() = 0;
};

// frmDados: dice 0..2 of the attacker (jugador 1) and of the defender (2).
class VistaDados : public VistaVentana {
public:
    // Image n of iLstDados (face n), 0 for no picture.
    virtual void Cara(int jugador, int dado, int cara) = 0;
    virtual void Refresh() = 0;
};

class VistaJugadores : public VistaVentana {
public:
    virtual void Actualizar() = 0;
    virtual void ActualizarRonda() = 0;
    virtual void ActualizarTurno(std::int16_t colorActual) = 0;
    virtual void ActualizarDetalleJugadorSeleccionado() = 0;
    // Clears and sets again the option button optDetalle(indice).
    virtual void RepetirDetalle(int indice) = 0;
    // Clears and sets again every optDetalle that is set.
    virtual void RepetirDetalleSeleccionado() = 0;
    // No game: every row hidden and unmarked, none chosen, the detail empty.
    virtual void Limpiar() = 0;
};

class VistaMision : public VistaVentana {
public:
    virtual void Actualizar() = 0;
};

// frmTarjetas: the hand, its selection frames 0..4 and its two buttons.
class VistaTarjetas : public VistaVentana {
public:
    virtual void Actualizar() = 0;
    virtual void DeseleccionarTarjetas() = 0;
    virtual bool Seleccionada(int marco) const = 0;
    virtual void OcultarSeleccion(int marco) = 0;
    virtual void cmdCanjear(bool habilitado) = 0;
    virtual void cmdCobrar(bool habilitado) = 0;
};

class VistaTropasDisponibles : public VistaVentana {
public:
    virtual void lblTDI(int pool, const QString& texto) = 0;
};

class VistaChat : public VistaVentana {
public:
    // One received line: the sender's name as the players' list holds it,
    // shown on the line in bold in its colour and followed by ": ", then the
    // text in black.
    virtual void AgregarLinea(const QString& nombre, std::uint32_t color, const QString& texto) = 0;
};

class VistaMensaje : public VistaVentana {
public:
    virtual void Preparar(const QString& texto, const QString& titulo) = 0;
    // In the middle of the main window's client area.
    virtual void Centrar() = 0;
};

class VistaComienzo : public VistaVentana {
public:
    virtual void MostrarEtapa(int etapa) = 0;
    virtual void LimpiarPartidasGuardadas() = 0;
    virtual void AgregarPartidaGuardada(const QString& fila) = 0;
    virtual void optUltima(bool visible, bool elegida) = 0;
    virtual void optVieja(bool visible, bool elegida) = 0;
    virtual void lblPartidasGuardadas(bool visible) = 0;
    // The connection it waited on for the saved games is gone (refused,
    // failed or closed): it is back in stage 1 as before Siguiente.
    virtual void ConexionTerminada() = 0;
};

class VistaSeleccionColor : public VistaVentana {
public:
    // Relabels the colours; may show the lobby modally and return when it closes.
    virtual void Actualizar(long intTipoJugadoresConectados) = 0;
    virtual void CambiarEstadoPantalla(int intNuevoEstado) = 0;
    virtual void StatusBar1(const QString& texto) = 0;
    virtual void cmdAceptar(bool habilitado) = 0;
    virtual void DesmarcarColor(int color) = 0;
    virtual void Descargar() = 0;
};

class VistaOpciones : public VistaVentana {
public:
    virtual int CantidadSolapas() const = 0;
    virtual void fraSolapas(int indice, bool habilitado) = 0;
    virtual void cmdAceptarVisible(bool visible) = 0;
    virtual void cmdCancelarCaption(const QString& caption) = 0;
    virtual void cmdGuardarDefault(bool habilitado) = 0;
    virtual void cmdRecuperarDefault(bool habilitado) = 0;
    virtual QString Texto(ControlOpcion control) const = 0;
    virtual void PonerTexto(ControlOpcion control, const QString& texto) = 0;
    // Option buttons are chosen (true), check boxes ticked or cleared.
    virtual bool Marcado(ControlOpcion control) const = 0;
    virtual void Marcar(ControlOpcion control, bool marcado) = 0;
};

class VistaGuardarPartida : public VistaVentana {
public:
    virtual void LimpiarPartidasGuardadas() = 0;
    virtual void AgregarPartidaGuardada(const QString& fila) = 0;
    virtual void Descargar() = 0;
};

class VistaMisionCumplida : public VistaVentana {
public:
    virtual void Textos(const QString& lblGanador, const QString& lblMision) = 0;
};

// Every window the session reaches, by its name.
class VistaCliente {
public:
    virtual ~VistaCliente() = default;
    virtual VistaPrincipal& mdifrmPrincipal() = 0;
    virtual VistaCuadros& Cuadros() = 0;
    virtual VistaMapa& frmMapa() = 0;
    virtual VistaDados& frmDados() = 0;
    virtual VistaJugadores& frmJugadores() = 0;
    virtual VistaMision& frmMision() = 0;
    virtual VistaTarjetas& frmTarjetas() = 0;
    virtual VistaTropasDisponibles& frmTropasDisponibles() = 0;
    virtual VistaChat& frmChat() = 0;
    virtual VistaMensaje& frmMensaje() = 0;
    virtual VistaVentana& frmSeleccion() = 0;
    virtual VistaVentana& frmPropiedades() = 0;
    virtual VistaComienzo& frmComienzo() = 0;
    virtual VistaSeleccionColor& frmSeleccionColor() = 0;
    virtual VistaOpciones& frmOpciones() = 0;
    virtual VistaGuardarPartida& frmGuardarPartida() = 0;
    virtual VistaMisionCumplida& frmMisionCumplida() = 0;
    virtual VistaVentana& frmCambioAdm() = 0;
    virtual VistaVentana& frmJugadorVirtual() = 0;
    virtual VistaVentana& frmCreditos() = 0;
};

} // namespace cliente
