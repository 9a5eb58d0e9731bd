/*
 * Guides the user through a connection in four stages: welcome (0), organise (1), join (2) and
 * saved games (3). They are pages of one stacked layout, each with its own buttons in arrays
 * indexed by stage, and the shared click handlers ask for the current stage. A new game or a join
 * connects and closes the window. A saved game connects first and leaves the window open, so that
 * the list can be filled and stage 3 shown through FormularioComienzo. The session's game type,
 * socket and client state tell whether that connection is open, which rules the buttons and the
 * question on closing.
 */
#include "frmComienzo.h"

#include "AyudaVentanas.h"
#include "CajaNumerica.h"
#include "Catalogo.h"
#include "Pinturas.h"
#include "Teclado.h"
#include "mdlCliente.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <algorithm>

using namespace cliente::EstiloMsg;

namespace {

// Indexed by stage, so the order must follow that of the pages added in the constructor.
const char* const kTitulos[] = {"Asistente de Conexión", "Asistente de Conexión [Organizar Partida]",
                                "Asistente de Conexión [Unirse a Partida]", "Asistente de Conexión [Partida Guardada]"};

// The window's size at load, 4755 x 3540 twips with its frame: its inside in pixels.
constexpr QSize kTamano{317, 210};
// The port boxes for organising and for joining share these limits and the starting value.
constexpr int kPuertoMinimo = 1000;
constexpr int kPuertoMaximo = 9000;
const QString kPuertoInicial = QStringLiteral("5479");

// Wide enough that the window manager need not cut a stage's caption short:
// the caption in a bold face, and room for the icon and the frame's buttons.
int AnchoParaTitulos(QFont fuente)
{
    fuente.setBold(true);
    const QFontMetrics medida(fuente);
    int ancho = 0;
    for (const char* titulo : kTitulos)
        ancho = std::max(ancho, medida.horizontalAdvance(QString::fromUtf8(titulo)));
    return ancho + 90;
}

// The words in muestra become the accessible name, because a picture has no text for a screen
// reader.
QLabel* Imagen(const QImage& imagen, const QString& muestra, QWidget* padre)
{
    auto* etiqueta = new QLabel(padre);
    etiqueta->setPixmap(QPixmap::fromImage(imagen));
    etiqueta->setAccessibleName(muestra);
    etiqueta->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    return etiqueta;
}

QLabel* Texto(const char* texto, QWidget* padre)
{
    auto* etiqueta = new QLabel(QString::fromUtf8(texto), padre);
    etiqueta->setWordWrap(true);
    return etiqueta;
}

QLabel* Logo(const char* texto, const QColor& color, QWidget* padre)
{
    auto* etiqueta = new QLabel(QString::fromLatin1(texto), padre);
    // Starts from the label's own font, so the logo follows the style in use: 9 points become 18.
    QFont fuente = etiqueta->font();
    fuente.setBold(true);
    fuente.setPointSizeF(fuente.pointSizeF() * 2.0);
    etiqueta->setFont(fuente);
    ColorDeTexto(etiqueta, color);
    return etiqueta;
}

} // namespace

frmComienzo::frmComienzo(cliente::mdlCliente& sesion, QWidget* principal)
    : Dialogo(sesion, principal, "frmComienzo")
{
    MuestraLaEspera();
    const qreal dpr = qApp->devicePixelRatio();
    etapas_ = new QStackedLayout(this);
    etapas_->addWidget(CrearEtapa(0, CrearBienvenida(), Pinturas::EtapaBienvenida(dpr)));
    // CrearOrganizar runs before the body of CrearEtapa, as its argument. That order is needed: it
    // creates cmdAvanzado, which CrearEtapa then places under the picture of stage 1.
    etapas_->addWidget(CrearEtapa(1, CrearOrganizar(), Pinturas::EtapaOrganizar(dpr)));
    etapas_->addWidget(CrearEtapa(2, CrearUnirse(), Pinturas::EtapaUnirse(dpr)));
    // The null image makes CrearEtapa leave out the picture column, so the list gets the full
    // width.
    etapas_->addWidget(CrearEtapa(3, CrearGuardada(), QImage()));
    // The stacked layout's hint covers its largest page, so it is read once the four pages are in.
    const QSize indicado = etapas_->sizeHint();
    // The widest need wins: if the pages ask for 350 pixels and the titles for 400, the width is
    // 400 and not 317.
    setFixedSize(std::max({kTamano.width(), indicado.width(), AnchoParaTitulos(font())}),
                 std::max(kTamano.height(), indicado.height()));
    CentrarEnPantalla();
    // Needs the buttons of the stages to exist, since it hands them the default and cancel roles.
    MostrarEtapa(0);
}

// Builds the frame around a page: the picture if there is one, the content, a line and the row of
// four buttons. The frame and its buttons are stored under the stage's index, where MostrarEtapa
// and BotonesDeConexion find them.
QFrame* frmComienzo::CrearEtapa(int etapa, QWidget* contenido, const QImage& imagen)
{
    auto* marco = new QFrame(this);
    marco->setObjectName(QStringLiteral("fraEtapas%1").arg(etapa));
    marco->setFrameShape(QFrame::NoFrame);
    auto* arriba = new QHBoxLayout;
    arriba->setSpacing(10);
    // The descriptions below cover stages 0 to 2. Stage 3 passes a null image and so never indexes
    // them; a picture for it would need a fourth entry.
    if (!imagen.isNull()) {
        auto* izquierda = new QVBoxLayout;
        static const char* const muestran[] = {"El mundo y sus fichas", "Un mapa con la bandera del organizador",
                                               "El mundo unido a los jugadores en red"};
        QLabel* dibujo = Imagen(imagen, QString::fromUtf8(muestran[etapa]), marco);
        dibujo->setObjectName(QStringLiteral("imgEtapa%1").arg(etapa));
        izquierda->addWidget(dibujo);
        izquierda->addStretch(1);
        // Stage 1 keeps its Avanzado button under its picture.
        if (etapa == 1)
            izquierda->addWidget(cmdAvanzado);
        arriba->addLayout(izquierda);
    }
    // The page was made without a parent; from here on the frame owns it.
    contenido->setParent(marco);
    arriba->addWidget(contenido, 1);
    auto* linea = new QFrame(marco);
    linea->setFrameShape(QFrame::HLine);
    linea->setFrameShadow(QFrame::Sunken);
    auto* botones = new QHBoxLayout;
    botones->setSpacing(4);
    const auto i = static_cast<size_t>(etapa);
    cmdAtras[i] = Nombrado(new QPushButton(QStringLiteral("< &Atrás"), marco), "cmdAtras", QStringLiteral("Atrás"));
    cmdSiguiente[i] =
        Nombrado(new QPushButton(QStringLiteral("&Siguiente >"), marco), "cmdSiguiente", QStringLiteral("Siguiente"));
    cmdFinalizar[i] = Nombrado(new QPushButton(QStringLiteral("C&onectar"), marco), "cmdFinalizar");
    cmdCancelar[i] = Nombrado(new QPushButton(QStringLiteral("&Cancelar"), marco), "cmdCancelar");
    for (QPushButton* b : {cmdAtras[i], cmdSiguiente[i], cmdFinalizar[i], cmdCancelar[i]}) {
        b->setMinimumWidth(0);
        botones->addWidget(b);
    }
    // The states at load: stage 0 can only go on, stages 1 and 2 can go back or connect, stage 3
    // can only connect. Siguiente starts disabled on stage 1 because a new game is preselected
    // there; BotonesDeConexion changes that with the choice.
    cmdAtras[i]->setEnabled(etapa == 1 || etapa == 2);
    cmdSiguiente[i]->setEnabled(etapa == 0);
    cmdFinalizar[i]->setEnabled(etapa != 0);
    // The handlers are the same for the four stages and look at Etapa() to know which page was
    // clicked.
    connect(cmdAtras[i], &QPushButton::clicked, this, [this] { cmdAtras_Click(); });
    connect(cmdSiguiente[i], &QPushButton::clicked, this, [this] { cmdSiguiente_Click(); });
    connect(cmdFinalizar[i], &QPushButton::clicked, this, [this] { cmdFinalizar_Click(); });
    connect(cmdCancelar[i], &QPushButton::clicked, this, [this] { Cerrar(); });
    auto* columna = new QVBoxLayout(marco);
    columna->setContentsMargins(8, 8, 8, 6);
    columna->setSpacing(6);
    columna->addLayout(arriba, 1);
    columna->addWidget(linea);
    columna->addLayout(botones);
    fraEtapas[i] = marco;
    return marco;
}

QWidget* frmComienzo::CrearBienvenida()
{
    auto* w = new QWidget;
    auto* logo = new QHBoxLayout;
    logo->setSpacing(0);
    logo->addWidget(Logo("Zentar", QColor(0xFF, 0x80, 0x00), w));
    logo->addWidget(Logo("Net", QColor(0x80, 0x00, 0x00), w));
    logo->addStretch(1);
    optOrganizar = Nombrado(new QRadioButton(QStringLiteral("Organizar una Partida"), w), "optOrganizar");
    optUnirse = Nombrado(new QRadioButton(QStringLiteral("Unirse a Partida en red"), w), "optUnirse");
    // The two options share a parent, so Qt keeps them exclusive and one is always chosen. That is
    // why cmdSiguiente_Click need look at this one alone.
    optOrganizar->setChecked(true);
    auto* columna = new QVBoxLayout(w);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->addLayout(logo);
    columna->addWidget(
        Texto("Bienvenido al Asistente de Conexión de ZentarNet que lo guiará en el inicio de una Partida.", w));
    columna->addStretch(1);
    columna->addWidget(optOrganizar);
    columna->addWidget(optUnirse);
    return w;
}

QWidget* frmComienzo::CrearOrganizar()
{
    const qreal dpr = qApp->devicePixelRatio();
    auto* w = new QWidget;
    optNueva = Nombrado(new QRadioButton(QStringLiteral("Iniciar Nueva Partida"), w), "optNueva");
    optGuardada = Nombrado(new QRadioButton(QStringLiteral("Cargar Partida Guardada"), w), "optGuardada");
    // One choice: the panel's own options, inside this page too, must not
    // count as its third and let a click on the chosen one clear it.
    auto* partida = new QButtonGroup(w);
    partida->addButton(optNueva);
    partida->addButton(optGuardada);
    optNueva->setChecked(true);
    // Parented to the window for now, since the frame of stage 1 does not exist yet; the layout in
    // CrearEtapa moves it there.
    cmdAvanzado = Nombrado(new QPushButton(QStringLiteral("&Avanzado..."), this), "cmdAvanzado", QStringLiteral("Avanzado"));
    fraAvanzado = new QGroupBox(QStringLiteral("Ubicación del Servidor:"), w);
    fraAvanzado->setObjectName(QStringLiteral("fraAvanzado"));
    optLocal = Nombrado(new QRadioButton(QStringLiteral("Local"), fraAvanzado), "optLocal");
    optRemoto = Nombrado(new QRadioButton(QStringLiteral("Remoto"), fraAvanzado), "optRemoto");
    lblServidor = Nombrado(new QLabel(QStringLiteral("Servidor:"), fraAvanzado), "lblServidor");
    txtServidor = Nombrado(new QLineEdit(QStringLiteral("localhost"), fraAvanzado), "txtServidor", QStringLiteral("Servidor"));
    txtServidor->setToolTip(QStringLiteral("Nombre o Dirección IP del Servidor"));
    chkActivarServidor = Nombrado(new QCheckBox(QStringLiteral("Activar Servidor"), fraAvanzado), "chkActivarServidor");
    lblPuerto = Nombrado(new QLabel(QStringLiteral("Puerto:"), fraAvanzado), "lblPuerto");
    txtPuerto = new CajaNumerica(sesion_, "txtPuerto", "UpDPuerto", kPuertoMinimo, kPuertoMaximo, 4, fraAvanzado);
    txtPuerto->txt->setText(kPuertoInicial);
    txtPuerto->txt->setAccessibleName(QStringLiteral("Puerto"));
    lblServidor->setBuddy(txtServidor);
    lblPuerto->setBuddy(txtPuerto->txt);
    // The signals are connected further down, so this does not run optLocal_Click. The next lines
    // set by hand the state it would give for a local server, and must change together with it.
    optLocal->setChecked(true);
    lblServidor->setEnabled(false);
    txtServidor->setEnabled(false);
    chkActivarServidor->setChecked(true);
    auto* panel = new QGridLayout(fraAvanzado);
    panel->setContentsMargins(6, 4, 6, 4);
    panel->setVerticalSpacing(3);
    panel->addWidget(optLocal, 0, 0);
    panel->addWidget(optRemoto, 0, 1);
    panel->addWidget(lblServidor, 1, 0);
    panel->addWidget(txtServidor, 1, 1);
    panel->addWidget(lblPuerto, 2, 0);
    panel->addWidget(txtPuerto, 2, 1);
    panel->addWidget(chkActivarServidor, 3, 1);
    // Starts hidden, so the first click on cmdAvanzado shows it.
    fraAvanzado->hide();

    // An empty strip above the options, 24 pixels high, which gives up its place while the
    // advanced panel is shown.
    espacioOpciones_ = new QWidget(w);
    espacioOpciones_->setFixedHeight(24);
    auto* columna = new QVBoxLayout(w);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->addWidget(espacioOpciones_);
    for (auto [opcion, imagen, nombre] : {std::tuple{optNueva, Pinturas::OpcionNueva(dpr), "imgNueva"},
                                         std::tuple{optGuardada, Pinturas::OpcionGuardada(dpr), "imgGuardada"}}) {
        auto* fila = new QHBoxLayout;
        QLabel* dibujo = Imagen(imagen, opcion->text(), w);
        dibujo->setObjectName(QString::fromLatin1(nombre));
        fila->addWidget(dibujo);
        fila->addWidget(opcion, 1);
        columna->addLayout(fila);
    }
    columna->addWidget(fraAvanzado);
    columna->addStretch(1);

    // In an exclusive pair a change toggles both options. Connecting one of the two runs the
    // handler on each change, in either direction, and just once.
    connect(optNueva, &QRadioButton::toggled, this, [this] { optNueva_Click(); });
    connect(optLocal, &QRadioButton::toggled, this, [this] { optLocal_Click(); });
    connect(cmdAvanzado, &QPushButton::clicked, this, [this] { cmdAvanzado_Click(); });
    for (QLineEdit* caja : {txtServidor, txtPuerto->txt})
        Teclado::SeleccionarAlEntrar(caja);
    return w;
}

// The server box starts empty, unlike the one for organising, so ServidorValido refuses to connect
// until something is typed. The port already holds the usual starting value.
QWidget* frmComienzo::CrearUnirse()
{
    auto* w = new QWidget;
    txtServidorRemoto = Nombrado(new QLineEdit(w), "txtServidorRemoto", QStringLiteral("Servidor"));
    txtServidorRemoto->setToolTip(QStringLiteral("Nombre o Dirección IP del Servidor"));
    txtPuertoRemoto = new CajaNumerica(sesion_, "txtPuertoRemoto", "UpdPuertoRemoto", kPuertoMinimo, kPuertoMaximo, 4, w);
    txtPuertoRemoto->txt->setText(kPuertoInicial);
    txtPuertoRemoto->txt->setAccessibleName(QStringLiteral("Puerto"));
    auto* lblServidorRemoto = new QLabel(QStringLiteral("Servidor:"), w);
    auto* lblPuertoRemoto = new QLabel(QStringLiteral("Puerto:"), w);
    lblServidorRemoto->setBuddy(txtServidorRemoto);
    lblPuertoRemoto->setBuddy(txtPuertoRemoto->txt);
    auto* datos = new QGridLayout;
    datos->addWidget(lblServidorRemoto, 0, 0);
    datos->addWidget(txtServidorRemoto, 0, 1);
    datos->addWidget(lblPuertoRemoto, 1, 0);
    datos->addWidget(txtPuertoRemoto, 1, 1);
    auto* columna = new QVBoxLayout(w);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->addWidget(Texto("Ingrese los datos del Servidor al cual desea conectarse.", w));
    columna->addSpacing(6);
    columna->addLayout(datos);
    columna->addStretch(1);
    for (QLineEdit* caja : {txtServidorRemoto, txtPuertoRemoto->txt})
        Teclado::SeleccionarAlEntrar(caja);
    return w;
}

// The list is empty here and gets its rows later through AgregarPartidaGuardada. Until the user
// picks the other option, the last game is chosen and the list is disabled.
QWidget* frmComienzo::CrearGuardada()
{
    auto* w = new QWidget;
    optUltima = Nombrado(new QRadioButton(QStringLiteral("Última Partida"), w), "optUltima");
    optVieja = Nombrado(new QRadioButton(QStringLiteral("Partida Guardada"), w), "optVieja");
    lblPartidasGuardadas = Nombrado(new QLabel(QStringLiteral("Partidas Guardadas:"), w), "lblPartidasGuardadas");
    lstPartidasGuardadas = new QListWidget(w);
    lstPartidasGuardadas->setObjectName(QStringLiteral("lstPartidasGuardadas"));
    lstPartidasGuardadas->setAccessibleName(QStringLiteral("Partidas Guardadas"));
    lblPartidasGuardadas->setBuddy(lstPartidasGuardadas);
    optUltima->setChecked(true);
    lstPartidasGuardadas->setEnabled(false);
    auto* columna = new QGridLayout(w);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setVerticalSpacing(3);
    // The label takes the place of "Última Partida" when there is no last game.
    columna->addWidget(optUltima, 0, 0);
    columna->addWidget(lblPartidasGuardadas, 0, 0);
    columna->addWidget(optVieja, 1, 0);
    columna->addWidget(lstPartidasGuardadas, 2, 0);
    columna->setRowStretch(2, 1);
    lblPartidasGuardadas->hide();
    connect(optUltima, &QRadioButton::toggled, this, [this] { optUltima_Click(); });
    // A change of selection and a change of option end in the same check, because the Conectar
    // button depends on both.
    connect(lstPartidasGuardadas, &QListWidget::itemSelectionChanged, this, [this] { lstPartidasGuardadas_Click(); });
    return w;
}

void frmComienzo::MostrarEtapa(long Indice)
{
    Atrapar("MostrarEtapa", [&] {
        // Tested before the index reaches the layout and the arrays, which have places for 0 to 3.
        if (Indice < 0 || Indice > 3)
            cliente::ErrorSubindice();
        const auto i = static_cast<size_t>(Indice);
        etapas_->setCurrentIndex(static_cast<int>(Indice));
        // Each page has its own buttons, so the cancel and default roles must move along with the
        // stage.
        BotonCancelar(cmdCancelar[i]);
        setWindowTitle(QString::fromUtf8(kTitulos[i]));
        // On stage 0 Conectar is disabled, so Siguiente takes the default role there.
        BotonPredeterminado(Indice == 0 ? cmdSiguiente[0] : cmdFinalizar[i]);
    });
}

long frmComienzo::Etapa() const
{
    return etapas_->currentIndex();
}

void frmComienzo::ConexionTerminada()
{
    Atrapar("ConexionTerminada", [&] {
        // The order matters: MostrarEtapa gives the default role on stage 1 to Conectar, and
        // BotonesDeConexion then moves it to Siguiente if a saved game is chosen.
        MostrarEtapa(1);
        BotonesDeConexion();
    });
}

void frmComienzo::optNueva_Click()
{
    BotonesDeConexion();
}

void frmComienzo::BotonesDeConexion()
{
    // While the connection made for a saved game is open, another one would
    // only be refused: nothing here starts one.
    const bool libre = !ConexionParaGuardada();
    const bool nueva = optNueva->isChecked();
    // With no such connection, a new game enables Conectar and a saved one Siguiente, never both.
    // With one open, both are disabled, and so is Conectar on the join page.
    cmdFinalizar[1]->setEnabled(libre && nueva);
    cmdSiguiente[1]->setEnabled(libre && !nueva);
    cmdFinalizar[2]->setEnabled(libre);
    BotonPredeterminado(nueva ? cmdFinalizar[1] : cmdSiguiente[1]);
}

// True from the moment cmdSiguiente_Click has connected for a saved game until the socket closes
// or the client reaches the Validado state. The game type alone is not enough, since it keeps the
// value 2 after the connection has ended.
bool frmComienzo::ConexionParaGuardada() const
{
    return sesion_.lngTipoPartida == 2 && sesion_.SocketActivo() &&
           sesion_.lngEstadoCliente < cliente::mdlCliente::Validado;
}

void frmComienzo::optLocal_Click()
{
    const bool local = optLocal->isChecked();
    lblServidor->setEnabled(!local);
    txtServidor->setEnabled(!local);
    // Going to remote empties the box, so that a server has to be typed. Going back to local puts
    // localhost again, and a name typed meanwhile is lost.
    txtServidor->setText(local ? QStringLiteral("localhost") : QString());
    chkActivarServidor->setEnabled(local);
    // The check follows the location: on for a local server, off and disabled for a remote one,
    // where cConectarAdm then gets false.
    chkActivarServidor->setChecked(local);
}

void frmComienzo::optUltima_Click()
{
    lstPartidasGuardadas->setEnabled(!optUltima->isChecked());
    // The button is worked out again here, because changing the option need not change the
    // selection in the list.
    lstPartidasGuardadas_Click();
}

void frmComienzo::lstPartidasGuardadas_Click()
{
    // The last game needs no row. With the other option, the button stays disabled until a row is
    // selected.
    cmdFinalizar[3]->setEnabled(optUltima->isChecked() || !lstPartidasGuardadas->selectedItems().isEmpty());
}

void frmComienzo::cmdAvanzado_Click()
{
    // isHidden asks about the panel itself; isVisible would also be false whenever a parent is not
    // on screen.
    const bool mostrar = fraAvanzado->isHidden();
    cmdAvanzado->setText(mostrar ? QStringLiteral("Oc&ultar") : QStringLiteral("&Avanzado..."));
    // Set together with the caption, whose access-key mark and dots do not belong in the spoken
    // name.
    cmdAvanzado->setAccessibleName(mostrar ? QStringLiteral("Ocultar") : QStringLiteral("Avanzado"));
    // The game options move up to make room for the panel.
    espacioOpciones_->setVisible(!mostrar);
    fraAvanzado->setVisible(mostrar);
}

void frmComienzo::cmdAtras_Click()
{
    if (Etapa() == 1 || Etapa() == 2)
        MostrarEtapa(0);
}

// Gives 0 for a refused box, after telling the user; callers just stop on 0 and show no message of
// their own.
quint16 frmComienzo::PuertoValido(const CajaNumerica& caja)
{
    if (caja.Valido())
        return static_cast<quint16>(caja.txt->text().toUShort());
    sesion_.Vista().Cuadros().MsgBox(QStringLiteral("El número ingresado no es válido."), vbInformation,
                                     QStringLiteral("Atención"));
    return 0;
}

bool frmComienzo::ServidorValido(const QLineEdit& caja, const QString& mensaje)
{
    // Blanks alone count as empty. Whether the name leads to a server is not known here.
    if (!caja.text().trimmed().isEmpty())
        return true;
    sesion_.Vista().Cuadros().MsgBox(mensaje, vbExclamation, QStringLiteral("Atención"));
    return false;
}

quint16 frmComienzo::PuertoParaOrganizar()
{
    const quint16 puerto = PuertoValido(*txtPuerto);
    // The port comes first and ends the test if it fails, so with both boxes wrong the user sees
    // one message, the one about the port.
    if (puerto == 0 ||
        !ServidorValido(*txtServidor, QStringLiteral("Debe ingresar el nombre o la dirección IP del Servidor donde "
                                                     "desea organizar la partida.")))
        return 0;
    return puerto;
}

void frmComienzo::cmdSiguiente_Click()
{
    Atrapar("cmdSiguiente_Click", [&] {
        if (Etapa() == 0) {
            // The welcome page only chooses the way; nothing connects yet.
            MostrarEtapa(optOrganizar->isChecked() ? 1 : 2);
            return;
        }
        // Past this point there is one case left: stage 1 with a saved game chosen. A new game
        // connects through cmdFinalizar_Click.
        if (Etapa() != 1 || !optGuardada->isChecked())
            return;
        const quint16 puerto = PuertoParaOrganizar();
        if (puerto == 0)
            return;
        sesion_.cConectarAdm(txtServidor->text(), puerto, chkActivarServidor->isChecked());
        // A server that could not be started was reported, and nothing connects: nothing to wait for.
        if (!sesion_.SocketActivo())
            return;
        // Set once the socket is known to be active. ConexionParaGuardada reads this value, so it
        // must be in place before BotonesDeConexion, which then disables the buttons that would
        // connect again. The window stays open.
        sesion_.lngTipoPartida = 2;
        sesion_.EsperarPartidasGuardadas(true);
        BotonesDeConexion();
    });
}

void frmComienzo::cmdFinalizar_Click()
{
    // Set before connecting, because AlCerrar reads it: on success it is still true when Cerrar
    // runs, and the window closes without the question.
    blnFinalizando = true;
    // A return inside the block below leaves just the block and is no fault, so the result of
    // Atrapar cannot show that a check refused. This flag can: it turns true only after a case has
    // run to its end.
    bool conectado = false;
    const bool bien = Atrapar("cmdFinalizar_Click", [&] {
        switch (Etapa()) {
        case 1: {
            const quint16 puerto = PuertoParaOrganizar();
            if (puerto == 0)
                return;
            sesion_.cConectarAdm(txtServidor->text(), puerto, chkActivarServidor->isChecked());
            // Type 1 keeps ConexionParaGuardada false, so this connection does not count as one
            // made for a saved game.
            sesion_.lngTipoPartida = 1;
            break;
        }
        case 2: {
            const quint16 puerto = PuertoValido(*txtPuertoRemoto);
            if (puerto == 0 ||
                !ServidorValido(*txtServidorRemoto,
                                QStringLiteral("Debe ingresar el nombre o la dirección IP del Servidor al cual desea "
                                               "conectarse.")))
                return;
            // Joining starts no server, so there is no flag for it as there is in cConectarAdm.
            sesion_.cConectar(txtServidorRemoto->text(), puerto);
            sesion_.lngTipoPartida = 1;
            break;
        }
        case 3: {
            // The row is used as an index into the session's own list, so both lists must hold the
            // games in the same order. It does not matter when the last game is chosen.
            const int fila = lstPartidasGuardadas->currentRow();
            const QString partida =
                optUltima->isChecked() ? cliente::kUltimaPartida : sesion_.vecPartidasGuardadas(fila);
            // No new connection here: the one opened in stage 1 carries the name of the chosen
            // game.
            sesion_.Enviar(Catalogo::PartidaGuardada, partida);
            break;
        }
        default:
            return;
        }
        conectado = true;
    });
    // A check that refused, or a fault, leaves the window open and its closing question back.
    if (!bien || !conectado) {
        blnFinalizando = false;
        return;
    }
    Cerrar();
}

// Decides whether the window may close, and gives false only when the user declines to cancel. As
// cerrar starts true, a fault inside the block does not keep the window open.
bool frmComienzo::AlCerrar()
{
    bool cerrar = true;
    Atrapar("Form_Unload", [&] {
        // Closes without a question when the user has finished the wizard, when no connection for
        // a saved game is open, or when the whole application is closing.
        if (blnFinalizando || !ConexionParaGuardada() || sesion_.blnCerrandoAplicacion)
            return;
        if (!ConfirmarCancelarPartida()) {
            cerrar = false;
            return;
        }
        // A connection still on its way counts too: left open, the server's answers would bring the wizard back.
        if (sesion_.SocketActivo())
            sesion_.cDesconectar();
    });
    // Whatever it was waiting for, nobody waits for the saved games any more.
    if (cerrar)
        sesion_.EsperarPartidasGuardadas(false);
    return cerrar;
}

// Like the functions after it, works on the window that Cargar gives, so callers need not hold the
// window themselves.
void FormularioComienzo::MostrarEtapa(int etapa)
{
    Cargar().MostrarEtapa(etapa);
}

// Needed before a new list is sent, because AgregarPartidaGuardada appends.
void FormularioComienzo::LimpiarPartidasGuardadas()
{
    Cargar().lstPartidasGuardadas->clear();
}

void FormularioComienzo::AgregarPartidaGuardada(const QString& fila)
{
    // The first row added gets index 0, the next 1, and so on; cmdFinalizar_Click looks the game
    // up in the session by that number.
    Cargar().lstPartidasGuardadas->addItem(fila);
}

void FormularioComienzo::optUltima(bool visible, bool elegida)
{
    frmComienzo& v = Cargar();
    v.optUltima->setVisible(visible);
    // With elegida false the choice is left alone, since an exclusive option is cleared by
    // choosing the other one. Both functions for the options work this way.
    if (elegida)
        v.optUltima->setChecked(true);
}

void FormularioComienzo::optVieja(bool visible, bool elegida)
{
    frmComienzo& v = Cargar();
    v.optVieja->setVisible(visible);
    if (elegida)
        v.optVieja->setChecked(true);
}

void FormularioComienzo::lblPartidasGuardadas(bool visible)
{
    // The label shares its grid cell with optUltima, so the caller has to show one and hide the
    // other.
    Cargar().lblPartidasGuardadas->setVisible(visible);
}

void FormularioComienzo::ConexionTerminada()
{
    Cargar().ConexionTerminada();
}
