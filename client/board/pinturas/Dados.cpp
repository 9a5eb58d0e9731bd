// The six faces of a die.
#include "Motivos.h"
#include "Pinturas.h"

#include <QRadialGradient>

namespace Pinturas {

using namespace estilo;

namespace {

// valor must lie in 1..6, since it indexes the patterns directly as caras[valor - 1].
void Cara(QPainter& p, int valor)
{
    QPainterPath cuerpo;
    cuerpo.addRoundedRect(QRectF(2.5, 2.5, 19, 19), 4.2, 4.2);
    Sombra(p, cuerpo, 0.8);
    QRadialGradient marfil(QPointF(8, 7), 20);
    marfil.setColorAt(0, QColor(255, 253, 246));
    marfil.setColorAt(1, QColor(226, 216, 192));
    p.setPen(Trazo(kTinta, 1.1));
    p.setBrush(marfil);
    p.drawPath(cuerpo);
    // Pips on a three by three grid, as each face places them.
    static const char* const caras[] = {"    x    ", "x       x", "x   x   x", "x x   x x", "x x x x x", "x xx xx x"};
    const qreal pos[] = {7.2, 12, 16.8};
    for (int i = 0; i < 9; ++i) {
        // Character i stands for column i % 3 and row i / 3: for a two, the marks at 0 and 8 land
        // on (7.2, 7.2) and (16.8, 16.8), opposite corners.
        if (caras[valor - 1][i] != 'x')
            continue;
        const QPointF centro(pos[i % 3], pos[i / 3]);
        QRadialGradient hueco(centro + QPointF(-0.5, -0.6), 2.4);
        const QColor color = valor == 1 ? kRojo : kTinta;
        hueco.setColorAt(0, color.lighter(150));
        hueco.setColorAt(1, color);
        p.setPen(Qt::NoPen);
        p.setBrush(hueco);
        p.drawEllipse(centro, valor == 1 ? 2.6 : 1.9, valor == 1 ? 2.6 : 1.9);
    }
}

} // namespace

ListaImagenes ListaDados(qreal dpr)
{
    // Faces go in by rising value, and the list counts from 1, so Imagen(valor) returns the face
    // with that many pips.
    std::vector<QImage> caras;
    for (int valor = 1; valor <= 6; ++valor)
        caras.push_back(motivos::Glifo(48, dpr, [valor](QPainter& p) { Cara(p, valor); }));
    return ListaImagenes(std::move(caras));
}

} // namespace Pinturas
