/*
 * Builds the about dialog and runs its endless upward scroll. The constructor fills Picture2, the
 * tall strip that Picture1 clips, places it and starts Timer1; each tick lowers top_, in twips,
 * and UbicarPicture2 turns that into a pixel position. The scroll bar is read at every tick, so a
 * new speed needs no signal of its own. The button stops or restarts the timer without touching
 * top_, so the strip goes on from where it stood. The strip must be filled before the first tick,
 * because the wrap test depends on its final height.
 */
#include "frmCreditos.h"

#include "AyudaVentanas.h"
#include "Version.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The layout in twips (15 twips = 1 pixel).
constexpr double kAnchoVista = 3700;
constexpr double kAltoVista = 3600;
constexpr double kMargenTira = 200;
// Less than kAltoVista, so a pass begins with 300 twips (20 pixels) of the strip already showing
// at the bottom rather than with an empty viewport.
constexpr double kTopInicial = 3300;
// Milliseconds between ticks at any speed: the bar changes the length of the step, not the
// interval.
constexpr int kIntervalo = 10;

// The strip moves by half twips: rounded, not cut, to the pixel.
int Pixeles(double twips)
{
    // Cutting would drop the fraction towards zero and hold the strip at pixel 0 from 14.5 down to
    // -14.5 twips, about twice as long as at any other pixel, which would show as a hitch.
    return static_cast<int>(std::nearbyint(twips / 15.0));
}

const QColor kFondo = ColorBGR(0xE0E0E0);
const QColor kTexto(0x2E, 0x2A, 0x26);
const QColor kTitulo = ColorBGR(0x004080);

// The credits, section by section: a heading, then its lines.
const struct {
    // Both texts are UTF-8; a line break in lineas starts a new label.
    const char* titulo;
    const char* lineas;
} kSecciones[] = {
    {"Diseño del juego", "El equipo de ZentarNet"},
    {"Programación", "El Servidor de partidas\nEl Cliente y su tablero\nEl Jugador Virtual"},
    {"Mapa y dibujos", "Trazados por el propio programa, país por país y ficha por ficha."},
    {"Misiones", "Seis ejércitos, cincuenta países y una misión secreta para cada uno."},
    {"Pruebas", "Las partidas de cada noche, ganadas y perdidas."},
    {"Agradecimientos", "A quienes jugaron las primeras partidas y a quienes jueguen la próxima."},
};

// Word wrap makes a label's height depend on its width, which is why the strip is measured for a
// given width in LlenarCreditos.
QLabel* Linea(QWidget* padre, const QString& texto, const QFont& fuente, const QColor& color)
{
    auto* linea = new QLabel(texto, padre);
    linea->setTextFormat(Qt::PlainText);
    linea->setAlignment(Qt::AlignHCenter);
    linea->setWordWrap(true);
    linea->setFont(fuente);
    ColorDeTexto(linea, color);
    return linea;
}

QFont Fuente(int puntos, bool negrita, bool serif = false)
{
    QFont fuente(serif ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans"), puntos);
    fuente.setBold(negrita);
    return fuente;
}

} // namespace

// Members are built in the header's order, so Picture1 and Frame3 exist before the children that
// take them as parents. LblVersion has no initialiser here: it is set by LlenarCreditos.
frmCreditos::frmCreditos(cliente::mdlCliente& sesion, QWidget* principal)
    : Dialogo(sesion, principal, "frmCreditos"), Picture1(new QWidget(this)), Picture2(new QWidget(Picture1)),
      Frame3(new QFrame(this)), HScroll1(new QScrollBar(Qt::Horizontal, Frame3)),
      cmdStopPlay(new QToolButton(Frame3)), cmdAceptar(Boton(QStringLiteral("&Aceptar"), "cmdAceptar")),
      ImageList1(Pinturas::ListaStopPlay(devicePixelRatioF()))
{
    setWindowTitle(QStringLiteral("Acerca de ZentarNet"));
    // No close box and no window menu: "Aceptar" closes it.
    setWindowFlags(windowFlags() & ~(Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));

    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture2->setObjectName(QStringLiteral("Picture2"));
    for (QWidget* cuadro : {Picture1, Picture2}) {
        cuadro->setAutoFillBackground(true);
        QPalette paleta = cuadro->palette();
        paleta.setColor(QPalette::Window, kFondo);
        cuadro->setPalette(paleta);
    }
    Picture1->setAccessibleName(QStringLiteral("Créditos"));
    Picture1->setFixedSize(Pixeles(kAnchoVista), Pixeles(kAltoVista));
    LlenarCreditos();

    Frame3->setObjectName(QStringLiteral("Frame3"));
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setAccessibleName(QStringLiteral("Velocidad"));
    HScroll1->setToolTip(QStringLiteral("Velocidad"));
    // The value counts half twips per tick: 0 holds the strip still while the timer keeps running,
    // and 50 moves it 25 twips, under two pixels.
    HScroll1->setRange(0, 50);
    HScroll1->setValue(8);
    cmdStopPlay->setObjectName(QStringLiteral("cmdStopPlay"));
    cmdStopPlay->setAutoRaise(true);
    cmdStopPlay->setIconSize(QSize(17, 17));
    cmdStopPlay->setFixedSize(23, 23);
    BotonPredeterminado(cmdAceptar);
    connect(cmdStopPlay, &QToolButton::clicked, this, [this] { cmdStopPlay_Click(); });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { Cerrar(); });
    auto* abajo = new QHBoxLayout(Frame3);
    abajo->setContentsMargins(0, 0, 0, 0);
    abajo->addWidget(HScroll1, 1);
    abajo->addSpacing(6);
    abajo->addWidget(cmdStopPlay);
    abajo->addSpacing(10);
    abajo->addWidget(cmdAceptar);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(10, 10, 10, 10);
    disposicion->setSpacing(10);
    disposicion->addWidget(Picture1);
    disposicion->addWidget(Frame3);
    disposicion->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    CentrarEnPantalla();

    // Scrolling from the start.
    top_ = kTopInicial;
    UbicarPicture2();
    // Picture 2 stands for a running timer, so it goes with the start below; the two must change
    // together.
    MostrarStopPlay(2);
    Timer1.setObjectName(QStringLiteral("Timer1"));
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    Timer1.start(kIntervalo);
}

void frmCreditos::LlenarCreditos()
{
    auto* contenido = new QVBoxLayout(Picture2);
    contenido->setContentsMargins(0, 6, 0, 18);
    contenido->setSpacing(2);
    auto* logo = new QLabel(Picture2);
    logo->setPixmap(QPixmap::fromImage(Pinturas::IconoPrograma(64, devicePixelRatioF())));
    logo->setAlignment(Qt::AlignHCenter);
    logo->setAccessibleName(QStringLiteral("ZentarNet"));
    contenido->addWidget(logo);
    contenido->addWidget(Linea(Picture2, QStringLiteral("ZentarNet"), Fuente(18, true, true), kTitulo));
    LblVersion = Linea(Picture2, TextoVersion() + QStringLiteral(" - 15/12/2001"), Fuente(8, false), kTexto);
    LblVersion->setObjectName(QStringLiteral("LblVersion"));
    contenido->addWidget(LblVersion);
    contenido->addSpacing(10);
    contenido->addWidget(Linea(Picture2, QStringLiteral("El mundo entero, en juego."), Fuente(10, false, true), kTexto));
    for (const auto& seccion : kSecciones) {
        contenido->addSpacing(22);
        contenido->addWidget(Linea(Picture2, QString::fromUtf8(seccion.titulo), Fuente(10, true), kTitulo));
        contenido->addSpacing(4);
        for (const QString& linea : QString::fromUtf8(seccion.lineas).split(u'\n'))
            contenido->addWidget(Linea(Picture2, linea, Fuente(9, false), kTexto));
    }
    contenido->addSpacing(34);
    contenido->addWidget(Linea(Picture2, QStringLiteral("¡Buena suerte, general!"), Fuente(11, true, true), kTitulo));
    // The margin is taken off both sides: 3700 - 400 = 3300 twips, 220 pixels. Picture2 sits in no
    // layout of Picture1, so its size has to be fixed by hand, once all its labels are in.
    const int ancho = Pixeles(kAnchoVista - 2 * kMargenTira);
    Picture2->setFixedSize(ancho, contenido->totalHeightForWidth(ancho));
}

double frmCreditos::AlturaPicture2() const
{
    return Picture2->height() * 15.0;
}

void frmCreditos::Timer1_Timer()
{
    // Once the whole strip has left the viewport at the top it starts again from below.
    if (top_ < -AlturaPicture2())
        top_ = kTopInicial;
    // At the starting value of 8 this is 4 twips a tick, so the strip moves one pixel about every
    // four ticks. The fraction is kept in top_; adding up rounded pixels instead would lose slow
    // speeds altogether.
    top_ -= HScroll1->value() * 0.5;
    UbicarPicture2();
}

void frmCreditos::cmdStopPlay_Click()
{
    if (Timer1.isActive()) {
        Timer1.stop();
        MostrarStopPlay(1);
    } else {
        Timer1.start(kIntervalo);
        MostrarStopPlay(2);
    }
}

void frmCreditos::MostrarStopPlay(int imagen)
{
    // Kept because the icon itself cannot tell which picture it came from. The name and tooltip
    // give the action a click will take, not the present state.
    imagenStopPlay_ = imagen;
    cmdStopPlay->setIcon(Icono(ImageList1.Imagen(imagen)));
    const QString accion = imagen == 2 ? QStringLiteral("Detener") : QStringLiteral("Continuar");
    cmdStopPlay->setAccessibleName(accion);
    cmdStopPlay->setToolTip(accion);
}

void frmCreditos::UbicarPicture2()
{
    Picture2->move(Pixeles(kMargenTira), Pixeles(top_));
}
