// Window backgrounds, the players window's logo and the winner's picture.
#include "Motivos.h"
#include "Pinturas.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace Pinturas {

using namespace estilo;
using namespace motivos;

namespace {

// A compass rose, for a watermark.
void Rosa(QPainter& p, const QPointF& centro, qreal radio)
{
    // The rose is drawn round the origin and turned step by step, so the painter's state is saved
    // here and put back at the end.
    p.save();
    p.translate(centro);
    p.setPen(QPen(QColor(120, 80, 30), radio * 0.03));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(), radio * 0.62, radio * 0.62);
    p.drawEllipse(QPointF(), radio * 0.7, radio * 0.7);
    for (int i = 0; i < 8; ++i) {
        // Even steps are the four long main points, odd ones the diagonals at 0.55 of their
        // length.
        const qreal largo = i % 2 ? radio * 0.55 : radio;
        for (int mitad = 0; mitad < 2; ++mitad) {
            QPainterPath punta;
            punta.moveTo(0, 0);
            punta.lineTo(0, -largo);
            // Each point is two slim triangles sharing the centre line, one light and one dark,
            // which makes it look folded.
            punta.lineTo((mitad ? 1 : -1) * largo * 0.16, -largo * 0.3);
            punta.closeSubpath();
            p.setBrush(mitad ? QColor(120, 80, 30) : QColor(240, 224, 186));
            p.drawPath(punta);
        }
        p.rotate(45);
    }
    p.restore();
}

// A wax seal pressed with a star.
void Sello(QPainter& p, const QPointF& centro, qreal radio)
{
    // With the inner radius at 0.92 of the outer one, an eight-pointed star has such shallow
    // notches that it reads as the uneven edge of wax.
    const QPainterPath cera = Estrella(centro, radio, radio * 0.92, 8, 0);
    Figura(p, cera, QColor(170, 34, 30), radio * 0.08);
    const QPainterPath estrella = Estrella(centro, radio * 0.56, radio * 0.24, 5);
    p.save();
    p.setPen(QPen(QColor(110, 16, 14), radio * 0.06));
    p.setBrush(QColor(205, 70, 60));
    p.drawPath(estrella);
    p.restore();
}

// Parchment with a faint compass rose.
QImage Papel(QSize tamano, qreal dpr, const QPointF& rosa, qreal radio, qreal opacidad)
{
    QImage imagen = Lienzo(tamano, dpr);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    Pergamino(p, QRectF(QPointF(), QSizeF(tamano)));
    // The opacity is set after the parchment is down, so it fades the rose and leaves the paper
    // opaque.
    p.setOpacity(opacidad);
    Rosa(p, rosa, radio);
    return imagen;
}

} // namespace

QImage FondoInicio(qreal dpr)
{
    // There is no Preparar here: the coordinates below are logical pixels of the 379 x 302 window
    // picture.
    const QSizeF tam(379, 302);
    QImage imagen = Lienzo(tam.toSize(), dpr);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient noche(0, 0, 0, tam.height());
    noche.setColorAt(0, QColor(30, 58, 96));
    noche.setColorAt(1, kNoche);
    p.fillRect(QRectF(QPointF(), tam), noche);
    // A few faint stars, always the same.
    quint32 semilla = 12345;
    auto azar = [&semilla] { return (semilla = semilla * 1103515245u + 12345u) >> 16 & 0x7fff; };
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 60; ++i) {
        // Heights stay below 220, so the stars keep clear of the band that begins at 226.
        const QPointF q(azar() % 379, azar() % 220);
        p.setBrush(QColor(255, 255, 255, 40 + azar() % 90));
        p.drawEllipse(q, 0.5 + (azar() % 10) / 12.0, 0.5 + (azar() % 10) / 12.0);
    }
    const QPointF centro(282, 118);
    QRadialGradient halo(centro, 118);
    // Up to 0.7 of 118, about 83 pixels, the halo keeps its full colour, but the globe of radius
    // 88 covers that part; what shows is the fading ring outside it.
    halo.setColorAt(0.7, QColor(120, 190, 240, 90));
    halo.setColorAt(1, QColor(120, 190, 240, 0));
    p.setBrush(halo);
    p.drawEllipse(centro, 118, 118);
    Globo(p, centro, 88);
    Marca(p, QRectF(18, 46, 190, 46), true);
    // The six players' tokens in a row below the name.
    for (int i = 0; i < 6; ++i)
        Disco(p, QPointF(34 + i * 28, 128 + 6 * std::sin(i * 0.9)), 10, kColoresJugador[i]);
    // The dark band that carries the slogan and the version.
    p.fillRect(QRectF(0, 226, tam.width(), tam.height() - 226), QColor(6, 12, 24, 170));
    // A one-pixel line centred on y = 226.5 fills exactly the row from 226 to 227, the top of the
    // band.
    p.setPen(QPen(QColor(214, 162, 64, 200), 1.0));
    p.drawLine(QPointF(12, 226.5), QPointF(tam.width() - 12, 226.5));
    return imagen;
}

QImage FondoMensaje(qreal dpr)
{
    return Papel({252, 140}, dpr, {214, 104}, 30, 0.13);
}

QImage FondoMision(qreal dpr)
{
    // The rose sits at the lower left here, leaving the right-hand corner to the seal.
    QImage imagen = Papel({247, 138}, dpr, {34, 106}, 26, 0.1);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    Sello(p, {220, 112}, 15);
    return imagen;
}

QImage Logo(qreal dpr)
{
    QImage imagen = Lienzo({100, 25}, dpr);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    Globo(p, {12, 12.5}, 10.5);
    Marca(p, QRectF(26, 3, 72, 19), false);
    return imagen;
}

QImage MisionCumplida(qreal dpr)
{
    QImage imagen = Lienzo({68, 66}, dpr);
    QPainter p(&imagen);
    // The scale is 66 / 24 = 2.75, so the height spans 24 units. The width then spans 24.73, and
    // the shift of 0.36 below centres the 24-unit drawing in it.
    Preparar(p, imagen, 24.0 * 68 / 66);
    p.translate(0.36, 0);
    // Laurels round a golden cup.
    for (int lado : {-1, 1}) {
        for (int i = 0; i < 6; ++i) {
            const qreal a = M_PI * (0.62 + 0.12 * i);
            // lado mirrors the branch about x = 12. For the left one, i = 0 gives about (8.3, 4.2)
            // near the top and i = 5 about (4.3, 19.9) at the foot.
            const QPointF q(12 + lado * 10 * std::cos(a) * -1, 12.5 + 10 * std::sin(a) * -1 + 1);
            p.save();
            p.translate(q);
            p.rotate(lado * (-60 + 24 * i));
            QPainterPath hoja;
            hoja.addEllipse(QPointF(), 2.4, 1.1);
            Figura(p, hoja, QColor(96, 150, 70), 0.6);
            p.restore();
        }
    }
    QPainterPath copa;
    copa.moveTo(6.5, 4);
    copa.lineTo(17.5, 4);
    copa.cubicTo(17.5, 11, 15, 13.5, 13, 14);
    copa.lineTo(13, 17);
    copa.lineTo(16, 19.5);
    copa.lineTo(8, 19.5);
    copa.lineTo(11, 17);
    copa.lineTo(11, 14);
    copa.cubicTo(9, 13.5, 6.5, 11, 6.5, 4);
    copa.closeSubpath();
    p.setPen(Trazo(kTinta, 1.8));
    p.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock, so 90 to 270 is
    // the left half and -90 to 90 the right.
    p.drawArc(QRectF(3.4, 5, 5.4, 6), 90 * 16, 180 * 16);
    p.drawArc(QRectF(15.2, 5, 5.4, 6), -90 * 16, 180 * 16);
    // The thinner gold stroke over the ink of 1.8 leaves a dark edge of 0.5 on either side. The
    // handles come before the cup, which covers their inner ends.
    p.setPen(Trazo(kOro, 0.8));
    p.drawArc(QRectF(3.4, 5, 5.4, 6), 90 * 16, 180 * 16);
    p.drawArc(QRectF(15.2, 5, 5.4, 6), -90 * 16, 180 * 16);
    Figura(p, copa, kOroClaro, 1.1);
    QPainterPath base;
    base.addRoundedRect(QRectF(6.5, 19.5, 11, 2.8), 0.8, 0.8);
    Figura(p, base, QColor(120, 76, 40), 1.0);
    Sello(p, {12, 8.5}, 2.6);
    return imagen;
}

} // namespace Pinturas
