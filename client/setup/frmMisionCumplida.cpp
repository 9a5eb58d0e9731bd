/*
 * Announces a fulfilled mission with a picture, the winner's text and the mission's text on a
 * coloured background. The constructor lays out the window and calls Textos with empty strings,
 * which gives the labels their smallest heights; later calls to Textos replace both texts and
 * enlarge the labels where needed. The layout holds the window at its size hint, so it follows the
 * labels.
 */
#include "frmMisionCumplida.h"

#include "AyudaVentanas.h"
#include "Pinturas.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {

const QColor kFondo = ColorBGR(0xC0FFFF);
const QColor& kTexto = Pinturas::TextoVentanas;
// The labels' widths; their heights grow with the text, never below the design's.
constexpr int kAnchoGanador = 190;
// The same height as the picture beside it, so a short text stands centred against it.
constexpr int kAltoGanador = 66;
constexpr int kAnchoMision = 270;
constexpr int kAltoMision = 86;

QFont Fuente(bool negrita)
{
    QFont fuente(QStringLiteral("DejaVu Serif"), 12);
    fuente.setBold(negrita);
    return fuente;
}

QLabel* Texto(QWidget* padre, const char* nombre, bool negrita)
{
    QLabel* rotulo = Rotulo(padre, nombre);
    rotulo->setWordWrap(true);
    rotulo->setFont(Fuente(negrita));
    ColorDeTexto(rotulo, kTexto);
    return rotulo;
}

} // namespace

frmMisionCumplida::frmMisionCumplida(cliente::mdlCliente& sesion, QWidget* principal)
    : Dialogo(sesion, principal, "frmMisionCumplida"), Image1(new QLabel(this)),
      lblGanador(Texto(this, "lblGanador", true)), lblMision(Texto(this, "lblMision", false)),
      cmdAceptar(Boton(QStringLiteral("&Aceptar"), "cmdAceptar"))
{
    setWindowTitle(QStringLiteral("Misión Cumplida"));
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, kFondo);
    paleta.setColor(QPalette::Button, kFondo);
    paleta.setColor(QPalette::ButtonText, kTexto);
    setPalette(paleta);

    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(68, 66);
    // The picture is drawn for the screen's pixel ratio and may have more pixels than the label;
    // scaling fits it to 68 by 66.
    Image1->setScaledContents(true);
    Image1->setPixmap(QPixmap::fromImage(Pinturas::MisionCumplida(devicePixelRatioF())));
    Image1->setAccessibleName(QStringLiteral("Misión Cumplida"));
    lblGanador->setFixedWidth(kAnchoGanador);
    lblGanador->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblMision->setFixedWidth(kAnchoMision);
    lblMision->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdAceptar->setFont(Fuente(false));
    cmdAceptar->setMinimumWidth(110);
    // The only button answers both Enter and Esc.
    BotonPredeterminado(cmdAceptar);
    BotonCancelar(cmdAceptar);
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { Cerrar(); });

    auto* rejilla = new QGridLayout(this);
    rejilla->setContentsMargins(14, 14, 14, 12);
    rejilla->setHorizontalSpacing(12);
    rejilla->setVerticalSpacing(10);
    rejilla->addWidget(Image1, 0, 0, Qt::AlignTop);
    rejilla->addWidget(lblGanador, 0, 1);
    rejilla->addWidget(lblMision, 1, 0, 1, 2);
    rejilla->addWidget(cmdAceptar, 2, 0, 1, 2, Qt::AlignHCenter);
    rejilla->setSizeConstraint(QLayout::SetFixedSize);
    Textos(QString(), QString());
}

// The texts must be set before the heights are taken, because heightForWidth measures the text the
// label holds at that moment.
void frmMisionCumplida::Textos(const QString& ganador, const QString& mision)
{
    lblGanador->setText(ganador);
    lblGanador->setAccessibleName(ganador);
    lblMision->setText(mision);
    lblMision->setAccessibleName(mision);
    // A text that needs 40 pixels at this width still gets 66, and one that needs 90 gets 90, so
    // long texts are not cut off. The accessible names repeat the texts for screen readers.
    lblGanador->setFixedHeight(std::max(kAltoGanador, lblGanador->heightForWidth(kAnchoGanador)));
    lblMision->setFixedHeight(std::max(kAltoMision, lblMision->heightForWidth(kAnchoMision)));
}
