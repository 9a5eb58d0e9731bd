/*
 * Draws the motifs that the larger pictures and the icons are put together from. Two helpers build
 * closed outlines, Suave for soft shapes and Estrella for stars, and the others paint straight
 * onto the caller's painter. Globo takes its continents from Suave in unit coordinates and fits
 * them to its disc through Escalada. Solid parts mostly go through Figura, so they share its
 * light, ink and shadow. The order of strokes matters throughout, since later ones cover parts of
 * earlier ones.
 */
#include "Motivos.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <vector>

namespace Pinturas::motivos {

using namespace estilo;

QPainterPath Suave(std::initializer_list<QPointF> puntos)
{
    const std::vector<QPointF> p(puntos);
    const size_t n = p.size();
    QPainterPath camino;
    // The listed points are control points that pull the curve, which itself passes through the
    // middles of the sides. Starting between the last point and the first makes the final segment
    // end where the path began. At least one point is needed.
    camino.moveTo((p[n - 1] + p[0]) / 2);
    for (size_t i = 0; i < n; ++i)
        camino.quadTo(p[i], (p[i] + p[(i + 1) % n]) / 2);
    camino.closeSubpath();
    return camino;
}

QPainterPath Estrella(const QPointF& centro, qreal exterior, qreal interior, int puntas, qreal giro)
{
    QPolygonF puntos;
    for (int i = 0; i < 2 * puntas; ++i) {
        // Tips and notches alternate, tips at even i: five tips give ten corners 36 degrees apart.
        // giro is in radians, and at 0 the first tip points right.
        const qreal a = giro + i * M_PI / puntas, r = i % 2 ? interior : exterior;
        puntos << centro + QPointF(std::cos(a), std::sin(a)) * r;
    }
    QPainterPath estrella;
    estrella.addPolygon(puntos);
    estrella.closeSubpath();
    return estrella;
}

namespace {
QPainterPath Escalada(const QPainterPath& forma, const QPointF& centro, qreal radio)
{
    // Points are scaled first and moved afterwards, the reverse of the calls. With centre (282,
    // 118) and radius 88, the point (0.5, -0.74) lands on about (326, 52.9). Mapping the path and
    // not the painter keeps the outline's width unscaled.
    QTransform t;
    t.translate(centro.x(), centro.y());
    t.scale(radio, radio);
    return t.map(forma);
}
} // namespace

void Globo(QPainter& p, const QPointF& centro, qreal radio)
{
    p.save();
    QPainterPath disco;
    disco.addEllipse(centro, radio, radio);
    // The shadow grows with the globe but stops at an offset of 2, reached at radius 20.
    Sombra(p, disco, std::min(2.0, radio * 0.1));
    QRadialGradient mar(centro + QPointF(-0.35, -0.4) * radio, radio * 1.4);
    mar.setColorAt(0, QColor(132, 190, 226));
    mar.setColorAt(0.55, QColor(58, 112, 168));
    mar.setColorAt(1, QColor(24, 54, 98));
    p.setPen(Qt::NoPen);
    p.setBrush(mar);
    p.drawPath(disco);

    // Asia runs past the unit circle near (0.97, -0.38), so land and grid lines are clipped to the
    // disc.
    p.setClipPath(disco, Qt::IntersectClip);
    // The six continents in their board colours, as seen from over the Atlantic.
    static const std::pair<QPainterPath, int> tierras[] = {
        {Suave({{-0.86, -0.44}, {-0.6, -0.72}, {-0.24, -0.74}, {-0.14, -0.56}, {-0.32, -0.36}, {-0.36, -0.1},
                {-0.5, -0.04}, {-0.62, -0.22}, {-0.82, -0.24}}), 2},
        {Suave({{-0.44, 0.02}, {-0.2, 0.1}, {-0.1, 0.3}, {-0.26, 0.6}, {-0.36, 0.8}, {-0.44, 0.5}, {-0.52, 0.2}}), 3},
        {Suave({{0.04, -0.7}, {0.3, -0.8}, {0.44, -0.62}, {0.3, -0.46}, {0.12, -0.42}, {0.0, -0.54}}), 5},
        {Suave({{0.04, -0.32}, {0.36, -0.36}, {0.52, -0.14}, {0.46, 0.2}, {0.3, 0.56}, {0.18, 0.4}, {0.1, 0.06},
                {-0.02, -0.1}}), 1},
        {Suave({{0.5, -0.74}, {0.92, -0.56}, {1.02, -0.2}, {0.8, -0.08}, {0.62, -0.28}, {0.48, -0.46}}), 4},
        {Suave({{0.62, 0.4}, {0.9, 0.42}, {0.86, 0.66}, {0.6, 0.62}}), 6},
    };
    p.setPen(QPen(QColor(46, 42, 38, 130), std::min(1.0, radio * 0.035)));
    for (const auto& [forma, continente] : tierras) {
        p.setBrush(ColorContinente(continente));
        p.drawPath(Escalada(forma, centro, radio));
    }
    p.setBrush(Qt::NoBrush);
    // Two upright ellipses stand for meridians and a flat one for parallels, which is enough to
    // suggest a sphere.
    p.setPen(QPen(QColor(255, 255, 255, 70), std::min(0.8, radio * 0.03)));
    for (qreal ancho : {0.42, 0.82})
        p.drawEllipse(centro, radio * ancho, radio);
    p.drawEllipse(centro, radio, radio * 0.3);
    // The outline drawn below straddles the disc's edge; with the clip still on, its outer half
    // would be cut away.
    p.setClipping(false);

    QRadialGradient brillo(centro + QPointF(-0.38, -0.46) * radio, radio * 0.75);
    brillo.setColorAt(0, QColor(255, 255, 255, 130));
    brillo.setColorAt(1, QColor(255, 255, 255, 0));
    // The width is capped: radius 9.6 gives 0.67, while radius 88 would give 6.2 and gets 2.
    p.setPen(QPen(kTinta, std::min(2.0, radio * 0.07)));
    p.setBrush(brillo);
    p.drawPath(disco);
    p.restore();
}

void Pergamino(QPainter& p, const QRectF& r, bool marco)
{
    p.save();
    QLinearGradient fondo(r.topLeft(), r.bottomLeft());
    fondo.setColorAt(0, QColor(252, 247, 226));
    fondo.setColorAt(1, QColor(242, 228, 192));
    p.fillRect(r, fondo);
    // The radius is half the diagonal, so the browning is strongest exactly in the corners. On 252
    // x 140 it is about 144, and the tint starts some 79 from the centre, leaving the middle of
    // the long edges clear.
    QRadialGradient sombra(r.center(), std::hypot(r.width(), r.height()) / 2);
    sombra.setColorAt(0.55, QColor(150, 110, 50, 0));
    sombra.setColorAt(1, QColor(150, 110, 50, 70));
    p.fillRect(r, sombra);
    if (marco) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(176, 128, 52, 190), 1.0));
        // The inset of 3.5 centres the one-pixel line on a pixel row when r starts on whole
        // pixels.
        p.drawRoundedRect(r.adjusted(3.5, 3.5, -3.5, -3.5), 3, 3);
        p.setPen(QPen(QColor(176, 128, 52, 110), 0.6));
        p.drawRoundedRect(r.adjusted(6, 6, -6, -6), 2, 2);
    }
    p.restore();
}

void Marca(QPainter& p, const QRectF& caja, bool sobreOscuro)
{
    const QString zentar = QStringLiteral("Zentar"), net = QStringLiteral("Net");
    QFont fuente = Fuente(100, true, true);
    const QFontMetricsF m(fuente);
    // The name is measured at a size of 100 and then scaled as a path, so it fits the box exactly
    // instead of by whole font sizes. The smaller ratio wins, so neither side overflows.
    const qreal ancho = m.horizontalAdvance(zentar + net), alto = m.ascent() * 0.98;
    const qreal escala = std::min(caja.width() / ancho, caja.height() / alto);
    QPainterPath a, b;
    a.addText(0, 0, fuente, zentar);
    // The second word starts where the first one's advance ends, as its own path, so that it can
    // take another colour.
    b.addText(m.horizontalAdvance(zentar), 0, fuente, net);
    QTransform t;
    // Text paths have their baseline at y = 0, so this puts the baseline at the lower edge of the
    // centred name.
    t.translate(caja.center().x() - ancho * escala / 2, caja.center().y() + alto * escala / 2);
    t.scale(escala, escala);
    a = t.map(a);
    b = t.map(b);
    p.save();
    const qreal linea = std::max(0.6, caja.height() * 0.05);
    if (sobreOscuro) {
        // The pale stroke goes under the fill, so only its outer half, 1.1 times linea, shows as a
        // glow round the letters.
        p.setPen(QPen(QColor(255, 236, 200, 210), linea * 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(a);
        p.drawPath(b);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 45));
        p.drawPath(a.translated(0, linea));
        p.drawPath(b.translated(0, linea));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 128, 0));
    p.drawPath(a);
    p.setBrush(QColor(128, 0, 0));
    p.drawPath(b);
    p.restore();
}

void Insignia(QPainter& p, const QPointF& centro, qreal radio, const QColor& color, Signo signo)
{
    p.save();
    p.setPen(QPen(Qt::white, radio * 0.28));
    p.setBrush(color);
    p.drawEllipse(centro, radio, radio);
    p.setPen(Trazo(Qt::white, radio * 0.36));
    // The signs are sized from b, half the radius, so they stay well inside the white rim.
    const qreal b = radio * 0.5;
    switch (signo) {
    case Signo::Mas:
        p.drawLine(centro - QPointF(b, 0), centro + QPointF(b, 0));
        p.drawLine(centro - QPointF(0, b), centro + QPointF(0, b));
        break;
    case Signo::Cruz:
        // The factor 0.8 shortens the diagonals, whose reach would otherwise be 1.41 times that of
        // the plus sign's arms.
        p.drawLine(centro - QPointF(b, b) * 0.8, centro + QPointF(b, b) * 0.8);
        p.drawLine(centro - QPointF(b, -b) * 0.8, centro + QPointF(b, -b) * 0.8);
        break;
    case Signo::Visto:
        p.drawPolyline(QPolygonF({centro + QPointF(-b, 0), centro + QPointF(-b * 0.25, b * 0.75),
                                  centro + QPointF(b, -b * 0.7)}));
        break;
    }
    p.restore();
}

void Disquete(QPainter& p)
{
    QPainterPath cuerpo;
    // The cut corner at the upper right gives the disk its familiar outline.
    cuerpo.addPolygon(QPolygonF({{4, 3.5}, {17.5, 3.5}, {20.5, 6.5}, {20.5, 20.5}, {3.5, 20.5}, {3.5, 4}}));
    cuerpo.closeSubpath();
    Figura(p, cuerpo, kAzul);
    QPainterPath tapa, etiqueta;
    tapa.addRoundedRect(QRectF(7.5, 3.5, 8.5, 6), 0.8, 0.8);
    etiqueta.addRoundedRect(QRectF(6.5, 12.5, 11, 8), 1, 1);
    Figura(p, tapa, QColor(205, 212, 220), 1.0);
    p.fillRect(QRectF(12.5, 4.8, 2, 3.6), kTinta);
    Figura(p, etiqueta, kPergamino, 1.0);
    p.setPen(Trazo(QColor(180, 150, 110), 0.8));
    for (qreal y : {15.5, 18.0})
        p.drawLine(QPointF(8.5, y), QPointF(15.5, y));
}

void Naipe(QPainter& p, const QRectF& r, qreal giro, const QColor& color)
{
    p.save();
    p.translate(r.center());
    p.rotate(giro);
    // The card is rebuilt round the origin, so the rotation turns it about its own centre.
    const QRectF caja(-r.width() / 2, -r.height() / 2, r.width(), r.height());
    QPainterPath carta;
    carta.addRoundedRect(caja, 1.6, 1.6);
    Figura(p, carta, kPergamino, 1.2);
    p.setPen(QPen(color, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(caja.adjusted(1.6, 1.6, -1.6, -1.6), 0.8, 0.8);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(caja.center(), caja.width() * 0.2, caja.width() * 0.2);
    p.restore();
}

void Enchufes(QPainter& p, qreal separacion, const QColor& color)
{
    // A plug on the left, its socket on the right, each on its cable.
    const qreal d = separacion / 2;
    p.setPen(Trazo(kTinta, 2.4));
    // The cables keep their outer ends at 0.5 and 23.5 and shorten as the halves move apart, so
    // separacion must stay below 7 for them to have any length.
    p.drawLine(QPointF(0.5, 12), QPointF(4 - d, 12));
    p.drawLine(QPointF(20 + d, 12), QPointF(23.5, 12));
    p.setPen(Trazo(kTinta, 1.5));
    for (qreal y : {10.0, 14.0})
        p.drawLine(QPointF(10 - d, y), QPointF(13.6 - d, y));
    // The bodies come after the prongs to hide their ends. At separacion 0 the prongs reach 13.6,
    // inside the socket that starts at 13; at 2 they stop at 12.6 and the socket starts at 14, an
    // open gap of 1.4.
    QPainterPath clavija, toma;
    clavija.addRoundedRect(QRectF(4 - d, 7.5, 6.5, 9), 2, 2);
    toma.addRoundedRect(QRectF(13 + d, 6.5, 7, 11), 2, 2);
    Figura(p, clavija, color);
    Figura(p, toma, color);
}

void FlechasCirculares(QPainter& p, const QColor& color)
{
    // Two arcs round the middle, each ending in its arrowhead.
    for (int mitad = 0; mitad < 2; ++mitad) {
        p.save();
        p.translate(12, 12);
        p.rotate(180.0 * mitad);
        QPainterPath arco;
        // Without this move, arcTo would first draw a line from the origin. The arc then runs
        // clockwise from 200 to 50 degrees; its twin, turned by 180, runs from 20 to -130, which
        // leaves gaps of 30 degrees between them.
        arco.arcMoveTo(QRectF(-8, -8, 16, 16), 200);
        arco.arcTo(QRectF(-8, -8, 16, 16), 200, -150);
        QPainterPath flecha;
        // The head surrounds the arc's end at about (5.1, -6.1) and hides its round cap.
        flecha.addPolygon(QPolygonF({{4.2, -10.4}, {10.8, -5.2}, {3.0, -2.6}}));
        flecha.closeSubpath();
        // Ink of 4.2 under colour of 2.4 leaves an edge of 0.9 on both sides, as Figura cannot
        // outline an open stroke this way.
        p.setPen(Trazo(kTinta, 4.2));
        p.drawPath(arco);
        p.setPen(Trazo(color, 2.4));
        p.drawPath(arco);
        Figura(p, flecha, color, 1.0);
        p.restore();
    }
}

} // namespace Pinturas::motivos
