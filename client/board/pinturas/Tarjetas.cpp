// The country cards: four figures and the empty slot.
#include "Motivos.h"
#include "Pinturas.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace Pinturas {

using namespace estilo;
using namespace motivos;

namespace {

constexpr QSize kCarta{97, 147};

void Torre(QPainter& p)
{
    QPolygonF contorno({{6.5, 21}, {7.5, 10}, {5.5, 10}, {5.5, 5.5}});
    // Six stops bound five spans. Even spans run at height 5.5 and odd ones at 7.5, which is lower
    // because y grows downwards: 5.5 to 8.3 is a merlon, 8.3 to 11.1 a gap.
    const qreal almenas[] = {5.5, 8.3, 11.1, 13.9, 16.7, 18.5};
    for (int i = 0; i + 1 < 6; ++i)
        contorno << QPointF(almenas[i], i % 2 ? 7.5 : 5.5) << QPointF(almenas[i + 1], i % 2 ? 7.5 : 5.5);
    contorno << QPointF(18.5, 10) << QPointF(16.5, 10) << QPointF(17.5, 21);
    QPainterPath torre;
    torre.addPolygon(contorno);
    torre.closeSubpath();
    Figura(p, torre, QColor(176, 170, 160));
    QPainterPath puerta;
    puerta.moveTo(10, 21);
    puerta.lineTo(10, 16.5);
    puerta.quadTo(12, 13.5, 14, 16.5);
    puerta.lineTo(14, 21);
    puerta.closeSubpath();
    Figura(p, puerta, QColor(110, 70, 40), 1.0);
    p.fillRect(QRectF(11.2, 11, 1.6, 2.6), kTinta);
    p.setPen(Trazo(kTinta, 1.0));
    // The pole rises from the middle merlon, which spans 11.1 to 13.9 at height 5.5, so moving the
    // battlements means moving the flag too.
    p.drawLine(QPointF(12, 5.5), QPointF(12, 0.8));
    QPainterPath bandera;
    bandera.addPolygon(QPolygonF({{12, 0.8}, {16.5, 2}, {12, 3.4}}));
    bandera.closeSubpath();
    Figura(p, bandera, kRojo, 0.8);
}

void Velero(QPainter& p)
{
    QPainterPath casco;
    casco.moveTo(3, 15);
    casco.lineTo(21, 15);
    casco.quadTo(19, 19.5, 16, 19.5);
    casco.lineTo(7.5, 19.5);
    casco.quadTo(4.5, 19.5, 3, 15);
    casco.closeSubpath();
    QPainterPath mayor, foque;
    mayor.moveTo(11.5, 2.5);
    mayor.quadTo(17, 8, 18.5, 13.5);
    mayor.lineTo(11.5, 13.5);
    mayor.closeSubpath();
    foque.moveTo(10.5, 4.5);
    foque.lineTo(10.5, 13.5);
    foque.lineTo(4.5, 13.5);
    foque.quadTo(7, 8, 10.5, 4.5);
    foque.closeSubpath();
    p.setPen(Trazo(kTinta, 1.1));
    // Drawn before the sails and the hull: the mast shows in the gap between the sails, from 10.5
    // to 11.5, and the hull covers its foot.
    p.drawLine(QPointF(11, 1.5), QPointF(11, 15));
    Figura(p, mayor, kPergamino, 1.1);
    Figura(p, foque, kPergamino, 1.1);
    Figura(p, casco, QColor(150, 92, 52));
    QPainterPath olas;
    olas.moveTo(1.5, 21.5);
    // Five arcs, each 4.2 wide, carry the line from 1.5 to 22.5. The next arc starts where the
    // last one ended, so the step in both x terms must stay equal to that width.
    for (int i = 0; i < 5; ++i)
        olas.quadTo(3.6 + 4.2 * i, 20, 5.7 + 4.2 * i, 21.5);
    p.setPen(Trazo(kAzul, 1.4));
    p.drawPath(olas);
}

void Canon(QPainter& p)
{
    QPainterPath tubo;
    // The barrel is laid out round the origin so that it turns about its own middle. The rotation
    // applies first and the move second: the muzzle at (9.5, 0) ends near (19.7, 7.1), pointing up
    // to the right.
    tubo.addRoundedRect(QRectF(-9, -2.6, 18, 5.2), 2.2, 2.2);
    tubo.addEllipse(QPointF(9.5, 0), 1.6, 3.1);
    tubo = QTransform().translate(11, 11).rotate(-24).map(tubo);
    Figura(p, tubo, QColor(196, 146, 72));
    QPainterPath curena;
    curena.addPolygon(QPolygonF({{4, 19}, {8, 12.5}, {13, 13.5}, {12, 19}}));
    curena.closeSubpath();
    Figura(p, curena, QColor(130, 84, 48), 1.1);
    QPainterPath rueda;
    rueda.addEllipse(QPointF(9.5, 17.5), 4.2, 4.2);
    rueda.addEllipse(QPointF(9.5, 17.5), 1.2, 1.2);
    // With this rule the inner circle is left out of the fill, which makes the hub a hole.
    rueda.setFillRule(Qt::OddEvenFill);
    Figura(p, rueda, QColor(150, 96, 54), 1.2);
    p.setPen(Trazo(kTinta, 0.8));
    // Four angles, 45 degrees apart, give eight spokes because each pass also draws the opposite
    // one. They run from 1.2 to 4.2, the radii of the hub and the rim above.
    for (int i = 0; i < 4; ++i) {
        const qreal a = i * M_PI / 4;
        p.drawLine(QPointF(9.5 + 1.2 * std::cos(a), 17.5 + 1.2 * std::sin(a)),
                   QPointF(9.5 + 4.2 * std::cos(a), 17.5 + 4.2 * std::sin(a)));
        p.drawLine(QPointF(9.5 - 1.2 * std::cos(a), 17.5 - 1.2 * std::sin(a)),
                   QPointF(9.5 - 4.2 * std::cos(a), 17.5 - 4.2 * std::sin(a)));
    }
    for (QPointF bala : {QPointF(17, 19.5), QPointF(20, 19.5), QPointF(18.5, 17)}) {
        QPainterPath b;
        b.addEllipse(bala, 1.5, 1.5);
        Figura(p, b, QColor(70, 70, 76), 0.8);
    }
}

void Comodin(QPainter& p)
{
    // A star with the three figures' colours round it: it stands for any of them.
    const QPainterPath estrella = Estrella({12, 12.5}, 10, 4.4, 5);
    Figura(p, estrella, kOroClaro);
    const QColor colores[] = {kRojo, kAzul, kVerde};
    for (int i = 0; i < 3; ++i) {
        // The middle angle points straight down, as y grows downwards, and the other two lie 0.9
        // radians to either side. The dots land near (19.4, 18.8), (12, 22) and (4.6, 18.8), from
        // right to left.
        const qreal a = M_PI / 2 + (i - 1) * 0.9;
        QPainterPath punto;
        punto.addEllipse(QPointF(12 + 9.5 * std::cos(a), 13.5 + 8.5 * std::sin(a)), 1.8, 1.8);
        Figura(p, punto, colores[i], 0.8);
    }
}

struct Modelo {
    void (*dibujo)(QPainter&);
    QColor color;
};

// The order is the numbering of the image list: ListaFiguras paints these in turn, so Comodin has
// to stay fourth to be image 4.
const Modelo kFiguras[] = {{Torre, kRojo}, {Velero, kAzul}, {Canon, kVerde}, {Comodin, kOro}};

QImage Carta(const Modelo& figura, qreal dpr)
{
    QImage imagen = Lienzo(kCarta, dpr);
    QPainter p(&imagen);
    p.setRenderHints(QPainter::Antialiasing);
    // The inset of one pixel leaves room for the outline, whose pen of 1.2 reaches 0.6 beyond the
    // shape.
    const QRectF cuerpo(1, 1, kCarta.width() - 2, kCarta.height() - 2);
    QPainterPath forma;
    forma.addRoundedRect(cuerpo, 7, 7);
    // The parchment and the tint fill a plain rectangle, so the clip is what rounds their corners.
    // It is lifted before the outline, which would otherwise lose its outer half.
    p.setClipPath(forma);
    Pergamino(p, cuerpo, false);
    p.fillRect(cuerpo, Mezcla(figura.color, Qt::transparent, 0.9));
    p.setClipping(false);
    p.setPen(QPen(kTinta, 1.2));
    // The outline and the two inner frames must stay unfilled, or they would cover the parchment.
    p.setBrush(Qt::NoBrush);
    p.drawPath(forma);
    // An inner frame in the figure's colour, and a medallion holding the figure.
    p.setPen(QPen(figura.color, 1.4));
    p.drawRoundedRect(cuerpo.adjusted(4, 4, -4, -4), 4, 4);
    p.setPen(QPen(Mezcla(figura.color, Qt::transparent, 0.5), 0.7));
    p.drawRoundedRect(cuerpo.adjusted(6.5, 6.5, -6.5, -6.5), 3, 3);
    const QPointF centro(kCarta.width() / 2.0, 62);
    // The light is set up and to the left of the centre, which makes the medallion look slightly
    // domed.
    QRadialGradient luz(centro + QPointF(-8, -10), 40);
    luz.setColorAt(0, QColor(255, 253, 240));
    luz.setColorAt(1, Mezcla(figura.color, QColor(255, 250, 232), 0.8));
    p.setPen(QPen(figura.color, 1.6));
    p.setBrush(luz);
    p.drawEllipse(centro, 33, 33);
    p.setPen(QPen(Mezcla(figura.color, Qt::transparent, 0.4), 0.8));
    p.drawEllipse(centro, 29.5, 29.5);
    p.save();
    // At scale 2 the 24-unit design square is 48 pixels wide, so stepping back 24 puts its middle,
    // (12, 12), on the centre of the medallion. The saved state keeps the plate below from being
    // scaled as well.
    p.translate(centro - QPointF(24, 24));
    p.scale(2, 2);
    figura.dibujo(p);
    p.restore();
    // The plate where the window writes the country's name stays plain; it holds two lines.
    p.setPen(QPen(Mezcla(figura.color, Qt::transparent, 0.45), 0.8));
    p.setBrush(QColor(255, 252, 238, 200));
    // The plate spans y 109 to 141, clear of the medallion, which ends at 62 + 33 = 95.
    p.drawRoundedRect(QRectF(9, 109, kCarta.width() - 18, 32), 3, 3);
    return imagen;
}

} // namespace

ListaImagenes ListaFiguras(qreal dpr)
{
    std::vector<QImage> cartas;
    for (const Modelo& f : kFiguras)
        cartas.push_back(Carta(f, dpr));
    return ListaImagenes(std::move(cartas));
}

QImage TarjetaVacia(qreal dpr)
{
    QImage imagen = Lienzo(kCarta, dpr);
    QPainter p(&imagen);
    p.setRenderHints(QPainter::Antialiasing);
    QPen trazo(QColor(150, 112, 60, 150), 1.4, Qt::DashLine);
    // Dashes are measured in pen widths, so at 1.4 they are 5.6 pixels long with gaps of 4.2.
    trazo.setDashPattern({4, 3});
    p.setPen(trazo);
    p.setBrush(QColor(250, 243, 222, 90));
    p.drawRoundedRect(QRectF(2, 2, kCarta.width() - 4, kCarta.height() - 4), 7, 7);
    // Set after the frame is drawn, so that the globe alone is faded.
    p.setOpacity(0.22);
    Globo(p, {kCarta.width() / 2.0, 68}, 24);
    return imagen;
}

} // namespace Pinturas
