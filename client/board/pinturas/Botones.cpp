// The toolbar's pictures.
#include "Motivos.h"
#include "Pinturas.h"

#include <array>
#include <functional>

namespace Pinturas {

using namespace estilo;
using namespace motivos;

namespace {

void Resincronizar(QPainter& p)
{
    FlechasCirculares(p, QColor(86, 160, 214));
}

void Opciones(QPainter& p)
{
    // A gear: twelve teeth round a ring, a gold hub.
    QPainterPath rueda;
    // Each step covers 15 degrees at one radius: even steps are teeth, odd ones the gaps between.
    // The offset of half a step centres the first tooth on angle 0, from -7.5 to 7.5 degrees. One
    // step ends at the angle where the next begins, so the flanks are radial.
    for (int i = 0; i < 24; ++i) {
        const qreal a = i * M_PI / 12 - M_PI / 24;
        const qreal r = (i % 2 == 0) ? 10.2 : 7.6;
        const QPointF q1(12 + r * std::cos(a), 12 + r * std::sin(a));
        const QPointF q2(12 + r * std::cos(a + M_PI / 12), 12 + r * std::sin(a + M_PI / 12));
        if (i == 0)
            rueda.moveTo(q1);
        else
            rueda.lineTo(q1);
        rueda.lineTo(q2);
    }
    rueda.closeSubpath();
    rueda.addEllipse(QPointF(12, 12), 3.6, 3.6);
    // Odd-even filling leaves the inner circle open as a hole; the gold hub, of the same 3.6
    // radius, then fills it and keeps a smaller hole of its own.
    rueda.setFillRule(Qt::OddEvenFill);
    Figura(p, rueda, QColor(150, 160, 172));
    QPainterPath centro;
    centro.addEllipse(QPointF(12, 12), 3.6, 3.6);
    centro.addEllipse(QPointF(12, 12), 1.6, 1.6);
    centro.setFillRule(Qt::OddEvenFill);
    Figura(p, centro, kOro, 1.0);
}

void Mision(QPainter& p)
{
    // A rolled scroll held by a wax seal.
    QPainterPath hoja;
    hoja.addRoundedRect(QRectF(5, 4, 14, 16), 1.5, 1.5);
    Figura(p, hoja, kPergamino);
    // The rolls are centred on the sheet's top and bottom edges, y 4 and 4 + 16 = 20, and are
    // painted after it to cover them.
    for (qreal y : {4.0, 20.0}) {
        QPainterPath rollo;
        rollo.addRoundedRect(QRectF(3, y - 2.2, 18, 4.4), 2.2, 2.2);
        Figura(p, rollo, kPergaminoOscuro, 1.2);
    }
    p.setPen(Trazo(QColor(150, 120, 80), 0.9));
    for (qreal y : {9.0, 11.5, 14.0})
        p.drawLine(QPointF(8, y), QPointF(16, y));
    QPainterPath sello;
    sello.addEllipse(QPointF(16.5, 16), 3.2, 3.2);
    Figura(p, sello, kRojo, 1.0);
}

void Tarjetas(QPainter& p)
{
    // Painted from back to front: the red card overlaps the green one, and the green one the blue.
    Naipe(p, QRectF(4, 5, 10, 15), -18, kAzul);
    Naipe(p, QRectF(7, 4, 10, 15), 0, kVerde);
    Naipe(p, QRectF(10, 5, 10, 15), 18, kRojo);
}

void Ficha(QPainter& p, QPointF centro, const QColor& color)
{
    QPainterPath borde;
    borde.addEllipse(centro, 6, 6);
    p.setPen(Trazo(kTinta, 1.2));
    p.setBrush(Qt::NoBrush);
    // The outline below uses the pen and empty brush set above, so it counts on Disco leaving both
    // as they were; with a brush set, drawPath would fill over the disc.
    Disco(p, centro, 6, color);
    p.drawPath(borde);
}

void Agregar(QPainter& p)
{
    Ficha(p, {10.5, 11}, kRojo);
    Insignia(p, {17.5, 17.5}, 5, kVerde, Signo::Mas);
}

void Atacar(QPainter& p)
{
    // Two crossed swords.
    for (int lado : {-1, 1}) {
        p.save();
        p.translate(12, 12);
        // A point is turned first and mirrored afterwards, so one upright sword serves for both.
        // Its tip (0, -11) lands near (19.8, 4.2) for lado 1 and near (4.2, 4.2) for lado -1.
        p.scale(lado, 1);
        p.rotate(45);
        QPainterPath hoja;
        hoja.addPolygon(QPolygonF({{-1.5, 4}, {-1.5, -8.5}, {0, -11}, {1.5, -8.5}, {1.5, 4}}));
        hoja.closeSubpath();
        Figura(p, hoja, QColor(214, 222, 230), 1.1);
        QPainterPath guarda, puno;
        guarda.addRoundedRect(QRectF(-4.5, 4, 9, 2.2), 1, 1);
        puno.addRoundedRect(QRectF(-1.2, 6.2, 2.4, 5), 1, 1);
        Figura(p, puno, QColor(120, 72, 40), 1.0);
        Figura(p, guarda, kOro, 1.0);
        p.restore();
    }
}

void Mover(QPainter& p)
{
    Ficha(p, {6.5, 17}, kAzul);
    Ficha(p, {17.5, 17}, kAzul);
    QPainterPath arco;
    arco.moveTo(6.5, 9.5);
    arco.cubicTo(7, 3, 16, 2.5, 17, 7);
    // The same curve is stroked twice: the 1.8 gold line over the 3.6 ink line leaves 0.9 of ink
    // showing on each side.
    p.setPen(Trazo(kTinta, 3.6));
    p.drawPath(arco);
    p.setPen(Trazo(kOroClaro, 1.8));
    p.drawPath(arco);
    QPainterPath punta;
    punta.addPolygon(QPolygonF({{13.5, 6.5}, {20.5, 6}, {17, 11.5}}));
    punta.closeSubpath();
    Figura(p, punta, kOroClaro, 1.0);
}

void TomarTarjeta(QPainter& p)
{
    Naipe(p, QRectF(4, 3, 12, 17), -8, kAzul);
    Insignia(p, {17.5, 17.5}, 5, kVerde, Signo::Mas);
}

void FinTurno(QPainter& p)
{
    // An hourglass whose sand has run out.
    QPainterPath vidrio;
    // The outline runs down the right side and back up the left, mirrored about x 12, with a neck
    // 2 wide at y 12.
    vidrio.moveTo(7, 5);
    vidrio.lineTo(17, 5);
    vidrio.cubicTo(17, 10, 13, 10.5, 13, 12);
    vidrio.cubicTo(13, 13.5, 17, 14, 17, 19);
    vidrio.lineTo(7, 19);
    vidrio.cubicTo(7, 14, 11, 13.5, 11, 12);
    vidrio.cubicTo(11, 10.5, 7, 10, 7, 5);
    vidrio.closeSubpath();
    Figura(p, vidrio, QColor(214, 234, 244), 1.2);
    QPainterPath arena;
    arena.moveTo(8, 18.6);
    arena.cubicTo(9, 15.5, 15, 15.5, 16, 18.6);
    arena.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kOro);
    p.drawPath(arena);
    // The caps span y 2 to 5 and 19 to 22, so they meet the glass exactly at its ends.
    for (qreal y : {3.5, 20.5}) {
        QPainterPath tapa;
        tapa.addRoundedRect(QRectF(5, y - 1.5, 14, 3), 1.2, 1.2);
        Figura(p, tapa, QColor(140, 88, 50), 1.1);
    }
}

// The order is the picture numbering that ImagenBoton uses, counted from 1: entry 12 is the plugs
// apart with a red cross, entry 13 the plugs with a green tick. A new picture needs the array size
// raised too, and an entry left empty would throw when ListaBotones has it drawn.
const std::array<std::function<void(QPainter&)>, 13> kBotones{
    [](QPainter& p) { Enchufes(p, 1.2, QColor(168, 178, 190)); },
    Resincronizar,
    Opciones,
    [](QPainter& p) { Disquete(p); },
    Mision,
    Tarjetas,
    Agregar,
    Atacar,
    Mover,
    TomarTarjeta,
    FinTurno,
    [](QPainter& p) {
        Enchufes(p, 5, QColor(168, 178, 190));
        Insignia(p, {17.5, 18.5}, 4.6, kRojo, Signo::Cruz);
    },
    [](QPainter& p) {
        Enchufes(p, 0, QColor(120, 196, 132));
        Insignia(p, {17.5, 18.5}, 4.6, kVerde, Signo::Visto);
    },
};

} // namespace

ListaImagenes ListaBotones(qreal dpr)
{
    std::vector<QImage> imagenes;
    for (const auto& dibujo : kBotones)
        imagenes.push_back(Glifo(24, dpr, dibujo));
    return ListaImagenes(std::move(imagenes));
}

int ImagenBoton(int boton)
{
    // The eleven buttons in order take pictures 1..11; button 1 starts disconnected.
    static const std::array<int, 14> imagen{0, 12, 2, 3, 4, 0, 5, 6, 0, 7, 8, 9, 10, 11};
    // Buttons outside 1..13 give 0, as the separators 5 and 8 do. After each separator the picture
    // number falls one further behind: button 6 takes picture 5 and button 9 takes picture 7.
    return boton >= 1 && boton <= 13 ? imagen[boton] : 0;
}

} // namespace Pinturas
