/*
 * Gives the pictures their shared canvas, colours, fonts and shading. Lienzo comes first, because
 * Preparar reads the logical width of the finished canvas to scale a painter to design units.
 * Figura lays down Sombra before its own fill, while Disco paints a shadow of its own. These three
 * drawing helpers restore the painter they are given, whereas the scale set by Preparar stays in
 * force.
 */
#include "Estilo.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <vector>
#include <cmath>

namespace Pinturas::estilo {

QColor ColorContinente(int continente)
{
    static const std::array<QColor, 7> colores{
        QColor(222, 222, 214), // no continent
        QColor(229, 196, 120), // África: sand
        QColor(232, 170, 122), // América del Norte: apricot
        QColor(200, 128, 104), // América del Sur: terracotta
        QColor(164, 196, 130), // Asia: sage
        QColor(180, 160, 204), // Europa: lavender
        QColor(112, 186, 170), // Oceanía: sea green
    };
    // A number outside 1..6 gets the grey of entry 0, so the index stays inside the array.
    return continente >= 1 && continente <= 6 ? colores[continente] : colores[0];
}

QImage Lienzo(QSize logico, qreal dpr)
{
    QImage lienzo(logico * dpr, QImage::Format_ARGB32_Premultiplied);
    lienzo.setDevicePixelRatio(dpr);
    // A new QImage holds uninitialised memory, so it must be cleared before painting.
    lienzo.fill(Qt::transparent);
    return lienzo;
}

void Preparar(QPainter& p, const QImage& lienzo, qreal unidades)
{
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // A 16-pixel picture spanning 24 units gets 16 / 24 = 0.667 pixels a unit; QPainter applies
    // the device pixel ratio on top by itself.
    const qreal escala = lienzo.deviceIndependentSize().width() / unidades;
    p.scale(escala, escala);
}

QPen Trazo(const QColor& color, qreal ancho)
{
    QPen pen(color, ancho);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

void Sombra(QPainter& p, const QPainterPath& forma, qreal desplazamiento)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 34));
    p.drawPath(forma.translated(desplazamiento * 0.4, desplazamiento * 1.4));
    p.setBrush(QColor(0, 0, 0, 44));
    p.drawPath(forma.translated(desplazamiento * 0.2, desplazamiento * 0.8));
    p.restore();
}

void Figura(QPainter& p, const QPainterPath& forma, const QColor& color, qreal ancho)
{
    Sombra(p, forma);
    const QRectF caja = forma.boundingRect();
    QLinearGradient luz(caja.topLeft(), caja.bottomLeft());
    luz.setColorAt(0, color.lighter(122));
    luz.setColorAt(1, color.darker(110));
    p.save();
    p.setBrush(luz);
    p.setPen(Trazo(kTinta, ancho));
    p.drawPath(forma);
    p.restore();
}

QColor Mezcla(const QColor& a, const QColor& b, qreal t)
{
    // t = 0 gives a and t = 1 gives b; a channel going from 192 to 255 at 0.38 becomes 216.
    auto canal = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(canal(a.red(), b.red()), canal(a.green(), b.green()), canal(a.blue(), b.blue()),
                  canal(a.alpha(), b.alpha()));
}

QFont Fuente(qreal pixeles, bool negrita, bool serif, bool condensada)
{
    QFont f(serif ? QStringLiteral("DejaVu Serif")
                  : (condensada ? QStringLiteral("DejaVu Sans Condensed") : QStringLiteral("DejaVu Sans")));
    // Pixel sizes must be above 0, so tiny results are raised to 1.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixeles))));
    f.setBold(negrita);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

namespace {
// One pass along rows (paso 1) or columns (paso = bytes per line) of each line.
void Caja(uchar* datos, int lineas, int largo, qsizetype salto, qsizetype paso, int radio)
{
    // The line is copied because results overwrite it while later windows still need the old
    // values.
    std::vector<int> fila(static_cast<size_t>(largo));
    for (int l = 0; l < lineas; ++l) {
        uchar* base = datos + l * salto;
        for (int i = 0; i < largo; ++i)
            fila[i] = base[i * paso];
        // The sum starts as the window centred on the first pixel, with the end pixels repeated
        // beyond the edges.
        int suma = 0;
        for (int i = -radio; i <= radio; ++i)
            suma += fila[std::clamp(i, 0, largo - 1)];
        const int ventana = 2 * radio + 1;
        for (int i = 0; i < largo; ++i) {
            base[i * paso] = static_cast<uchar>(suma / ventana);
            suma += fila[std::min(i + radio + 1, largo - 1)] - fila[std::max(i - radio, 0)];
        }
    }
}
} // namespace

void Desenfocar(QImage& alfa, int radio, int pasadas)
{
    for (int i = 0; i < pasadas; ++i) {
        Caja(alfa.bits(), alfa.height(), alfa.width(), alfa.bytesPerLine(), 1, radio);
        // Swapping the two strides turns the pass to columns: neighbouring columns start 1 byte
        // apart, which holds only for one byte per pixel.
        Caja(alfa.bits(), alfa.width(), alfa.height(), 1, alfa.bytesPerLine(), radio);
    }
}

void Disco(QPainter& p, const QPointF& centro, qreal radio, const QColor& relleno)
{
    p.save();
    p.setPen(Qt::NoPen);
    // Shadow on the board, then the disc, its rim and a gloss on its upper half.
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(centro + QPointF(0.25 * radio / 8, 1.1 * radio / 8), radio, radio);
    const bool oscuro = relleno.lightnessF() < 0.3;
    // A dark disc gets a lighter rim, since a darker one would not show on black.
    const QColor borde = oscuro ? Mezcla(relleno, Qt::white, 0.38) : Mezcla(relleno, Qt::black, 0.42);
    p.setBrush(borde);
    p.drawEllipse(centro, radio, radio);
    p.setBrush(relleno);
    p.drawEllipse(centro, radio * 0.86, radio * 0.86);
    QRadialGradient brillo(centro + QPointF(-0.3 * radio, -0.55 * radio), radio * 0.9);
    brillo.setColorAt(0, QColor(255, 255, 255, oscuro ? 90 : 120));
    brillo.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(brillo);
    p.drawEllipse(centro, radio * 0.86, radio * 0.86);
    p.restore();
}

} // namespace Pinturas::estilo
