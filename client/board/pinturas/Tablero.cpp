// The board picture and the country highlights, painted from the curves.
#include "Contornos.h"
#include "Errores.h"
#include "Estilo.h"
#include "Pinturas.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <set>

namespace Pinturas {

using namespace estilo;

namespace {

// Neighbouring countries of one continent get different shades of its colour.
QColor Tono(const QColor& base, int tono)
{
    // The offset 0.0 in both tables leaves tone 0 as the plain continent colour. The index wraps
    // at five, so tone 5 looks like tone 0 again. A base of saturation 0.5 and lightness 0.6
    // becomes 0.4 and 0.69 at tone 3; the clamps keep pale or grey bases within the range fromHslF
    // accepts.
    static const qreal luz[] = {0.0, 0.05, -0.045, 0.09, -0.02};
    static const qreal saturacion[] = {0.0, -0.05, 0.04, -0.1, 0.1};
    float h, s, l;
    base.getHslF(&h, &s, &l);
    return QColor::fromHslF(h, std::clamp(s + saturacion[tono % 5], 0.0, 1.0), std::clamp(l + luz[tono % 5], 0.0, 1.0));
}

// Reads beyond the grid count as sea, so callers can look at neighbours without testing the edges
// first. With 101 columns, cell (3, 2) is entry 2 * 101 + 3 = 205.
int Pais(const Mundo& m, int c, int r)
{
    return c < 0 || r < 0 || c >= m.columnas || r >= m.filas ? 0 : m.paises[size_t(r) * m.columnas + c];
}

struct Vecindad {
    std::vector<std::set<int>> vecinos; // cells touching, corners included, or a listed border
    // Pairs are stored with the smaller id first, so a lookup has to go through std::minmax as
    // well.
    std::set<std::pair<int, int>> lindantes; // sharing a cell edge
};

// The result is indexed by country id without a check, so paises must be at least the largest id
// in the grid.
Vecindad Vecinos(const Mundo& m, int paises)
{
    Vecindad v;
    v.vecinos.resize(paises + 1);
    auto id = [&](int c, int r) { return Pais(m, c, r); };
    for (int r = 0; r < m.filas; ++r)
        for (int c = 0; c < m.columnas; ++c) {
            const int a = id(c, r);
            // Four of the eight directions are enough: the pair formed with the cell on the left,
            // for example, was already met when that cell was the current one.
            for (auto [dc, dr] : {std::pair{1, 0}, {0, 1}, {1, 1}, {-1, 1}}) {
                const int b = id(c + dc, r + dr);
                if (a > 0 && b > 0 && a != b) {
                    v.vecinos[a].insert(b);
                    v.vecinos[b].insert(a);
                    // A diagonal step makes two countries neighbours for colouring but not
                    // adjoining, so a listed border between countries that touch just at a corner
                    // is still drawn as a crossing.
                    if (dc == 0 || dr == 0)
                        v.lindantes.insert(std::minmax(a, b));
                }
            }
        }
    // Unlike the grid, the border list had no part in working out the number of countries, so its
    // ids are checked before they index the sets.
    for (auto [a, b] : m.limites)
        if (a > 0 && b > 0 && a <= paises && b <= paises && a != b) {
            v.vecinos[a].insert(b);
            v.vecinos[b].insert(a);
        }
    return v;
}

// Greedy colouring in id order: a country takes the lowest tone not used by its lower-numbered
// neighbours of the same continent. If those hold 0 and 2, it gets 1. Higher-numbered neighbours
// have no tone yet and will avoid this one when their turn comes.
std::vector<QColor> Colores(const Mundo& m, const Vecindad& v, int paises)
{
    std::vector<int> tono(paises + 1, -1);
    std::vector<QColor> colores(paises + 1);
    for (int k = 1; k <= paises; ++k) {
        const int continente = k < static_cast<int>(m.continentes.size()) ? m.continentes[k] : 0;
        std::set<int> usados;
        for (int vecino : v.vecinos[k])
            if (vecino < k && vecino < static_cast<int>(m.continentes.size()) && m.continentes[vecino] == continente)
                usados.insert(tono[vecino]);
        tono[k] = 0;
        while (usados.count(tono[k]))
            ++tono[k];
        colores[k] = Tono(ColorContinente(continente), tono[k]);
    }
    return colores;
}

// Sea crossings: a dashed line between the nearest coastal cells of the two
// countries, round the back of the world when that way is shorter.
std::vector<QLineF> Travesias(const Mundo& m, const Vecindad& v, QSizeF celda, qreal ancho)
{
    auto id = [&](int c, int r) { return Pais(m, c, r); };
    // Outside the grid is not sea here, unlike in Pais, so a country does not gain a coast merely
    // by reaching the edge of the map.
    auto mar = [&](int c, int r) { return c >= 0 && r >= 0 && c < m.columnas && r < m.filas && !id(c, r); };
    auto costeras = [&](int pais) {
        std::vector<QPointF> centros;
        for (int r = 0; r < m.filas; ++r)
            for (int c = 0; c < m.columnas; ++c)
                if (id(c, r) == pais && (mar(c - 1, r) || mar(c + 1, r) || mar(c, r - 1) || mar(c, r + 1)))
                    centros.push_back({(c + 0.5) * celda.width(), (r + 0.5) * celda.height()});
        return centros;
    };
    // The ordered pairs in a set turn a border listed in both directions into a single link.
    std::set<std::pair<int, int>> enlaces;
    for (auto [a, b] : m.limites)
        if (a > 0 && b > 0 && a != b && !v.lindantes.count(std::minmax(a, b)))
            enlaces.insert(std::minmax(a, b));
    std::vector<QLineF> lineas;
    for (auto [a, b] : enlaces) {
        qreal mejor = 1e18;
        QPointF desde, salto;
        for (const QPointF& pa : costeras(a))
            for (const QPointF& pb : costeras(b)) {
                QPointF d = pb - pa;
                // With a width of 605, a gap of 500 to the right becomes 500 - 605 = -105: the
                // shorter way leaves by the left edge. Squared lengths are enough for the
                // comparison that follows.
                if (std::abs(d.x()) > ancho / 2)
                    d.rx() -= std::copysign(ancho, d.x());
                const qreal l = QPointF::dotProduct(d, d);
                if (l < mejor) {
                    mejor = l;
                    desde = pa;
                    salto = d;
                }
            }
        // No pair was compared because one of the countries has no cell beside the sea, so there
        // is nothing to join.
        if (mejor == 1e18)
            continue;
        lineas.push_back({desde, desde + salto});
        // Round the back of the world: the line leaves one edge and comes in at the other.
        const QPointF hasta = desde + salto;
        // Starting at x 50 with a jump of -105, the first line ends at -55, off the picture. The
        // second is the same line shifted by 605, from 550 to 655, and shows the part that comes
        // in at the right edge.
        if (hasta.x() < 0 || hasta.x() > ancho)
            lineas.push_back({hasta - QPointF(std::copysign(ancho, hasta.x()), 0), desde - QPointF(std::copysign(ancho, hasta.x()), 0)});
    }
    return lineas;
}

QPen Pluma(const QColor& color, qreal ancho)
{
    return QPen(color, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Qt fills wide antialiased strokes slowly, while lines of one device pixel
// take a fast path: a wider line is laid as hairlines side by side.
void Linea(QPainter& p, const QPainterPath& camino, const QColor& color, qreal ancho, qreal dpr)
{
    // The width beyond one device pixel. A line of 0.7 at ratio 1 gives -0.3 and is stroked once;
    // a line of 1.0 at ratio 2 gives 1, so the hairlines are shifted by 0.25 logical pixels.
    const qreal extra = ancho * dpr - 1;
    if (extra <= 0.05) {
        p.strokePath(camino, Pluma(color, ancho));
        return;
    }
    QColor fina = color;
    // Two overlapping layers of this alpha add up to the requested one: for 0.75 each pass gets
    // 0.5, and 1 - 0.5 * 0.5 = 0.75.
    fina.setAlphaF(1 - std::pow(1 - color.alphaF(), 0.5));
    const QPen pen = Pluma(fina, 1 / dpr);
    const qreal radio = extra / 2 / dpr;
    for (QPointF d : {QPointF(radio, 0), QPointF(-radio, 0), QPointF(0, radio), QPointF(0, -radio)}) {
        p.save();
        p.translate(d);
        p.strokePath(camino, pen);
        p.restore();
    }
}

// The sea is smooth, so it is worked out once at a quarter of the size and
// drawn enlarged: deep blue, darker towards the edges, shallow along the
// coasts (the land blurred).
QImage Mar(const std::vector<QPainterPath>& paises, QSizeF tam)
{
    // Mapa enlarges the result by 4, so the two factors must change together.
    constexpr qreal escala = 0.25;
    // The extra pixel makes up for rounding: 605 x 396 gives 152 x 100, which covers 608 x 400
    // once enlarged.
    QImage mascara((tam * escala).toSize() + QSize(1, 1), QImage::Format_Alpha8);
    mascara.fill(0);
    QPainter m(&mascara);
    m.setRenderHint(QPainter::Antialiasing);
    m.scale(escala, escala);
    for (const QPainterPath& pais : paises)
        m.fillPath(pais, Qt::black);
    m.end();
    Desenfocar(mascara, 2, 3);
    QImage mar(mascara.size(), QImage::Format_RGB32);
    const QPointF centro(mar.width() / 2.0, mar.height() / 2.0);
    const qreal radio = mar.width() * 0.62;
    for (int y = 0; y < mar.height(); ++y) {
        const uchar* a = mascara.constScanLine(y);
        auto* q = reinterpret_cast<QRgb*>(mar.scanLine(y));
        const qreal bajada = qreal(y) / (mar.height() - 1);
        for (int x = 0; x < mar.width(); ++x) {
            const qreal lejos = std::min(1.0, std::hypot(x - centro.x(), y - centro.y()) / radio);
            const QColor hondo = Mezcla(Mezcla(QColor(80, 130, 172), QColor(58, 104, 148), bajada),
                                        QColor(30, 62, 104), lejos * lejos * 0.55);
            // The blurred land is amplified 2.5 times and capped, so the shallow tint reaches its
            // full share of 0.45 from a mask value of 102 upwards and fades to nothing in open
            // water.
            const qreal bajo = std::min(255, a[x] * 5 / 2) * 0.45 / 255;
            q[x] = Mezcla(hondo, QColor(176, 222, 238), bajo).rgb();
        }
    }
    return mar;
}

} // namespace

// The vectors indexed by country leave entry 0 unused, so an id serves directly as the index.
struct Tablero::Datos {
    QSize tamano;
    detalle::Contornos contornos;
    std::vector<QColor> colores;
    std::vector<QRect> rects;
    std::vector<QLineF> travesias;
    QImage mar;

    int Paises() const { return static_cast<int>(colores.size()) - 1; }
    // Must run before an id from outside indexes any of the vectors; the public methods that take
    // a country call it first.
    void Comprobar(int pais) const
    {
        if (pais < 1 || pais > Paises())
            throw mdlInterfase::ErrorEjecucion(mdlInterfase::ErrSubindice,
                                               QStringLiteral("Subíndice fuera del intervalo (país %1)").arg(pais));
    }
};

// The steps build on each other: the country count sizes everything, the neighbourhood feeds both
// colours and crossings, and the sea and the boxes need the finished contours.
Tablero::Tablero(const Mundo& mundo, QSize celda, QSize tamano) : d_(std::make_unique<Datos>())
{
    // The signs are tested before the product because a negative size turns into a huge unsigned
    // one: -1 x -1 would multiply to 1 and match a grid of one cell.
    if (mundo.columnas < 0 || mundo.filas < 0 || mundo.paises.size() != size_t(mundo.columnas) * mundo.filas ||
        celda.isEmpty())
        throw mdlInterfase::ErrorEjecucion(mdlInterfase::ErrArgumentoInvalido, QStringLiteral("La cuadrícula del mapa no es válida"));
    // A country found in the grid counts even when the continent list is too short to include it.
    int paises = static_cast<int>(mundo.continentes.size()) - 1;
    for (int id : mundo.paises)
        paises = std::max(paises, id);
    d_->tamano = tamano;
    d_->contornos = detalle::CalcularContornos(mundo, celda);
    d_->contornos.paises.resize(paises + 1);
    const Vecindad vecindad = Vecinos(mundo, paises);
    d_->colores = Colores(mundo, vecindad, paises);
    d_->travesias = Travesias(mundo, vecindad, celda, tamano.width());
    d_->mar = Mar(d_->contornos.paises, tamano);
    const QRect lienzo(QPoint(0, 0), tamano);
    d_->rects.resize(paises + 1);
    for (int k = 1; k <= paises; ++k) {
        // Rounded outwards so that no partly covered pixel is lost, then cut to the picture. A
        // country with no visible area gets a box of one pixel, which keeps Resaltado from
        // creating an empty image.
        const QRect r = d_->contornos.paises[k].boundingRect().toAlignedRect() & lienzo;
        d_->rects[k] = r.isEmpty() ? QRect(0, 0, 1, 1) : r;
    }
}

// Defined here because unique_ptr needs the complete Datos to destroy it, and the header just
// declares it.
Tablero::~Tablero() = default;
Tablero::Tablero(Tablero&&) noexcept = default;
Tablero& Tablero::operator=(Tablero&&) noexcept = default;

QSize Tablero::Tamano() const
{
    return d_->tamano;
}

QColor Tablero::ColorPais(int pais) const
{
    d_->Comprobar(pais);
    return d_->colores[pais];
}

QRect Tablero::RectPais(int pais) const
{
    d_->Comprobar(pais);
    return d_->rects[pais];
}

// Painted from back to front: sea, graticule, crossings, land, lines, lakes. The crossings run
// between cell centres, so the land must come after them to hide their ends.
QImage Tablero::Mapa(qreal dpr) const
{
    const QSizeF tam = d_->tamano;
    QImage imagen = Lienzo(d_->tamano, dpr);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);

    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(QPointF(), QSizeF(d_->mar.size()) * 4), d_->mar);
    p.restore();
    // A faint graticule.
    p.setPen(Pluma(QColor(255, 255, 255, 24), 0.6));
    for (qreal x = tam.width() / 10; x < tam.width(); x += tam.width() / 10)
        p.drawLine(QPointF(x, 0), QPointF(x, tam.height()));
    for (qreal y = tam.height() / 6; y < tam.height(); y += tam.height() / 6)
        p.drawLine(QPointF(0, y), QPointF(tam.width(), y));

    const detalle::Contornos& c = d_->contornos;
    QPen travesia = Pluma(QColor(240, 248, 255, 200), 1.0);
    // Dash lengths are multiples of the pen width. The flat cap matters, as round caps would
    // lengthen each dash by half a width at both ends and shrink the gaps from 2.5 to 1.5.
    travesia.setDashPattern({2.5, 2.5});
    travesia.setCapStyle(Qt::FlatCap);
    p.setPen(travesia);
    for (const QLineF& l : d_->travesias)
        p.drawLine(l);

    for (int k = 1; k <= d_->Paises(); ++k)
        p.fillPath(c.paises[k], d_->colores[k]);
    Linea(p, c.fronteras, QColor(92, 70, 50, 150), 0.7, dpr);
    Linea(p, c.fronterasContinentales, QColor(70, 50, 36, 210), 1.0, dpr);
    Linea(p, c.costas, QColor(34, 58, 88, 235), 1.0, dpr);
    p.fillPath(c.lagos, QColor(150, 198, 222));
    Linea(p, c.lagos, QColor(34, 58, 88, 140), 0.6, dpr);
    return imagen;
}

QImage Tablero::Resaltado(int pais, qreal dpr) const
{
    d_->Comprobar(pais);
    const QRect r = d_->rects[pais];
    const QPainterPath& forma = d_->contornos.paises[pais];
    // Lit from within: the country's own colour brightened, glowing towards
    // its edge; the glow comes from the blurred shape, with room to blur.
    const int radio = std::max(1, static_cast<int>(std::lround(2.5 * dpr))), margen = 2 * radio;
    QImage imagen = Lienzo(r.size(), dpr);
    // The mask is in device pixels with a margin on all four sides, so the blur near the border of
    // the box works on real surroundings instead of a cut edge.
    QImage mascara(imagen.size() + QSize(2 * margen, 2 * margen), QImage::Format_Alpha8);
    mascara.fill(0);
    {
        QPainter m(&mascara);
        m.setRenderHint(QPainter::Antialiasing);
        // Points pass through these transforms from last to first. At ratio 2 the margin is 10, so
        // with the box at (100, 50) the point (103, 54) lands on (16, 18).
        m.translate(margen, margen);
        m.scale(dpr, dpr);
        m.translate(-r.topLeft());
        m.fillPath(forma, Qt::black);
    }
    // Both masks are needed: the sharp one becomes the alpha, the blurred one tells how near the
    // edge a pixel lies.
    QImage borde = mascara;
    Desenfocar(borde, radio, 1);
    const QColor luz = Mezcla(d_->colores[pais], QColor(255, 250, 228), 0.55);
    const int lr = luz.red(), lg = luz.green(), lb = luz.blue();
    const int dr = 255 - lr, dg = 208 - lg, db = 80 - lb; // towards gold
    for (int y = 0; y < imagen.height(); ++y) {
        const uchar* m = mascara.constScanLine(y + margen) + margen;
        const uchar* b = borde.constScanLine(y + margen) + margen;
        auto* q = reinterpret_cast<QRgb*>(imagen.scanLine(y));
        for (int x = 0; x < imagen.width(); ++x) {
            // Deep inside, the blurred mask is 255 and t is 0, the plain lit colour. From 170
            // downwards t reaches 255, full gold.
            const int t = std::min(255, (255 - b[x]) * 3);
            q[x] = qPremultiply(qRgba(lr + dr * t / 255, lg + dg * t / 255, lb + db * t / 255, m[x]));
        }
    }
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-r.topLeft());
    // This width is exactly one device pixel, so Linea strokes it in a single pass.
    Linea(p, forma, QColor(120, 76, 16, 230), 1 / dpr, dpr);
    return imagen;
}

} // namespace Pinturas
