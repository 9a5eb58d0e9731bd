/*
 * Paints the mission text over a background picture that also decides the window's size. The
 * constructor makes the picture first, sizes the window from it, lays the label inside and then
 * calls Actualizar, which reads the mission from the session again each time it runs.
 */
#include "frmMision.h"

#include "AyudaVentanas.h"
#include "LineaVisible.h"
#include "Pinturas.h"
#include "RotuloValor.h"
#include "mdlCliente.h"

#include <QGuiApplication>
#include <QLocale>
#include <QPainter>

frmMision::frmMision(cliente::mdlCliente& sesion, QWidget* parent)
    : VentanaHija(parent), sesion_(sesion), fondo_(Pinturas::FondoMision(qApp->devicePixelRatio()))
{
    setObjectName(QStringLiteral("frmMision"));
    setWindowTitle(QStringLiteral("Misión"));
    // The picture's size is in device pixels and the window's in logical ones: 400 pixels at ratio
    // 2 give 200.
    setFixedSize(fondo_.size() / fondo_.devicePixelRatio());
    lblMision = new RotuloValor(this, "lblMision", QStringLiteral("Misión"));
    lblMision->setWordWrap(true);
    lblMision->setAlignment(Qt::AlignCenter);
    QFont fuente(QStringLiteral("DejaVu Serif"));
    fuente.setPixelSize(12);
    fuente.setBold(true);
    lblMision->setFont(fuente);
    ColorDeTexto(lblMision, Pinturas::TextoVentanas);
    // Uses width() and height(), so it must come after setFixedSize; the margins are 14 at the
    // sides and 10 above and below.
    lblMision->setGeometry(14, 10, width() - 28, height() - 20);
    Actualizar();
}

void frmMision::Actualizar()
{
    // Accented letters too: the locale's rules, not only A to Z.
    lblMision->setText(cliente::LineaVisible(QLocale().toUpper(sesion_.strMision)));
}

void frmMision::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    pintor.drawImage(0, 0, fondo_);
}
