/*
 * Collects a colour, a name and a profile for a computer player and hands them to the session as
 * one argument. The constructor builds both pages first, then Form_Load sets the starting state
 * and Actualizar fits captions, title and name box to the session's mode. Aceptar is enabled from
 * two sides, the choice of a colour and the typing of a name, because either may come last. On
 * accepting, the choices are checked against the session's present state, and the dialog closes
 * only once the start has gone through.
 */
#include "frmJugadorVirtual.h"

#include "AyudaVentanas.h"
#include "RanurasColor.h"
#include "ReglasJugadorVirtual.h"
#include "Teclado.h"
#include "Validacion.h"
#include "mdlCliente.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace ReglasJugadorVirtual;
using namespace cliente::EstiloMsg;

namespace {

QSlider* Deslizador(QWidget* padre, const char* nombre, const QString& accesible)
{
    auto* deslizador = new QSlider(Qt::Vertical, padre);
    deslizador->setObjectName(QString::fromLatin1(nombre));
    deslizador->setAccessibleName(accesible);
    deslizador->setRange(0, PosicionMaxima);
    deslizador->setPageStep(1);
    deslizador->setTickInterval(1);
    deslizador->setTickPosition(QSlider::TicksBothSides);
    // Position 0 at the top, and the arrow keys move the way they point.
    deslizador->setInvertedAppearance(true);
    deslizador->setInvertedControls(true);
    // Starts midway, so an untouched slider leans to neither end.
    deslizador->setValue(PosicionMaxima / 2);
    deslizador->setMinimumHeight(100);
    return deslizador;
}

} // namespace

// The page methods create the controls and set their pointers, which have no value before that;
// anything that touches a control has to come after both calls. The pages are made without a
// parent, and addTab gives them one.
frmJugadorVirtual::frmJugadorVirtual(cliente::mdlCliente& sesion, QWidget* principal)
    : Dialogo(sesion, principal, "frmJugadorVirtual"), TabStrip1(new QTabWidget(this)),
      cmdAceptar(Boton(QStringLiteral("&Aceptar"), "cmdAceptar")),
      cmdCancelar(Boton(QStringLiteral("&Cancelar"), "cmdCancelar"))
{
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->setAccessibleName(QStringLiteral("Solapas"));
    fraSolapas[0] = PaginaGeneral();
    fraSolapas[1] = PaginaPerfil();
    TabStrip1->addTab(fraSolapas[0], QStringLiteral("General"));
    TabStrip1->setTabToolTip(0, QStringLiteral("Selección de Nombre y Color"));
    TabStrip1->addTab(fraSolapas[1], QStringLiteral("Perfil"));
    TabStrip1->setTabToolTip(1, QStringLiteral("Perfil del Jugador Virtual"));
    connect(TabStrip1, &QTabWidget::tabBarClicked, this,
            [this](int indice) { Atrapar("TabStrip1_Click", [&] { SeleccionarSolapa(indice + 1); }); });

    Disponer(TabStrip1, {cmdAceptar, cmdCancelar});
    // Enter accepts; Esc is bound to nothing.
    BotonPredeterminado(cmdAceptar);
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { Cerrar(); });
    // Comes before adjustSize because the mode decides whether the name row is visible, and so how
    // much room the page asks for.
    Form_Load();
    SeleccionarSolapa(1);
    adjustSize();
    CentrarEnPantalla();
}

QFrame* frmJugadorVirtual::PaginaGeneral()
{
    auto* pagina = new QFrame;
    pagina->setObjectName(QStringLiteral("fraSolapas0"));
    // Lets the colour frame lay out the name row too, so the label and box are created here but
    // placed by AgregarFila.
    fraSeleccionColor = new RanurasColor(QString(), pagina);
    lblNickName = Rotulo(pagina, "lblNickName", QStringLiteral("Nombre:"));
    txtNickName = new QLineEdit(pagina);
    txtNickName->setObjectName(QStringLiteral("txtNickName"));
    txtNickName->setAccessibleName(QStringLiteral("Nombre"));
    txtNickName->setToolTip(QStringLiteral("Ingrese su nombre de jugador"));
    lblNickName->setBuddy(txtNickName);
    Teclado::FiltrarTexto(txtNickName, sesion_, Reglas::LargoMaximoNombre);
    fraSeleccionColor->AgregarFila(lblNickName, txtNickName);
    fraSeleccionColor->alElegir = [this](int color) { optColor_Click(color); };
    connect(txtNickName, &QLineEdit::textChanged, this, [this] { txtNickName_Change(); });
    auto* disposicion = new QVBoxLayout(pagina);
    disposicion->setContentsMargins(10, 10, 10, 10);
    disposicion->addWidget(fraSeleccionColor);
    disposicion->addStretch(1);
    return pagina;
}

QFrame* frmJugadorVirtual::PaginaPerfil()
{
    auto* pagina = new QFrame;
    pagina->setObjectName(QStringLiteral("fraSolapas1"));
    chkAleatorio = new QCheckBox(QStringLiteral("Perfil Aleatorio"), pagina);
    chkAleatorio->setObjectName(QStringLiteral("chkAleatorio"));
    chkAleatorio->setAccessibleName(QStringLiteral("Perfil Aleatorio"));
    connect(chkAleatorio, &QCheckBox::clicked, this, [this] { chkAleatorio_Click(); });
    SldAgresividad = Deslizador(pagina, "SldAgresividad", QStringLiteral("Nivel de Agresividad"));
    lblAgresividad = Rotulo(pagina, "lblAgresividad", QStringLiteral("Nivel de Agresividad:"));
    lblMuyAgresivo = Rotulo(pagina, "lblMuyAgresivo", QStringLiteral("Muy Agresivo"));
    lblPocoAgresivo = Rotulo(pagina, "lblPocoAgresivo", QStringLiteral("Poco Agresivo"));
    SldActitud = Deslizador(pagina, "SldActitud", QStringLiteral("Actitud"));
    lblActitud = Rotulo(pagina, "lblActitud", QStringLiteral("Actitud:"));
    lblArriesgado = Rotulo(pagina, "lblArriesgado", QStringLiteral("Arriesgado"));
    lblConservador = Rotulo(pagina, "lblConservador", QStringLiteral("Conservador"));

    auto* rejilla = new QGridLayout(pagina);
    rejilla->setContentsMargins(14, 14, 14, 14);
    rejilla->setHorizontalSpacing(8);
    rejilla->setVerticalSpacing(6);
    rejilla->addWidget(chkAleatorio, 0, 0, 1, 5, Qt::AlignLeft);
    rejilla->setRowMinimumHeight(1, 8);
    // Each slider with its name above and its two ends beside its top and its bottom.
    const struct {
        // "arriba" is the end at position 0: "Muy Agresivo" and "Arriesgado" are the low values
        // and "Poco Agresivo" and "Conservador" the high ones. Swapping the labels would reverse
        // what the user believes he is choosing.
        QLabel* nombre;
        QSlider* deslizador;
        QLabel* arriba;
        QLabel* abajo;
        int columna;
    } columnas[] = {{lblAgresividad, SldAgresividad, lblMuyAgresivo, lblPocoAgresivo, 0},
                    {lblActitud, SldActitud, lblArriesgado, lblConservador, 3}};
    for (const auto& c : columnas) {
        // Each group takes two columns, 0 and 1 or 3 and 4, with column 2 as the gap. The slider
        // spans rows 3 and 4, so its end labels can sit at the top of one and the bottom of the
        // other.
        rejilla->addWidget(c.nombre, 2, c.columna, 1, 2);
        rejilla->addWidget(c.deslizador, 3, c.columna, 2, 1, Qt::AlignHCenter);
        rejilla->addWidget(c.arriba, 3, c.columna + 1, Qt::AlignTop | Qt::AlignLeft);
        rejilla->addWidget(c.abajo, 4, c.columna + 1, Qt::AlignBottom | Qt::AlignLeft);
    }
    rejilla->setColumnMinimumWidth(2, 24);
    rejilla->setColumnStretch(5, 1);
    return pagina;
}

void frmJugadorVirtual::Form_Load()
{
    Atrapar("Form_Load", [&] {
        cmdAceptar->setEnabled(false);
        // setChecked does not raise clicked, so chkAleatorio_Click does not run and the profile
        // controls have to be disabled separately.
        chkAleatorio->setChecked(true);
        HabilitarPerfil(false);
        Actualizar();
    });
}

void frmJugadorVirtual::CambiarEstadoPantalla(int intNuevoEstado)
{
    // Any other mode leaves the title and the name box as they were.
    if (intNuevoEstado != 0 && intNuevoEstado != 1)
        return;
    setWindowTitle(Titulo(intNuevoEstado));
    txtNickName->setVisible(intNuevoEstado == 0);
    lblNickName->setVisible(intNuevoEstado == 0);
}

void frmJugadorVirtual::HabilitarPerfil(bool blnValor)
{
    // The list type is spelled out because sliders and labels have different pointer types and
    // none could be deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{SldAgresividad, SldActitud, lblAgresividad, lblActitud,
                                                            lblMuyAgresivo, lblPocoAgresivo, lblConservador,
                                                            lblArriesgado})
        control->setEnabled(blnValor);
}

void frmJugadorVirtual::SeleccionarSolapa(int intSolapa)
{
    if (intSolapa >= 1 && intSolapa <= TabStrip1->count())
        TabStrip1->setCurrentIndex(intSolapa - 1);
}

void frmJugadorVirtual::Actualizar()
{
    Atrapar("Actualizar", [&] {
        // The mode is worked out once, so the captions and the visible fields always agree.
        // RanuraLobby gets 1 for mode 0 and 2 for the other.
        const int modo = ModoDeEstado(sesion_.lngEstadoCliente);
        // The lobby's rule: a new player takes a colour nobody connected holds.
        fraSeleccionColor->Rotular([&](int c) { return RanuraLobby(modo == 0 ? 1 : 2, sesion_.vecJugadores(c)); });
        CambiarEstadoPantalla(modo);
    });
}

void frmJugadorVirtual::optColor_Click(int color)
{
    Atrapar("optColor_Click", [&] {
        // Outside the Validado state the name is not typed but taken from the caption of the
        // chosen colour. The box still receives it, hidden or not, because cmdAceptar_Click reads
        // the name from there.
        if (sesion_.lngEstadoCliente != cliente::mdlCliente::Validado)
            txtNickName->setText(ApodoDeCaption(fraSeleccionColor->Rotulo(color)));
        // Needed when the name came first: with "Tigre" typed and no colour, txtNickName_Change
        // leaves the button disabled, and picking a colour afterwards changes no text to run it
        // again.
        if (!txtNickName->text().trimmed().isEmpty())
            cmdAceptar->setEnabled(true);
    });
}

void frmJugadorVirtual::txtNickName_Change()
{
    Atrapar("txtNickName_Change", [&] {
        // Elegido gives 0 while no colour is chosen. Emptying the box disables the button again.
        cmdAceptar->setEnabled(fraSeleccionColor->Elegido() != 0 && !txtNickName->text().trimmed().isEmpty());
    });
}

void frmJugadorVirtual::chkAleatorio_Click()
{
    // Only enables or disables: the sliders keep their positions while the random profile is
    // ticked and have them again when it is unticked.
    Atrapar("chkAleatorio_Click", [&] { HabilitarPerfil(!chkAleatorio->isChecked()); });
}

void frmJugadorVirtual::cmdAceptar_Click()
{
    // Set as the last step inside the lambda, since a return there leaves only the lambda and not
    // this method. It stays false on every early exit, and the dialog then stays open with the
    // user's choices.
    bool iniciado = false;
    Atrapar("cmdAceptar_Click", [&] {
        const Perfil perfil = chkAleatorio->isChecked()
                                  ? PerfilAleatorio()
                                  : PerfilDeDeslizadores(SldAgresividad->value(), SldActitud->value());
        // The check reads the session again at this moment instead of relying on captions that may
        // have been drawn earlier.
        const int color = fraSeleccionColor->Elegido();
        // A colour the server would refuse is never handed to a program that would end at once, unseen.
        QString motivo = RechazoDelServidor(ModoDeEstado(sesion_.lngEstadoCliente), color, sesion_.intMiColor,
                                            sesion_.vecJugadores(color));
        std::optional<QString> argumento;
        if (motivo.isEmpty())
            argumento = Argumento({sesion_.intPuerto, sesion_.strServidor, txtNickName->text(), color, perfil}, motivo);
        // Both kinds of refusal end here: a reason from RechazoDelServidor skips building the
        // argument, and Argumento writes its own reason into motivo when it gives none back.
        if (!argumento) {
            sesion_.Vista().Cuadros().MsgBox(motivo, vbExclamation, QStringLiteral("Atención"));
            return;
        }
        sesion_.IniciarJugadorVirtual(*argumento);
        iniciado = true;
    });
    // A start that failed was reported; the dialog stays as it was.
    if (iniciado)
        Cerrar();
}
