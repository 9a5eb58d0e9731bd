// The connection wizard's pictures.
#include "Motivos.h"
#include "Pinturas.h"

namespace Pinturas {

using namespace estilo;
using namespace motivos;

namespace {

// A sheet of map, slightly turned, with two lands on it.
void Hoja(QPainter& p, const QRectF& r, qreal giro)
{
    p.save();
    // Moving the origin to the sheet's middle makes the rotation turn the sheet in place; turning
    // about the canvas corner would also shift it.
    p.translate(r.center());
    p.rotate(giro);
    const QRectF caja(-r.width() / 2, -r.height() / 2, r.width(), r.height());
    QPainterPath hoja;
    hoja.addRect(caja);
    Figura(p, hoja, QColor(168, 206, 228), 1.2);
    const qreal w = caja.width(), h = caja.height();
    // Takes fractions of the sheet, so the lands keep their place at other sizes. On the 19 by 14
    // sheet of Organizar, (0.12, 0.2) gives (-7.22, -4.2) from the centre.
    auto en = [&](qreal x, qreal y) { return caja.topLeft() + QPointF(x * w, y * h); };
    const QPainterPath tierra1 = Suave({en(0.12, 0.2), en(0.45, 0.16), en(0.4, 0.5), en(0.3, 0.86), en(0.14, 0.6)});
    const QPainterPath tierra2 = Suave({en(0.56, 0.24), en(0.9, 0.3), en(0.84, 0.7), en(0.6, 0.8), en(0.62, 0.5)});
    p.setPen(QPen(kTinta, 0.6));
    p.setBrush(ColorContinente(2));
    p.drawPath(tierra1);
    p.setBrush(ColorContinente(4));
    p.drawPath(tierra2);
    p.restore();
}

// pie is the foot of the pole and the measures are shares of alto, with y growing downwards. For a
// foot at (13, 15.5) and alto 13, the pole ends at y 2.5, and the cloth reaches x 21.06 and
// rejoins the pole at y 8.35.
void Bandera(QPainter& p, const QPointF& pie, qreal alto)
{
    p.setPen(Trazo(kTinta, alto * 0.07));
    p.drawLine(pie, pie - QPointF(0, alto));
    QPainterPath tela;
    tela.moveTo(pie - QPointF(0, alto));
    tela.quadTo(pie + QPointF(alto * 0.3, -alto * 1.05), pie + QPointF(alto * 0.62, -alto * 0.86));
    tela.lineTo(pie + QPointF(alto * 0.62, -alto * 0.5));
    tela.quadTo(pie + QPointF(alto * 0.3, -alto * 0.68), pie - QPointF(0, alto * 0.55));
    tela.closeSubpath();
    Figura(p, tela, kRojo, alto * 0.05);
}

void Bienvenida(QPainter& p)
{
    Globo(p, {12, 10.5}, 9);
    const QColor colores[] = {QColor(255, 0, 0), QColor(0, 0, 255), QColor(255, 255, 0)};
    for (int i = 0; i < 3; ++i)
        Disco(p, QPointF(6 + 6 * i, 20), 2.9, colores[i]);
}

void Organizar(QPainter& p)
{
    Hoja(p, QRectF(2.5, 7, 19, 14), -6);
    Bandera(p, {13, 15.5}, 13);
}

void Unirse(QPainter& p)
{
    const QPointF fichas[] = {{4.5, 5}, {19.5, 5.5}, {12, 20.5}};
    QPen red(QColor(60, 96, 140), 1.2, Qt::DashLine);
    // Qt counts dashes in pen widths: at width 1.2 this is 1.8 drawn and 1.44 empty, before the
    // pen's square caps lengthen each dash.
    red.setDashPattern({1.5, 1.2});
    p.setPen(red);
    // The lines go in first, so that the globe hides where they meet and the discs hide their
    // outer ends.
    for (const QPointF& f : fichas)
        p.drawLine(f, QPointF(12, 12));
    Globo(p, {12, 12}, 6.5);
    const QColor colores[] = {QColor(255, 0, 255), QColor(0, 255, 0), QColor(255, 0, 0)};
    for (int i = 0; i < 3; ++i)
        Disco(p, fichas[i], 3.2, colores[i]);
}

} // namespace

QImage EtapaBienvenida(qreal dpr)
{
    return Glifo(64, dpr, Bienvenida);
}

QImage EtapaOrganizar(qreal dpr)
{
    return Glifo(64, dpr, Organizar);
}

QImage EtapaUnirse(qreal dpr)
{
    return Glifo(64, dpr, Unirse);
}

QImage OpcionNueva(qreal dpr)
{
    return Glifo(30, dpr, [](QPainter& p) {
        Hoja(p, QRectF(2.5, 4, 17, 15), -5);
        Insignia(p, {17.5, 17.5}, 5, kVerde, Signo::Mas);
    });
}

QImage OpcionGuardada(qreal dpr)
{
    return Glifo(30, dpr, Disquete);
}

} // namespace Pinturas
