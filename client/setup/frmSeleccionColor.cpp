/*
 * Runs the lobby window through its three screens and sends the player's choice to the session.
 * The session reaches it through FormularioSeleccionColor, whose calls load the window when they
 * need it; Actualizar relabels the slots, picks a screen and shows it. CambiarEstadoPantalla sets
 * intModoSeleccion together with the visible controls, and cmdAceptar_Click later reads that mode
 * to choose between registering and reconnecting. A chosen colour and a name that is not blank
 * open the way to Aceptar, and AlCerrar settles what closing means in the client's current state.
 */
#include "frmSeleccionColor.h"

#include "AyudaVentanas.h"
#include "RanurasColor.h"
#include "ReglasJugadorVirtual.h"
#include "Teclado.h"
#include "Validacion.h"
#include "mdlCliente.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace cliente::EstiloMsg;
using Estado = cliente::mdlCliente;

frmSeleccionColor::frmSeleccionColor(cliente::mdlCliente& sesion, QWidget* principal)
    : Dialogo(sesion, principal, "frmSeleccionColor"), fraSeleccionColor(new RanurasColor(QString(), this)),
      lblNickName(Rotulo(this, "lblNickName", QStringLiteral("Nombre:"))), txtNickName(new QLineEdit(this)),
      cmdAceptar(Boton(QStringLiteral("&Aceptar"), "cmdAceptar")),
      cmdCancelar(Boton(QStringLiteral("&Cancelar"), "cmdCancelar")),
      cmdIniciarPartida(Boton(QStringLiteral("&Iniciar Partida"), "cmdIniciarPartida")),
      cmdCargarJV(Boton(QStringLiteral("&Jugador Virtual..."), "cmdCargarJV")), StatusBar1(new QStatusBar(this)),
      lblEstado(Rotulo(this, "lblEstado"))
{
    setWindowTitle(QStringLiteral("Seleccione un Color y un Nombre"));
    txtNickName->setObjectName(QStringLiteral("txtNickName"));
    txtNickName->setToolTip(QStringLiteral("Ingrese su nombre de jugador"));
    txtNickName->setAccessibleName(QStringLiteral("Nombre"));
    lblNickName->setBuddy(txtNickName);
    // The same length limit is checked again in cmdAceptar_Click.
    Teclado::FiltrarTexto(txtNickName, sesion, Reglas::LargoMaximoNombre);
    fraSeleccionColor->AgregarFila(lblNickName, txtNickName);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    lblEstado->setAccessibleName(QStringLiteral("Estado"));
    // The status text keeps off the window's left edge.
    lblEstado->setIndent(6);
    StatusBar1->addWidget(lblEstado, 1);

    auto* botones = new QHBoxLayout;
    botones->addWidget(cmdIniciarPartida);
    botones->addWidget(cmdCargarJV);
    botones->addStretch(1);
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    auto* cuerpo = new QVBoxLayout;
    cuerpo->setContentsMargins(10, 10, 10, 4);
    // Its own spacing: the window's layout has none, and the buttons would touch.
    cuerpo->setSpacing(6);
    cuerpo->addWidget(fraSeleccionColor);
    cuerpo->addLayout(botones);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(0, 0, 0, 0);
    disposicion->setSpacing(0);
    disposicion->addLayout(cuerpo);
    disposicion->addWidget(StatusBar1);
    disposicion->setSizeConstraint(QLayout::SetFixedSize);

    // Nothing is chosen or typed yet. optColor_Click and txtNickName_Change enable it, so colour
    // and name may come in either order.
    cmdAceptar->setEnabled(false);
    BotonPredeterminado(cmdAceptar);
    // Esc starts the game from the administrator's waiting room.
    BotonCancelar(cmdIniciarPartida);
    fraSeleccionColor->alElegir = [this](int color) { optColor_Click(color); };
    // textChanged also fires for text set by the program, so the name that optColor_Click copies
    // from a slot passes through the same check as a typed one.
    connect(txtNickName, &QLineEdit::textChanged, this, [this] { txtNickName_Change(); });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { Cerrar(); });
    connect(cmdIniciarPartida, &QPushButton::clicked, this, [this] { cmdIniciarPartida_Click(); });
    connect(cmdCargarJV, &QPushButton::clicked, this, [this] {
        Atrapar("cmdCargarJV_Click", [this] { sesion_.MostrarFormulario(sesion_.Vista().frmJugadorVirtual(), 1); });
    });
}

// A colour already held leads to the waiting room whatever the argument says. Without one, 1 leads
// to screen 0, a new player, and any other value to screen 2, reconnecting.
void frmSeleccionColor::Actualizar(long intTipoJugadoresConectados)
{
    Atrapar("Actualizar", [&] {
        fraSeleccionColor->Rotular(
            [&](int c) { return RanuraLobby(intTipoJugadoresConectados, sesion_.vecJugadores(c)); });
        // A visible lobby is just relabelled: showing it again from a message handled meanwhile
        // would nest a second modal run, and its screen is left as it is.
        if (sesion_.lngEstadoCliente >= Estado::EsperandoTurno || isVisible())
            return;
        // Has to come before Mostrar(1), which returns when the window has closed.
        CambiarEstadoPantalla(sesion_.intMiColor != 0 ? 1 : intTipoJugadoresConectados == 1 ? 0 : 2);
        Mostrar(1);
    });
}

void frmSeleccionColor::CambiarEstadoPantalla(int intNuevoEstado)
{
    // Leaves 2 as the one value that reaches the default branch below.
    if (intNuevoEstado < 0 || intNuevoEstado > 2)
        return;
    const bool esperando = intNuevoEstado == 1;
    const bool administrador = sesion_.blnAdministrador;
    switch (intNuevoEstado) {
    case 0:
        setWindowTitle(QStringLiteral("Seleccione un Color y un Nombre"));
        EscribirEstado(QString());
        break;
    case 1:
        setWindowTitle(QStringLiteral("Jugadores Conectados"));
        EscribirEstado(administrador ? QStringLiteral("Esperando Nuevos Jugadores...")
                                     : QStringLiteral("Esperando Inicio de la Partida..."));
        break;
    default:
        setWindowTitle(QStringLiteral("Seleccione un Jugador para reconectarse"));
        EscribirEstado(QStringLiteral("Reconexión..."));
        break;
    }
    txtNickName->setVisible(intNuevoEstado == 0);
    lblNickName->setVisible(intNuevoEstado == 0);
    // In the waiting room the colour is settled, so the slots serve as a list of players.
    fraSeleccionColor->setEnabled(!esperando);
    cmdAceptar->setVisible(!esperando);
    cmdCancelar->setVisible(!esperando);
    // Screens 0 and 2 show Aceptar and Cancelar, and the administrator's waiting room shows these
    // two instead. Other players wait with none of the four buttons.
    cmdIniciarPartida->setVisible(esperando && administrador);
    cmdCargarJV->setVisible(esperando && administrador);
    intModoSeleccion = intNuevoEstado == 2 ? 2 : 1;
}

void frmSeleccionColor::EscribirEstado(const QString& texto)
{
    lblEstado->setText(texto);
}

// In reconnect mode the name box is hidden, so the name has to come from the slot; otherwise the
// typed name stays. This handler enables Aceptar but does not disable it.
void frmSeleccionColor::optColor_Click(int color)
{
    Atrapar("optColor_Click", [&] {
        // Coming back, the name is the one the slot shows, without the administrator's mark.
        if (intModoSeleccion == 2)
            txtNickName->setText(ReglasJugadorVirtual::ApodoDeCaption(fraSeleccionColor->Rotulo(color)));
        if (!txtNickName->text().trimmed().isEmpty())
            cmdAceptar->setEnabled(true);
    });
}

// Spaces alone count as no name. Elegido() gives 0 while no colour is chosen.
void frmSeleccionColor::txtNickName_Change()
{
    cmdAceptar->setEnabled(fraSeleccionColor->Elegido() != 0 && !txtNickName->text().trimmed().isEmpty());
}

// Checks the text first, then the colour, then that the name is not blank, and sends one request
// according to the mode.
void frmSeleccionColor::cmdAceptar_Click()
{
    Atrapar("cmdAceptar_Click", [&] {
        cliente::VistaCuadros& cuadros = sesion_.Vista().Cuadros();
        const QString apodo = txtNickName->text();
        if (!mdlInterfase::ValidaTexto(apodo, Reglas::LargoMaximoNombre)) {
            cuadros.MsgBox(Teclado::TextoNoValido(Reglas::LargoMaximoNombre), vbInformation, QStringLiteral("Atención"));
            return;
        }
        EscribirEstado(QStringLiteral("Validando selección..."));
        // Disabled while the request is out, so a second click can't send it twice; the session
        // can give it back through FormularioSeleccionColor::cmdAceptar. After the two early
        // returns below, choosing a colour or editing the name enables it again.
        cmdAceptar->setEnabled(false);
        const int color = fraSeleccionColor->Elegido();
        if (color == 0) {
            cuadros.MsgBox(QStringLiteral("Debe seleccionar un color"), vbOKOnly, QString());
            return;
        }
        if (apodo.trimmed().isEmpty()) {
            cuadros.MsgBox(QStringLiteral("Debe ingresar un NickName"), vbOKOnly, QString());
            // The box is hidden on the reconnect screen and can't take the focus there.
            if (txtNickName->isVisible() && txtNickName->isEnabled())
                txtNickName->setFocus();
            return;
        }
        // A new player is registered with colour and trimmed name. Reconnecting sends the colour
        // alone, which identifies the player.
        if (intModoSeleccion == 1)
            sesion_.cAltaJugador(static_cast<std::int16_t>(color), apodo.trimmed());
        else
            sesion_.cReconectarJugador(static_cast<std::int16_t>(color));
    });
}

void frmSeleccionColor::cmdIniciarPartida_Click()
{
    Atrapar("cmdIniciarPartida_Click", [&] {
        // Set before Cerrar(), because AlCerrar would otherwise ask the administrator whether to
        // start the game just started.
        blnIniciando = true;
        sesion_.cIniciarPartida();
        Cerrar();
    });
}

// True lets the window close. Up to Conectado the decision is CancelarPartida's; a validated
// administrator is first offered to start the game, and in the remaining states the window closes
// without a question.
bool frmSeleccionColor::AlCerrar()
{
    bool cerrar = true;
    Atrapar("Form_Unload", [&] {
        // With the connection gone there is nobody to tell: it closes without a question.
        if (blnIniciando || sesion_.blnCerrandoAplicacion || !sesion_.SocketActivo())
            return;
        const long estado = sesion_.lngEstadoCliente;
        if (estado <= Estado::Conectado) {
            cerrar = CancelarPartida();
            return;
        }
        if (estado == Estado::Validado && sesion_.blnAdministrador) {
            if (sesion_.Vista().Cuadros().MsgBox(QStringLiteral("¿Desea iniciar la partida?"), vbYesNo | vbQuestion,
                                                 QStringLiteral("Atención")) == vbYes) {
                // The window is already closing, so sending the request is enough: cerrar is still
                // true.
                sesion_.cIniciarPartida();
                return;
            }
            cerrar = CancelarPartida();
        }
    });
    return cerrar;
}

// Cargar() provides the window, so a call made before the lobby was ever shown still has one to
// work on. The methods below rely on it in the same way.
void FormularioSeleccionColor::Actualizar(long intTipoJugadoresConectados)
{
    Cargar().Actualizar(intTipoJugadoresConectados);
}

void FormularioSeleccionColor::CambiarEstadoPantalla(int intNuevoEstado)
{
    Cargar().CambiarEstadoPantalla(intNuevoEstado);
}

void FormularioSeleccionColor::StatusBar1(const QString& texto)
{
    Cargar().EscribirEstado(texto);
}

// Sets the button directly, without looking at colour or name; the next edit of the name applies
// the usual condition again.
void FormularioSeleccionColor::cmdAceptar(bool habilitado)
{
    Cargar().cmdAceptar->setEnabled(habilitado);
}

void FormularioSeleccionColor::DesmarcarColor(int color)
{
    Cargar().fraSeleccionColor->Desmarcar(color);
}

// Goes through Ocultar() without Cargar(), so asking to unload does not load the window first.
void FormularioSeleccionColor::Descargar()
{
    Ocultar();
}
