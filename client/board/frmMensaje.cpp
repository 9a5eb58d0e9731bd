/*
 * Shows a short notice in a fixed-size child window and hands the board back when the window
 * hides. Preparar sets the caption and text and starts watching the MDI frame, and Centrar puts
 * that frame in the middle of the main view. From then on the event filter answers a move of the
 * frame by centring it again. The button only hides the window; hideEvent does the rest, so the
 * board is enabled by the same code whatever hid the notice.
 */
#include "frmMensaje.h"

#include "AyudaVentanas.h"
#include "Pinturas.h"
#include "mdlCliente.h"

#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

frmMensaje::frmMensaje(cliente::mdlCliente& sesion, QWidget* parent)
    : VentanaHija(parent), lblMensaje(new QLabel(this)), cmdAceptar(new QPushButton(QStringLiteral("Aceptar"), this)),
      sesion_(sesion)
{
    setObjectName(QStringLiteral("frmMensaje"));
    setFixedSize(252, 118);
    lblMensaje->setObjectName(QStringLiteral("lblMensaje"));
    // Plain text, so that angle brackets in a notice show as written instead of being read as rich
    // text.
    lblMensaje->setTextFormat(Qt::PlainText);
    lblMensaje->setWordWrap(true);
    lblMensaje->setAlignment(Qt::AlignCenter);
    lblMensaje->setFont(QFont(QStringLiteral("DejaVu Serif"), 9, QFont::Bold));
    ColorDeTexto(lblMensaje, Pinturas::TextoVentanas);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setAccessibleName(QStringLiteral("Aceptar"));
    cmdAceptar->setDefault(true);
    cmdAceptar->setAutoDefault(true);
    cmdAceptar->setFont(QFont(QStringLiteral("DejaVu Serif"), 11, QFont::Bold));
    cmdAceptar->setFixedSize(72, 28);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(8, 8, 8, 8);
    disposicion->addWidget(lblMensaje, 1);
    disposicion->addWidget(cmdAceptar, 0, Qt::AlignHCenter);
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { Ocultar(); });
}

void frmMensaje::Preparar(const QString& texto, const QString& titulo)
{
    setWindowTitle(titulo);
    if (QMdiSubWindow* marco = Marco()) {
        marco->setWindowTitle(titulo);
        // Qt moves a filter that is already installed instead of adding it twice, so preparing
        // many notices still gives one call per event.
        marco->installEventFilter(this);
    }
    lblMensaje->setText(texto);
    lblMensaje->setAccessibleName(texto);
}

void frmMensaje::Centrar()
{
    QMdiSubWindow* marco = Marco();
    if (!marco || !marco->mdiArea())
        return;
    // Centred in what the view shows now, and never past its top left corner.
    const QSize area = marco->mdiArea()->viewport()->size();
    // move() sends a Move event of its own through eventFilter; the flag keeps that one from
    // starting another centring.
    centrando_ = true;
    // A frame 260 wide in a view 800 wide goes to x = 270; in a view 200 wide the half difference
    // is -30 and max makes it 0.
    marco->move(std::max(0, (area.width() - marco->width()) / 2), std::max(0, (area.height() - marco->height()) / 2));
    centrando_ = false;
}

bool frmMensaje::eventFilter(QObject* objeto, QEvent* evento)
{
    // The notice stays where it was put: a drag of its title moves it back.
    if (objeto == Marco() && evento->type() == QEvent::Move && !centrando_)
        Centrar();
    // False lets the frame handle the event too; the filter only watches.
    return false;
}

void frmMensaje::hideEvent(QHideEvent* evento)
{
    QWidget::hideEvent(evento);
    if (!sesion_.blnCerrandoAplicacion)
        sesion_.Vista().frmMapa().Habilitar(true);
    cmdAceptar->setDefault(true);
}

void frmMensaje::paintEvent(QPaintEvent*)
{
    // The background is kept between repaints and painted again only when the screen density
    // differs from the one it was made for.
    if (fondo_.isNull() || fondo_.devicePixelRatio() != devicePixelRatioF())
        fondo_ = QPixmap::fromImage(Pinturas::FondoMensaje(devicePixelRatioF()));
    QPainter(this).drawPixmap(rect(), fondo_);
}
