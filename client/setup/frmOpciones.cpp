/*
 * Builds the options dialog from a table of number boxes, checks what was typed and hands it to
 * the session. The constructor turns each kCampos row into a box on its page and files it in
 * cajas, where the check, the mission toggle and the session's reads and writes find it by
 * control. Aceptar validates, captures the controls into a copy of the options, sends it and
 * closes; saving defaults captures straight into the session's defaults and leaves the dialog
 * open. blnAceptado tells AlCerrar that the close follows an Aceptar, so no cancel question is
 * due. The pages must exist before anything reads cajas or lblObjetivoComun.
 */
#include "frmOpciones.h"

#include "AyudaVentanas.h"
#include "CajaNumerica.h"
#include "Pinturas.h"
#include "Reglas.h"
#include "mdlCliente.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

using C = cliente::ControlOpcion;
using namespace cliente::EstiloMsg;

namespace {

// A number box of the dialog, on its page (tab 1..6).
struct CampoNumerico {
    C control;
    const char* caja;
    const char* upDown;
    // Ends in a colon, which CrearPagina cuts off to get the box's accessible name.
    const char* rotulo;
    // Goes with maximo to the CajaNumerica, whose Valido() is what ValidaOpciones asks. A minimum
    // of 1, as for the turn's length, rules out zero.
    int minimo;
    int maximo;
    // The digits of maximo: 3 for 999, 2 for 99 and for 50.
    int largo;
    // Counted from 1, while fraSolapas, kSolapas and the tab indexes count from 0; hence the "- 1"
    // wherever it becomes an index.
    int solapa;
};

// In the check's order: the "Canje" page, tab 4, is checked last.
constexpr CampoNumerico kCampos[] = {
    {C::txtDuracion, "txtDuracion", "updDuracion", "Duración del Turno (min):", 1, 999, 3, 1},
    {C::txtTolerancia, "txtTolerancia", "updTolerancia", "Tolerancia (seg):", 0, 999, 3, 1},
    {C::txtPrimeraRonda, "txtPrimeraRonda", "UpDPrimeraRonda", "Cantidad Tropas 1er ronda:", 0, 99, 2, 2},
    {C::txtSegundaRonda, "txtSegundaRonda", "UpDSegundaRonda", "Cantidad Tropas 2da ronda:", 0, 99, 2, 2},
    {C::txtTarjetaPropio, "txtTarjetaPropio", "UpDTarjetaPropio", "Tropas por Tarjeta de País propio:", 0, 99, 2, 3},
    {C::txtAfrica, "txtAfrica", "UpDAfrica", "África:", 0, 99, 2, 3},
    {C::txtANorte, "txtANorte", "UpDANorte", "América del Norte:", 0, 99, 2, 3},
    {C::txtASur, "txtASur", "UpDASur", "América del Sur:", 0, 99, 2, 3},
    {C::txtAsia, "txtAsia", "UpDAsia", "Asia:", 0, 99, 2, 3},
    {C::txtEuropa, "txtEuropa", "UpDEuropa", "Europa:", 0, 99, 2, 3},
    {C::txtOceania, "txtOceania", "UpDOceania", "Oceanía:", 0, 99, 2, 3},
    {C::txtObjetivoComun, "txtObjetivoComun", "UpDObjetivoComun", "Objetivo Común:", 1, 50, 2, 5},
    {C::txtTropasInicio, "txtTropasInicio", "UpDTropasInicio", "Cantidad de Tropas por País en el reparto inicial:", 1,
     99, 2, 6},
    {C::txtBonusCanje1, "txtBonusCanje1", "UpDBonusCanje1", "Bonus del Primer Canje:", 0, 99, 2, 4},
    {C::txtBonusCanje2, "txtBonusCanje2", "UpDBonusCanje2", "Bonus del Segundo Canje:", 0, 99, 2, 4},
    {C::txtBonusCanje3, "txtBonusCanje3", "UpDBonusCanje3", "Bonus del Tercer Canje:", 0, 99, 2, 4},
    {C::txtBonusCanjeIncremento, "txtBonusCanjeIncremento", "UpDBonusCanjeIncremento",
     "Incremento del Bonus de los Canjes Siguientes:", 0, 99, 2, 4},
};

// Titles by page number less one: page 4 takes index 3, "Canje". A seventh page would also need
// the constructor's loop limit and the size of fraSolapas raised.
const char* const kSolapas[] = {"Turno", "Ronda", "Bonus", "Canje", "Misión", "Otras"};

// Holds as long as the enumeration keeps the six continents together, with txtAfrica first and
// txtOceania last. A control inserted between them would be taken for a continent and land in the
// bonus grid.
bool EsContinente(C control)
{
    return control >= C::txtAfrica && control <= C::txtOceania;
}

// The buddy ties the label to its control for screen readers. padre may be null: the layout that
// later takes the label gives it a parent.
QLabel* Rotulo(const char* texto, QWidget* caja, QWidget* padre)
{
    auto* etiqueta = new QLabel(QString::fromUtf8(texto), padre);
    etiqueta->setBuddy(caja);
    return etiqueta;
}

// The label beside a button greys out with it, so a player who may not use
// the button does not take the label for something he can do.
class RotuloDeBoton : public QObject {
public:
    // Being a child of the button, the filter is deleted with it, so nobody has to keep a pointer
    // to it.
    RotuloDeBoton(QLabel* rotulo, QWidget* boton) : QObject(boton), rotulo_(rotulo) { boton->installEventFilter(this); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // Qt sends EnabledChange after the state has changed, so isEnabled() already gives the new
        // value. Disabling a parent of the button also arrives here.
        if (evento->type() == QEvent::EnabledChange)
            rotulo_->setEnabled(static_cast<QWidget*>(objeto)->isEnabled());
        // False lets the event go on to the button, which still has to repaint itself.
        return false;
    }

private:
    QLabel* rotulo_;
};

// One of the two small default buttons, with its glyph and the label beside it.
QPushButton* BotonDefecto(const char* nombre, const QImage& glifo, const char* texto, QGridLayout* rejilla, int fila)
{
    // Created without a parent, like its label; both get the dialog as parent when the grid joins
    // the dialog's layout.
    auto* boton = new QPushButton;
    boton->setObjectName(QString::fromLatin1(nombre));
    boton->setIcon(Icono(glifo));
    boton->setIconSize(QSize(16, 16));
    boton->setFixedSize(26, 24);
    // The button shows just a glyph, so its name for screen readers and its tooltip have to be
    // given as text.
    boton->setAccessibleName(QString::fromUtf8(texto));
    boton->setToolTip(QString::fromUtf8(texto));
    rejilla->addWidget(boton, fila, 0);
    QLabel* rotulo = Rotulo(texto, boton, nullptr);
    new RotuloDeBoton(rotulo, boton);
    rejilla->addWidget(rotulo, fila, 1);
    return boton;
}

} // namespace

// The radio buttons, the check box and the "países" label are created without a parent and wait
// for CrearPagina to place them on pages 2 and 5. lblObjetivoComun stays null until page 5 is
// built.
frmOpciones::frmOpciones(cliente::mdlCliente& sesion, QWidget* principal)
    : Dialogo(sesion, principal, "frmOpciones"), TabStrip1(new QTabWidget(this)),
      optFija(new QRadioButton(QStringLiteral("Ronda Fija"))),
      optRotativa(new QRadioButton(QStringLiteral("Primero Rotativo"))),
      optConquistarMundo(new QRadioButton(QStringLiteral("Jugar a conquistar el Mundo"))),
      optMisiones(new QRadioButton(QStringLiteral("Jugar con Misiones"))),
      chkDestruir(new QCheckBox(QStringLiteral("Incluir misión de Destruir"))),
      lblObjetivoComun(nullptr), lblObjetivoComun2(new QLabel(QStringLiteral("países"))),
      cmdAceptar(Boton(QStringLiteral("&Aceptar"), "cmdAceptar")),
      cmdCancelar(Boton(QStringLiteral("&Cancelar"), "cmdCancelar"))
{
    setWindowTitle(QStringLiteral("Opciones"));
    SoloOcultar();
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    // Fills cajas as well as the tabs. Everything below that reaches a number box,
    // ActualizarMision included, depends on this loop having run.
    for (int solapa = 1; solapa <= 6; ++solapa) {
        QWidget* pagina = CrearPagina(solapa);
        fraSolapas[static_cast<size_t>(solapa - 1)] = pagina;
        TabStrip1->addTab(pagina, QString::fromUtf8(kSolapas[solapa - 1]));
    }

    auto* defectos = new QGridLayout;
    defectos->setHorizontalSpacing(6);
    // The glyphs are drawn for the screen's pixel density, so they stay sharp at the 16 by 16
    // logical size of the icon.
    const qreal dpr = qApp->devicePixelRatio();
    cmdGuardarDefault = BotonDefecto("cmdGuardarDefault", Pinturas::GlifoGuardarDefecto(dpr),
                                     "Guardar como Valores por Defecto", defectos, 0);
    cmdRecuperarDefault = BotonDefecto("cmdRecuperarDefault", Pinturas::GlifoRecuperarDefecto(dpr),
                                       "Recuperar valores por Defecto", defectos, 1);
    auto* abajo = new QHBoxLayout;
    abajo->addLayout(defectos);
    abajo->addStretch(1);
    auto* botones = new QVBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    abajo->addLayout(botones);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(10, 10, 10, 10);
    disposicion->addWidget(TabStrip1);
    disposicion->addLayout(abajo);
    // Keeps the window at its layout's preferred size, so the user can't resize it.
    disposicion->setSizeConstraint(QLayout::SetFixedSize);

    // Enter accepts; Esc is bound to nothing.
    BotonPredeterminado(cmdAceptar);
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] {
        Atrapar("cmdCancelar_Click", [this] {
            // Cleared before closing, so that AlCerrar treats this as a cancel and may ask about
            // the game.
            blnAceptado = false;
            Cerrar();
        });
    });
    connect(cmdGuardarDefault, &QPushButton::clicked, this, [this] { cmdGuardarDefault_Click(); });
    connect(cmdRecuperarDefault, &QPushButton::clicked, this, [this] {
        // Puts the defaults in the controls through the same call that showEvent makes with the
        // game's options. This handler sends nothing; the values go out when Aceptar is pressed.
        Atrapar("cmdRecuperarDefault_Click", [this] { sesion_.MostrarOpciones(sesion_.vecOpcionesDefault); });
    });
    connect(optMisiones, &QRadioButton::toggled, this, [this] { ActualizarMision(); });
    // Starting choices, made after the pages are built because radio buttons exclude each other by
    // common parent: the round types share a group box, the two game types share page 5.
    optRotativa->setChecked(true);
    optMisiones->setChecked(true);
    ActualizarMision();
}

// Builds one page, 1 to 6, by walking the whole table and taking the rows whose solapa matches, in
// table order. A row is placed in one of three ways: the common objective in a line under the game
// type choices, a continent in the two-column bonus grid, and the others one per row in the plain
// grid.
QWidget* frmOpciones::CrearPagina(int solapa)
{
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("fraSolapas%1").arg(solapa - 1));
    auto* columna = new QVBoxLayout(pagina);
    auto* rejilla = new QGridLayout;
    rejilla->setColumnStretch(1, 1);
    auto* continentes = new QGridLayout;
    for (const CampoNumerico& campo : kCampos) {
        if (campo.solapa != solapa)
            continue;
        auto* caja = new CajaNumerica(sesion_, campo.caja, campo.upDown, campo.minimo, campo.maximo, campo.largo, pagina);
        // Chopped after the conversion from UTF-8, so exactly one character goes: "África:"
        // becomes "África".
        caja->txt->setAccessibleName(QString::fromUtf8(campo.rotulo).chopped(1));
        // The one place where cajas is filled. A control without a table row makes Caja() fail and
        // cajas.at() throw.
        cajas[campo.control] = caja;
        QLabel* etiqueta = Rotulo(campo.rotulo, caja->txt, pagina);
        if (campo.control == C::txtObjetivoComun) {
            lblObjetivoComun = etiqueta;
            lblObjetivoComun->setObjectName(QStringLiteral("lblObjetivoComun"));
            lblObjetivoComun2->setObjectName(QStringLiteral("lblObjetivoComun2"));
            auto* fila = new QHBoxLayout;
            fila->addWidget(etiqueta);
            fila->addWidget(caja);
            fila->addWidget(lblObjetivoComun2);
            fila->addStretch(1);
            columna->addWidget(Nombrado(optConquistarMundo, "optConquistarMundo"));
            columna->addWidget(Nombrado(optMisiones, "optMisiones"));
            columna->addWidget(Nombrado(chkDestruir, "chkDestruir"));
            columna->addLayout(fila);
        } else if (EsContinente(campo.control)) {
            // África and the two Americas on the left, Asia, Europa and Oceania on the right.
            const int n = static_cast<int>(campo.control) - static_cast<int>(C::txtAfrica);
            // Three rows, and two grid columns for each side. África has n = 0 and goes to row 0,
            // columns 0 and 1; Asia has n = 3 and goes to row 0, columns 2 and 3; Oceanía has n =
            // 5 and goes to row 2, columns 2 and 3.
            continentes->addWidget(etiqueta, n % 3, (n / 3) * 2);
            continentes->addWidget(caja, n % 3, (n / 3) * 2 + 1);
        } else {
            // rowCount() is one past the last row, so each field opens a new row of its own.
            const int fila = rejilla->rowCount();
            rejilla->addWidget(etiqueta, fila, 0);
            rejilla->addWidget(caja, fila, 1);
        }
    }
    columna->addLayout(rejilla);
    if (solapa == 2) {
        auto* fraTipoRonda = new QGroupBox(QStringLiteral("Tipo de Ronda"), pagina);
        fraTipoRonda->setObjectName(QStringLiteral("fraTipoRonda"));
        auto* tipos = new QVBoxLayout(fraTipoRonda);
        tipos->addWidget(Nombrado(optFija, "optFija"));
        tipos->addWidget(Nombrado(optRotativa, "optRotativa"));
        columna->addWidget(fraTipoRonda);
    }
    if (solapa == 3) {
        auto* fraBonusContinente = new QGroupBox(QStringLiteral("Bonus por Continente"), pagina);
        fraBonusContinente->setObjectName(QStringLiteral("fraBonusContinente"));
        // Installing the filled grid also moves its labels and boxes from the page to the group
        // box, so they are enabled and disabled with it.
        fraBonusContinente->setLayout(continentes);
        // Column 2 holds the right-hand labels; the minimum width keeps them apart from the boxes
        // on the left.
        continentes->setColumnMinimumWidth(2, 150);
        columna->addWidget(fraBonusContinente);
    } else {
        // On the other pages the grid is empty and has no parent, so nothing else would free it.
        delete continentes;
    }
    columna->addStretch(1);
    return pagina;
}

// A number outside 1 to count() is ignored and the current page stays.
void frmOpciones::SeleccionarSolapa(int intSolapa)
{
    if (intSolapa >= 1 && intSolapa <= TabStrip1->count())
        TabStrip1->setCurrentIndex(intSolapa - 1);
}

// Goes on after a bad number, so two bad boxes give two messages and the focus ends on the later
// one in table order. The combined test of turn and tolerance runs once every box has passed,
// because it converts their texts to numbers and toLong() would turn unreadable text into 0.
bool frmOpciones::ValidaOpciones()
{
    bool valido = true;
    Atrapar("ValidaOpciones", [&] {
        for (const CampoNumerico& campo : kCampos) {
            CajaNumerica* caja = cajas.at(campo.control);
            if (caja->Valido())
                continue;
            sesion_.Vista().Cuadros().MsgBox(QStringLiteral("El número ingresado no es válido."), vbInformation,
                                             QStringLiteral("Atención"));
            SeleccionarSolapa(campo.solapa);
            caja->txt->setFocus();
            valido = false;
        }
        // The server counts a turn's seconds and its tolerance in one 16-bit
        // field and refuses a longer turn: the dialog says so as the server would.
        if (valido && !Reglas::DuracionTurnoValida(Texto(C::txtDuracion).toLong(), Texto(C::txtTolerancia).toLong())) {
            // Both boxes can be within their own ranges and still fail together: 999 minutes are
            // already 59940 seconds before the tolerance is added.
            sesion_.Vista().Cuadros().MsgBox(QString::fromUtf8(Reglas::TextoValorFueraDeRango), vbInformation,
                                             QStringLiteral("Atención"));
            SeleccionarSolapa(1);
            Caja(C::txtDuracion)->setFocus();
            valido = false;
        }
    });
    return valido;
}

void frmOpciones::cmdAceptar_Click()
{
    Atrapar("cmdAceptar_Click", [&] {
        if (!ValidaOpciones())
            return;
        // Set before Cerrar(), so that AlCerrar lets the window go without asking to cancel the
        // game.
        blnAceptado = true;
        // The game's options stay as the server sent them until it answers:
        // a value it refuses is never kept.
        cliente::Tabla<cliente::RegistroOpcion> opciones = sesion_.vecOpciones;
        sesion_.CapturarOpciones(opciones);
        sesion_.cEnviarOpciones(opciones);
        // Asked for after the options have been sent, and just in the Conectado state; in other
        // states the dialog simply closes.
        if (sesion_.lngEstadoCliente == cliente::mdlCliente::Conectado)
            sesion_.cPedirConexionesActuales();
        Cerrar();
    });
}

// Unlike Aceptar, it captures directly into the session's own table of defaults, before any answer
// from the server. The running game's options are not touched and the dialog stays open.
void frmOpciones::cmdGuardarDefault_Click()
{
    Atrapar("cmdGuardarDefault_Click", [&] {
        if (!ValidaOpciones())
            return;
        sesion_.CapturarOpciones(sesion_.vecOpcionesDefault);
        sesion_.cEnviarOpcionesDefault();
    });
}

// True lets the window close. The question is left to CancelarPartida, and comes up while the
// client is at Conectado or an earlier state, with a live socket and no Aceptar behind the close.
bool frmOpciones::AlCerrar()
{
    bool cerrar = true;
    Atrapar("Form_QueryUnload", [&] {
        // With the connection gone there is no game to cancel: it closes without a question.
        if (sesion_.blnCerrandoAplicacion || blnAceptado || sesion_.lngEstadoCliente > cliente::mdlCliente::Conectado ||
            !sesion_.SocketActivo())
            return;
        cerrar = CancelarPartida();
    });
    return cerrar;
}

void frmOpciones::showEvent(QShowEvent* evento)
{
    // Shown, not merely activated again: what was not accepted is kept
    // while the player looks at another window and comes back.
    if (!evento->spontaneous()) {
        // A mark left by an earlier Aceptar would make the next cancel close without its question.
        blnAceptado = false;
        sesion_.MostrarOpciones(sesion_.vecOpciones);
        SeleccionarSolapa(1);
    }
    Dialogo::showEvent(evento);
}

// Disables the mission controls without clearing them, so the number and the check mark are still
// there when the mission game is chosen again.
void frmOpciones::ActualizarMision()
{
    const bool misiones = optMisiones->isChecked();
    // The list type is spelled out because its elements are pointers to different widget classes.
    for (QWidget* control : std::initializer_list<QWidget*>{cajas.at(C::txtObjetivoComun), lblObjetivoComun,
                                                             lblObjetivoComun2, chkDestruir})
        control->setEnabled(misiones);
}

// Counts from 0, unlike SeleccionarSolapa, and ignores an index out of range. The page's contents
// are disabled but its tab can still be selected, which gives a read-only view. Enabling the page
// again leaves disabled what ActualizarMision had disabled itself.
void FormularioOpciones::fraSolapas(int indice, bool habilitado)
{
    if (indice >= 0 && indice < CantidadSolapas())
        ventana_->fraSolapas[static_cast<size_t>(indice)]->setEnabled(habilitado);
}

void FormularioOpciones::cmdAceptarVisible(bool visible)
{
    ventana_->cmdAceptar->setVisible(visible);
}

void FormularioOpciones::cmdCancelarCaption(const QString& caption)
{
    ventana_->cmdCancelar->setText(caption);
    // The ampersand marks the shortcut letter and must not be part of the spoken name: "&Cerrar"
    // gives "Cerrar". The copy is needed because remove() changes the string in place.
    ventana_->cmdCancelar->setAccessibleName(QString(caption).remove(u'&'));
}

void FormularioOpciones::cmdGuardarDefault(bool habilitado)
{
    ventana_->cmdGuardarDefault->setEnabled(habilitado);
}

void FormularioOpciones::cmdRecuperarDefault(bool habilitado)
{
    ventana_->cmdRecuperarDefault->setEnabled(habilitado);
}

// Serves the number boxes. ErrorSubindice has to leave by an exception, since the line after it
// dereferences the iterator.
QLineEdit* frmOpciones::Caja(C control) const
{
    const auto it = cajas.find(control);
    if (it == cajas.end())
        cliente::ErrorSubindice();
    return it->second->txt;
}

// Serves the radio buttons and the check box. A number box's control gives null, which Marcado and
// Marcar turn into ErrorSubindice.
QAbstractButton* frmOpciones::Eleccion(C control) const
{
    switch (control) {
    case C::optFija:
        return optFija;
    case C::optRotativa:
        return optRotativa;
    case C::optConquistarMundo:
        return optConquistarMundo;
    case C::optMisiones:
        return optMisiones;
    case C::chkDestruir:
        return chkDestruir;
    default:
        return nullptr;
    }
}

QString frmOpciones::Texto(C control) const
{
    return Caja(control)->text();
}

// Takes the text without a range check of its own; ValidaOpciones does that before anything is
// sent.
void frmOpciones::PonerTexto(C control, const QString& texto)
{
    Caja(control)->setText(texto);
}

bool frmOpciones::Marcado(C control) const
{
    const QAbstractButton* boton = Eleccion(control);
    if (!boton)
        cliente::ErrorSubindice();
    return boton->isChecked();
}

void frmOpciones::Marcar(C control, bool marcado)
{
    QAbstractButton* boton = Eleccion(control);
    if (!boton)
        cliente::ErrorSubindice();
    // An option button is only ever chosen; choosing the other one clears it.
    if (marcado || control == C::chkDestruir)
        boton->setChecked(marcado);
    // Called directly because setChecked() emits no signal when the button already has that state.
    ActualizarMision();
}
