/*
 * Splits the recorded view into one object that owns the log, the kept values and the test's
 * callbacks, and small windows that refer back to it. An accessor such as frmMapa() gives the
 * session a window, whose operations turn their arguments into text and append it to the shared
 * log. VentanaGrabada adds what windows have in common, including the modal wait, during which
 * alModal runs inside the session's own call. A test must therefore set its callbacks before it
 * makes the session act. The template bodies stand at the end because they need the complete
 * VistaGrabadora and the TextoArgumento overloads.
 */
#pragma once
// A view for headless session tests: every call the session makes to a window
// is written down as "ventana.Operacion(argumentos)", the windows keep the
// little state the session reads back, and every modal question is answered by
// the test (by default at once: OK, Cancel, nothing selected).
#include "VistaCliente.h"

#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <type_traits>

namespace soporte {

// Declared ahead because the windows hold a reference to it while it holds the windows as members.
class VistaGrabadora;

// The state every recorded window keeps: whether it shows.
template <typename Interfaz> class VentanaGrabada : public Interfaz {
public:
    // The name is the prefix of this window's log lines and the text alModal receives, so it has
    // to match the window's key in visibles_.
    VentanaGrabada(VistaGrabadora& vista, const char* nombre) : vista_(vista), nombre_(QString::fromLatin1(nombre)) {}
    // A plain read of the flag, with no line in the log.
    bool Visible() const override { return visible; }
    void Mostrar(int modo) override;
    void Ocultar() override
    {
        Anotar("Ocultar");
        visible = false;
    }
    // Public because VistaGrabadora takes its address for visibles_, through which a test can
    // change it from outside.
    bool visible = false;

protected:
    // Const and still able to log: the reference leads to a VistaGrabadora that is not const.
    template <typename... A> void Anotar(const char* operacion, const A&... argumentos) const;
    VistaGrabadora& vista_;
    QString nombre_;
};

// The windows' references and the pointers in visibles_ lead into this same object. A copy's would
// still lead to the first one, so pass it by reference.
class VistaGrabadora : public cliente::VistaCliente {
public:
    VistaGrabadora();

    // Every call in order; a call's text names the window, the operation and its arguments.
    QStringList llamadas;
    // Needs the whole line, arguments included: "frmDados.Cara" does not find
    // "frmDados.Cara(1,0,6)". Empiezan serves for part of a line.
    bool Hubo(const QString& llamada) const { return llamadas.contains(llamada); }
    // Counts lines equal to the whole text, so the same operation with other arguments is not
    // counted.
    qsizetype Veces(const QString& llamada) const { return llamadas.count(llamada); }
    // The calls that begin with that text, in order.
    QStringList Empiezan(const QString& prefijo) const;
    // Empties the log alone; errores, the panels, the flags and the other kept values stay, so a
    // test can look at one step without losing the state before it.
    void Olvidar() { llamadas.clear(); }

    // Message boxes: each is written down as "MsgBox(titulo|texto)" and
    // answered by this (OK when it is not set).
    std::function<int(const QString& texto, int estilo, const QString& titulo)> alMsgBox;
    // Input boxes: the answer, none for Cancel (the default).
    std::function<std::optional<QString>(const QString& pregunta, const QString& titulo)> alInputBox;
    // Runs while a window shows modally (the lobby's Actualizar included), as
    // the window's own event loop would; the window closes when it returns.
    std::function<void(const QString& ventana)> alModal;
    // The error reports' boxes, as "titulo|texto".
    QStringList errores;

    // What the windows hold and the session reads back.
    std::array<QString, 9> paneles;
    // An element the session never touched has no entry. Reading it with [] adds one as false,
    // which then looks like a disabled element; find or at tells the two apart.
    std::map<cliente::ElementoPrincipal, bool> habilitados;
    std::map<cliente::ElementoPrincipal, bool> visiblesPrincipal;
    // The last interval set, or 0 while none has been.
    int intervaloTimer1 = 0;
    bool tmrSysTrayActivo = false;
    // The answer to the board's CantidadFichas; a test may change it.
    int fichas = 51;
    // The cards a player would have chosen: the test sets them, the session reads them through
    // Seleccionada and clears them.
    std::array<bool, 5> seleccion{};
    std::map<cliente::ControlOpcion, QString> textosOpciones;
    // A control without an entry counts as unmarked. Marcar keeps the option pairs consistent; a
    // direct write does not.
    std::map<cliente::ControlOpcion, bool> marcasOpciones;

    // Public so that the nested windows, and a test that wants its own marks among the calls, can
    // add lines.
    template <typename... A> void Anotar(const QString& operacion, const A&... argumentos);

    // This and the accessors below return the same member each time, so a window's state lasts
    // between calls. Asking for a window is not logged.
    cliente::VistaPrincipal& mdifrmPrincipal() override { return principal_; }
    cliente::VistaCuadros& Cuadros() override { return cuadros_; }
    cliente::VistaMapa& frmMapa() override { return mapa_; }
    cliente::VistaDados& frmDados() override { return dados_; }
    cliente::VistaJugadores& frmJugadores() override { return jugadores_; }
    cliente::VistaMision& frmMision() override { return mision_; }
    cliente::VistaTarjetas& frmTarjetas() override { return tarjetas_; }
    cliente::VistaTropasDisponibles& frmTropasDisponibles() override { return tropas_; }
    cliente::VistaChat& frmChat() override { return chat_; }
    cliente::VistaMensaje& frmMensaje() override { return mensaje_; }
    cliente::VistaVentana& frmSeleccion() override { return seleccionVentana_; }
    cliente::VistaVentana& frmPropiedades() override { return propiedades_; }
    cliente::VistaComienzo& frmComienzo() override { return comienzo_; }
    cliente::VistaSeleccionColor& frmSeleccionColor() override { return lobby_; }
    cliente::VistaOpciones& frmOpciones() override { return opciones_; }
    cliente::VistaGuardarPartida& frmGuardarPartida() override { return guardar_; }
    cliente::VistaMisionCumplida& frmMisionCumplida() override { return cumplida_; }
    cliente::VistaVentana& frmCambioAdm() override { return cambioAdm_; }
    cliente::VistaVentana& frmJugadorVirtual() override { return jugadorVirtual_; }
    cliente::VistaVentana& frmCreditos() override { return creditos_; }

    // Whether a window shows, by its name; a test can open one as a player would.
    bool& Visible(const QString& ventana) { return *visibles_.at(ventana); }

private:
    // Not a VentanaGrabada: it has no visible flag and no stored name, so its operations spell out
    // "mdifrmPrincipal." themselves.
    struct Principal : cliente::VistaPrincipal {
        explicit Principal(VistaGrabadora& v) : vista(v) {}
        void Panel(int panel, const QString& texto) override;
        void PanelImagen(int panel, int imagen) override;
        void BotonImagen(int boton, int imagen) override;
        void Habilitar(cliente::ElementoPrincipal elemento, bool habilitado) override;
        void MostrarElemento(cliente::ElementoPrincipal elemento, bool visible) override;
        void ActualizarMenu() override;
        void IntervaloTimer1(int intervalo) override;
        void HabilitarTmrSysTray(bool habilitado) override;
        void IconoBandeja(bool turno) override;
        void PedirAtencion() override;
        VistaGrabadora& vista;
    };
    // The underscore keeps the type apart from the accessor Cuadros(). Its lines carry no window
    // name, as in "Beep" or "MsgBox(titulo|texto)".
    struct Cuadros_ : cliente::VistaCuadros {
        explicit Cuadros_(VistaGrabadora& v) : vista(v) {}
        int MsgBox(const QString& texto, int estilo, const QString& titulo) override;
        std::optional<QString> InputBox(const QString& pregunta, const QString& titulo, const QString& defecto) override;
        void CancelarInputBox() override;
        void ErrorSistema(const QString& titulo, const QString& texto) override;
        void PunteroEspera() override;
        void PunteroNormal() override;
        void VentanaQuePregunta(bool abierta) override;
        void Beep() override;
        VistaGrabadora& vista;
    };
    // The inherited constructor takes the view and the window's name, so a window type only adds
    // its own operations. The windows below follow the same pattern.
    struct Mapa : VentanaGrabada<cliente::VistaMapa> {
        using VentanaGrabada::VentanaGrabada;
        void Habilitar(bool habilitado) override;
        int CantidadFichas() const override;
        void FichaVisible(int pais, bool visible) override;
        void Ficha(int pais, std::uint32_t relleno, std::uint32_t borde, std::uint32_t texto,
                   const QString& tropas) override;
        void LimpiarMapa() override;
        void MostrarImgPais(std::uint8_t nuevo, std::uint8_t viejo) override;
        void OcultarImgPais(std::uint8_t pais) override;
        void EfectoDestelloPais(std::uint8_t pais) override;
        void DeseleccionarOrigen() override;
        void DeseleccionarDestino() override;
        void Refresh() override;
    };
    struct Dados : VentanaGrabada<cliente::VistaDados> {
        using VentanaGrabada::VentanaGrabada;
        void Cara(int jugador, int dado, int cara) override;
        void Refresh() override;
    };
    struct Jugadores : VentanaGrabada<cliente::VistaJugadores> {
        using VentanaGrabada::VentanaGrabada;
        void Actualizar() override;
        void ActualizarRonda() override;
        void ActualizarTurno(std::int16_t colorActual) override;
        void ActualizarDetalleJugadorSeleccionado() override;
        void RepetirDetalle(int indice) override;
        void RepetirDetalleSeleccionado() override;
        void Limpiar() override;
    };
    struct Mision : VentanaGrabada<cliente::VistaMision> {
        using VentanaGrabada::VentanaGrabada;
        void Actualizar() override;
    };
    // Holds no selection of its own; it works on the view's seleccion, where the test can reach
    // it.
    struct Tarjetas : VentanaGrabada<cliente::VistaTarjetas> {
        using VentanaGrabada::VentanaGrabada;
        void Actualizar() override;
        void DeseleccionarTarjetas() override;
        bool Seleccionada(int marco) const override;
        void OcultarSeleccion(int marco) override;
        void cmdCanjear(bool habilitado) override;
        void cmdCobrar(bool habilitado) override;
    };
    struct TropasDisponibles : VentanaGrabada<cliente::VistaTropasDisponibles> {
        using VentanaGrabada::VentanaGrabada;
        void lblTDI(int pool, const QString& texto) override;
    };
    // A line of chat is logged with its colour in hexadecimal, as in
    // "frmChat.AgregarLinea(J1,0x0000FF,hola)".
    struct Chat : VentanaGrabada<cliente::VistaChat> {
        using VentanaGrabada::VentanaGrabada;
        void AgregarLinea(const QString& nombre, std::uint32_t color, const QString& texto) override;
    };
    struct Mensaje : VentanaGrabada<cliente::VistaMensaje> {
        using VentanaGrabada::VentanaGrabada;
        void Preparar(const QString& texto, const QString& titulo) override;
        void Centrar() override;
    };
    struct Comienzo : VentanaGrabada<cliente::VistaComienzo> {
        using VentanaGrabada::VentanaGrabada;
        void MostrarEtapa(int etapa) override;
        void LimpiarPartidasGuardadas() override;
        void AgregarPartidaGuardada(const QString& fila) override;
        void optUltima(bool visible, bool elegida) override;
        void optVieja(bool visible, bool elegida) override;
        void lblPartidasGuardadas(bool visible) override;
        void ConexionTerminada() override;
    };
    // Its lines begin with "frmSeleccionColor.", the name it is built with, and not with the name
    // of this type.
    struct Lobby : VentanaGrabada<cliente::VistaSeleccionColor> {
        using VentanaGrabada::VentanaGrabada;
        // Can run alModal, so the session may be called again before this returns.
        void Actualizar(long intTipoJugadoresConectados) override;
        void CambiarEstadoPantalla(int intNuevoEstado) override;
        void StatusBar1(const QString& texto) override;
        void cmdAceptar(bool habilitado) override;
        void DesmarcarColor(int color) override;
        void Descargar() override;
    };
    // Texts and marks are kept in the view's maps without log lines; the operations on tabs and
    // buttons are logged and keep nothing.
    struct Opciones : VentanaGrabada<cliente::VistaOpciones> {
        using VentanaGrabada::VentanaGrabada;
        // Fixed, unlike the number of tokens, which a test can change.
        int CantidadSolapas() const override { return 6; }
        void fraSolapas(int indice, bool habilitado) override;
        void cmdAceptarVisible(bool visible) override;
        void cmdCancelarCaption(const QString& caption) override;
        void cmdGuardarDefault(bool habilitado) override;
        void cmdRecuperarDefault(bool habilitado) override;
        QString Texto(cliente::ControlOpcion control) const override;
        void PonerTexto(cliente::ControlOpcion control, const QString& texto) override;
        bool Marcado(cliente::ControlOpcion control) const override;
        void Marcar(cliente::ControlOpcion control, bool marcado) override;
    };
    struct GuardarPartida : VentanaGrabada<cliente::VistaGuardarPartida> {
        using VentanaGrabada::VentanaGrabada;
        void LimpiarPartidasGuardadas() override;
        void AgregarPartidaGuardada(const QString& fila) override;
        void Descargar() override;
    };
    struct MisionCumplida : VentanaGrabada<cliente::VistaMisionCumplida> {
        using VentanaGrabada::VentanaGrabada;
        void Textos(const QString& lblGanador, const QString& lblMision) override;
    };

    // The windows only store the reference to *this while they are built; none of them logs at
    // that point.
    Principal principal_{*this};
    Cuadros_ cuadros_{*this};
    Mapa mapa_{*this, "frmMapa"};
    Dados dados_{*this, "frmDados"};
    Jugadores jugadores_{*this, "frmJugadores"};
    Mision mision_{*this, "frmMision"};
    Tarjetas tarjetas_{*this, "frmTarjetas"};
    TropasDisponibles tropas_{*this, "frmTropasDisponibles"};
    Chat chat_{*this, "frmChat"};
    Mensaje mensaje_{*this, "frmMensaje"};
    // A window with nothing beyond showing and hiding needs no type of its own and uses the
    // template directly.
    VentanaGrabada<cliente::VistaVentana> seleccionVentana_{*this, "frmSeleccion"};
    VentanaGrabada<cliente::VistaVentana> propiedades_{*this, "frmPropiedades"};
    Comienzo comienzo_{*this, "frmComienzo"};
    Lobby lobby_{*this, "frmSeleccionColor"};
    Opciones opciones_{*this, "frmOpciones"};
    GuardarPartida guardar_{*this, "frmGuardarPartida"};
    MisionCumplida cumplida_{*this, "frmMisionCumplida"};
    VentanaGrabada<cliente::VistaVentana> cambioAdm_{*this, "frmCambioAdm"};
    VentanaGrabada<cliente::VistaVentana> jugadorVirtual_{*this, "frmJugadorVirtual"};
    VentanaGrabada<cliente::VistaVentana> creditos_{*this, "frmCreditos"};
    // Declared after the windows because it stores addresses inside them, and members are built in
    // order of declaration. Visible looks names up with at(), so an unknown one throws
    // std::out_of_range; a flag set that way adds no log line and does not run alModal.
    std::map<QString, bool*> visibles_;
};

// One argument as a call's text shows it; colours in hexadecimal.
QString TextoArgumento(const QString& v);
// Text must arrive as a QString: a bare string literal would choose this overload, since a pointer
// converts to bool before it converts to a class.
QString TextoArgumento(bool v);
// Chosen by type alone, so any std::uint32_t argument is written as a colour, even if it is a
// count.
QString TextoArgumento(std::uint32_t color);
// Takes the other integer types, so that bool and std::uint32_t keep their own forms. These
// overloads must stay above Anotar: for built-in types a template finds only the functions
// declared before it.
template <typename T>
    requires std::is_integral_v<T> && (!std::is_same_v<T, bool>) && (!std::is_same_v<T, std::uint32_t>)
QString TextoArgumento(T v)
{
    // Small types widen to int, so a std::uint8_t of 65 reads "65" and not "A".
    return QString::number(v);
}

// Appends exactly one line per call, with the arguments in the order given and no space after the
// commas; Hubo and Veces depend on that exact form.
template <typename... A> void VistaGrabadora::Anotar(const QString& operacion, const A&... argumentos)
{
    QStringList textos;
    (textos.append(TextoArgumento(argumentos)), ...);
    // Without arguments there are no parentheses: "frmMapa.Refresh". With 1, 0 and 6 the line is
    // "frmDados.Cara(1,0,6)", and a single empty text gives "()" after the operation.
    llamadas.append(sizeof...(A) == 0 ? operacion : operacion + u'(' + textos.join(u',') + u')');
}

template <typename Interfaz>
template <typename... A>
void VentanaGrabada<Interfaz>::Anotar(const char* operacion, const A&... argumentos) const
{
    // Adds the window's name and a dot, so operations that several windows share, such as
    // Actualizar, can be told apart in the log.
    vista_.Anotar(nombre_ + u'.' + QString::fromLatin1(operacion), argumentos...);
}

// Mode 1 is modal: the window shows only while alModal runs, and without alModal it closes at
// once, so the session never waits. In other modes it stays visible until something hides it.
template <typename Interfaz> void VentanaGrabada<Interfaz>::Mostrar(int modo)
{
    Anotar("Mostrar", modo);
    // Set before alModal so that the session and the test see the window open while the callback
    // acts on it.
    visible = true;
    if (modo != 1)
        return;
    // What the callback makes the session do is logged after this window's "Mostrar(1)" and before
    // the caller of Mostrar goes on.
    if (vista_.alModal)
        vista_.alModal(nombre_);
    // Closes the window whether or not the callback already hid it, and adds no Ocultar line.
    visible = false;
}

} // namespace soporte
