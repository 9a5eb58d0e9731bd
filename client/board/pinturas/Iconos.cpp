// Window icons, the tray, the forbidden pointer and the small button glyphs.
#include "Motivos.h"
#include "Pinturas.h"

#include <cmath>

namespace Pinturas {

using namespace estilo;
using namespace motivos;

namespace {

// The program's emblem: the world with a player's token before it.
void Emblema(QPainter& p)
{
    // The globe goes first because the token overlaps its lower right edge.
    Globo(p, {11.5, 11}, 9.6);
    Disco(p, {17.8, 17.8}, 4.6, QColor(220, 40, 40));
    // Disco gives its rim a shade of the fill, so the ink ring is added here to part the red token
    // from the globe.
    p.setPen(Trazo(kTinta, 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(17.8, 17.8), 4.6, 4.6);
}

void Prohibido(QPainter& p)
{
    // Red ring and bar, edged in white so that it shows on any colour.
    QPainterPath anillo;
    anillo.addEllipse(QPointF(12, 12), 9, 9);
    anillo.addEllipse(QPointF(12, 12), 6.2, 6.2);
    anillo.setFillRule(Qt::OddEvenFill);
    QPainterPath barra;
    // The bar reaches 7.2 from the centre, between the ring's radii of 6.2 and 9, so its ends are
    // buried in the ring.
    barra.addRect(QRectF(-7.2, -1.5, 14.4, 3));
    // The points are turned first and moved to (12, 12) afterwards; -45 degrees makes the bar rise
    // to the right.
    barra = QTransform().translate(12, 12).rotate(-45).map(barra);
    // Joining ring and bar into one outline keeps the strokes below from drawing seams where they
    // meet.
    const QPainterPath forma = anillo.united(barra);
    // Half of the white stroke, 1.3, falls outside the shape; the dark stroke then covers 0.4 of
    // it and leaves a white edge of 0.9.
    p.setPen(Trazo(Qt::white, 2.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(forma);
    p.setPen(Trazo(QColor(120, 20, 16), 0.8));
    p.setBrush(QColor(214, 40, 32));
    p.drawPath(forma);
}

void Tropas(QPainter& p)
{
    const QColor colores[] = {QColor(40, 90, 220), QColor(230, 200, 30), QColor(220, 40, 40)};
    for (int i = 0; i < 3; ++i) {
        // The stack grows upwards, with centres at 17.5, 12.3 and 7.1, so the shadow of a piece
        // falls on the one already painted under it.
        const QPointF centro(12, 17.5 - i * 5.2);
        QPainterPath canto;
        canto.addRoundedRect(QRectF(centro.x() - 8, centro.y() - 2.4, 16, 4.8), 2.4, 2.4);
        Figura(p, canto, colores[i], 1.1);
    }
}

void Chat(QPainter& p)
{
    QPainterPath atras = Suave({{3, 4}, {15, 3}, {16, 10}, {9, 12}, {6, 15}, {6.5, 11.5}, {2.5, 10}});
    QPainterPath delante = Suave({{9, 10}, {21.5, 9.5}, {22, 17}, {18.5, 18}, {19.5, 21.5}, {15, 18.5}, {9.5, 18}});
    // The rear bubble must be painted before the front one, which overlaps it.
    Figura(p, atras, QColor(118, 170, 214), 1.2);
    Figura(p, delante, kPergamino, 1.2);
    p.setPen(Trazo(QColor(150, 120, 80), 1.0));
    p.drawLine(QPointF(12.5, 13), QPointF(19, 13));
    p.drawLine(QPointF(12.5, 15.5), QPointF(17, 15.5));
}

void Bandeja(QPainter& p, bool turno)
{
    if (!turno) {
        Emblema(p);
        return;
    }
    // The own turn: the world on a bright orange disc, with a gold star.
    QPainterPath fondo;
    // Radius 11.4 plus half the outline of 1.2 makes 12, so the disc just fills the 24-unit
    // square.
    fondo.addEllipse(QPointF(12, 12), 11.4, 11.4);
    Figura(p, fondo, QColor(255, 136, 20), 1.2);
    Globo(p, {12, 12.5}, 7.6);
    const QPainterPath estrella = Estrella({6, 6.5}, 6, 2.6, 5);
    Figura(p, estrella, kOroClaro, 1.0);
}

} // namespace

QImage IconoPrograma(int lado, qreal dpr)
{
    return Glifo(lado, dpr, Emblema);
}

QImage IconoChat(int lado, qreal dpr)
{
    return Glifo(lado, dpr, Chat);
}

QImage IconoTropas(int lado, qreal dpr)
{
    return Glifo(lado, dpr, Tropas);
}

QImage BandejaNormal(int lado, qreal dpr)
{
    return Glifo(lado, dpr, [](QPainter& p) { Bandeja(p, false); });
}

QImage BandejaTurno(int lado, qreal dpr)
{
    return Glifo(lado, dpr, [](QPainter& p) { Bandeja(p, true); });
}

ListaImagenes ListaIconos(qreal dpr)
{
    // The order fixes the numbers: Imagen(1) is the emblem and Imagen(2) the forbidden sign.
    return ListaImagenes({Glifo(32, dpr, Emblema), Glifo(32, dpr, Prohibido)});
}

ListaImagenes ListaStopPlay(qreal dpr)
{
    auto reproducir = [](QPainter& p) {
        QPainterPath triangulo;
        triangulo.addPolygon(QPolygonF({{7, 4.5}, {19.5, 12}, {7, 19.5}}));
        triangulo.closeSubpath();
        Figura(p, triangulo, kVerde, 1.6);
    };
    auto detener = [](QPainter& p) {
        QPainterPath cuadro;
        cuadro.addRoundedRect(QRectF(5.5, 5.5, 13, 13), 2, 2);
        Figura(p, cuadro, kRojo, 1.6);
    };
    // Play is picture 1 and stop is picture 2.
    return ListaImagenes({Glifo(17, dpr, reproducir), Glifo(17, dpr, detener)});
}

QImage GlifoGuardarDefecto(qreal dpr)
{
    return Glifo(16, dpr, [](QPainter& p) {
        // The badge goes over the disk's corner; with its white rim it reaches 23.7, still inside
        // the square.
        Disquete(p);
        Insignia(p, {18, 18}, 5, kOro, Signo::Visto);
    });
}

QImage GlifoRecuperarDefecto(qreal dpr)
{
    return Glifo(16, dpr, [](QPainter& p) { FlechasCirculares(p, kOro); });
}

} // namespace Pinturas
