// Country tokens: their places on the board and their painting.
#include "Estilo.h"
#include "Pinturas.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace Pinturas {

using namespace estilo;

namespace {

// The board's design: circle 240 x 255 twips, label 240 x 195, 15 twips a pixel,
// on cells of 6 x 8 pixels.
constexpr QSize kFicha{16, 17};
constexpr QSize kRotulo{16, 13};
constexpr QSize kCeldaDiseno{6, 8};

// The places the design fixes, in twips: label left and top, token top.
struct LugarFijo {
    int pais, izquierda, arriba, arribaFicha;
};
constexpr LugarFijo kFijos[] = {
    {1, 2625, 4905, 4890},
    {16, 3465, 540, 525},
    {50, 8115, 4485, 4455},
};

} // namespace

LugarFicha LugarDeFicha(int pais, QPoint celda, QSize tamanoCelda)
{
    const qreal ex = qreal(tamanoCelda.width()) / kCeldaDiseno.width();
    const qreal ey = qreal(tamanoCelda.height()) / kCeldaDiseno.height();
    for (const LugarFijo& f : kFijos)
        if (f.pais == pais) {
            const int x = static_cast<int>(std::lround(f.izquierda / 15.0 * ex));
            return {QRect(QPoint(x, static_cast<int>(std::lround(f.arribaFicha / 15.0 * ey))), kFicha),
                    QRect(QPoint(x, static_cast<int>(std::lround(f.arriba / 15.0 * ey))), kRotulo)};
        }
    // Centred on the cell, the label one pixel below the circle's top.
    const int x = celda.x() * tamanoCelda.width() + tamanoCelda.width() / 2 - kFicha.width() / 2;
    const int y = celda.y() * tamanoCelda.height() + tamanoCelda.height() / 2 - kFicha.height() / 2;
    return {QRect(QPoint(x, y), kFicha), QRect(QPoint(x, y + 1), kRotulo)};
}

void PintarFicha(QPainter& p, const LugarFicha& lugar, const QColor& relleno, const QColor& texto,
                 const QString& rotulo, bool resaltada)
{
    p.save();
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QRectF caja(lugar.ficha);
    const QPointF centro = caja.center();
    const qreal radio = std::min(caja.width(), caja.height()) / 2;
    Disco(p, centro, radio, relleno);
    if (resaltada) {
        p.setPen(QPen(texto, radio * 0.16));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centro, radio * 0.9, radio * 0.9);
    }
    if (!rotulo.isEmpty()) {
        // The digits fill the circle's middle; longer counts are narrowed
        // rather than shrunk, so they keep their height.
        const qreal ancho = radio * (rotulo.size() > 2 ? 1.5 : 1.4);
        QFont fuente = Fuente(radio * (rotulo.size() > 2 ? 1.08 : 1.28), resaltada, false, true);
        QRectF tinta = QFontMetricsF(fuente).tightBoundingRect(rotulo);
        const qreal estrecho = std::min(1.0, ancho / tinta.width());
        p.translate(centro);
        p.scale(estrecho, 1);
        p.setFont(fuente);
        p.setPen(texto);
        p.drawText(-tinta.center(), rotulo);
    }
    p.restore();
}

ListaImagenes ListaFichas(qreal dpr)
{
    std::vector<QImage> imagenes;
    for (const QColor& color : kColoresJugador) {
        QImage chip = Lienzo({16, 16}, dpr);
        QPainter p(&chip);
        Preparar(p, chip, 16);
        Disco(p, {8, 7.6}, 6.6, color);
        imagenes.push_back(chip);
    }
    // Traffic with the server: two arrows passing each other in a small badge.
    QImage trafico = Lienzo({16, 16}, dpr);
    QPainter p(&trafico);
    Preparar(p, trafico, 24);
    QPainterPath arriba, abajo;
    arriba.addPolygon(QPolygonF({{5, 10}, {9.5, 3.5}, {14, 10}, {11, 10}, {11, 20}, {8, 20}, {8, 10}}));
    arriba.closeSubpath();
    abajo.addPolygon(QPolygonF({{10, 14}, {14.5, 20.5}, {19, 14}, {16, 14}, {16, 4}, {13, 4}, {13, 14}}));
    abajo.closeSubpath();
    Figura(p, arriba, kVerde, 1.2);
    Figura(p, abajo, kOro, 1.2);
    p.end();
    imagenes.push_back(trafico);
    return ListaImagenes(std::move(imagenes));
}

} // namespace Pinturas
