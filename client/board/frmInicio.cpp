/*
 * Shows a frameless splash that closes when its countdown runs out or the mouse is pressed. The
 * count lives in the text of a hidden label and a one-second timer steps it, so it advances only
 * while events are handled.
 */
#include "frmInicio.h"

#include "AyudaVentanas.h"
#include "Pinturas.h"
#include "Version.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

frmInicio::frmInicio()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      lblSlogan(this), lblVersion(this), lblTimer(QStringLiteral("3"), this)
{
    setObjectName(QStringLiteral("frmInicio"));
    // close() also deletes the window, so it must be created with new and no pointer to it used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(379, 302);
    lblSlogan.setText(QStringLiteral("El mundo entero, en juego."));
    lblSlogan.setFont(QFont(QStringLiteral("DejaVu Sans"), 12, QFont::Bold));
    lblVersion.setFont(QFont(QStringLiteral("DejaVu Sans"), 9, QFont::Bold));
    for (auto [etiqueta, color] : {std::pair{&lblSlogan, QColor(0xE0, 0xE0, 0xE0)}, std::pair{&lblVersion, QColor(0xC0, 0xC0, 0xC0)}}) {
        ColorDeTexto(etiqueta, color);
        etiqueta->setTextFormat(Qt::PlainText);
    }
    lblSlogan.setGeometry(Pinturas::RectEslogan);
    lblVersion.setGeometry(Pinturas::RectVersion);
    lblVersion.setText(TextoVersion());
    lblTimer.hide();
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        move(pantalla->availableGeometry().center() - rect().center());
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    Timer1.start();
}

void frmInicio::Timer1_Timer()
{
    // The text goes 3, 2, 1, 0, so the third tick closes the window.
    const int restante = lblTimer.text().toInt() - 1;
    lblTimer.setText(QString::number(restante));
    if (restante <= 0)
        close();
}

void frmInicio::mousePressEvent(QMouseEvent*)
{
    close();
}

void frmInicio::paintEvent(QPaintEvent*)
{
    // The background is drawn at the first paint and again only if the pixel ratio changes, as on
    // a move to a denser screen.
    if (fondo_.isNull() || fondo_.devicePixelRatio() != devicePixelRatioF())
        fondo_ = QPixmap::fromImage(Pinturas::FondoInicio(devicePixelRatioF()));
    QPainter(this).drawPixmap(rect(), fondo_);
}
