// The board picture and the highlights against the real hit grid they are
// drawn from: the client's pristine map database.
#include "Errores.h"
#include "MundoCliente.h"
#include "Soporte.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>

using namespace Pinturas;
using prueba::kCelda;
using prueba::kTamano;

namespace {

// Read from disk on first use and then shared by the tests, which take it as constant; a test that
// needs a changed world copies it.
const prueba::MundoCliente& Cliente()
{
    static const prueba::MundoCliente m = prueba::LeerMundo(QDir(soporte::CarpetaDatos()).filePath("Cliente.zorv"));
    return m;
}

// Built once from the shared world, which its first call also loads. The tests ask this one board
// for both densities.
const Tablero& ElTablero()
{
    static const Tablero t(Cliente().mundo, kCelda, kTamano);
    return t;
}

// The middle of a cell in logical pixels: cell (0, 0) gives (3, 4). With cells of 6 x 8 both
// values are whole numbers.
QPointF CentroLogico(int c, int r)
{
    return {(c + 0.5) * kCelda.width(), (r + 0.5) * kCelda.height()};
}

// The device pixel under the middle of a cell, none when that lies off the picture.
std::optional<QPoint> Centro(int c, int r, qreal dpr)
{
    // The grid is larger than the picture. Column 100 has its middle at 603, inside the 605 width,
    // but row 49 has it at 396, already past the last pixel line, so rows 49 and 50 yield nothing.
    const QPointF p = CentroLogico(c, r);
    if (p.x() >= kTamano.width() || p.y() >= kTamano.height())
        return std::nullopt;
    return QPoint(int(std::floor(p.x() * dpr)), int(std::floor(p.y() * dpr)));
}

// Every cell of the grid whose middle the picture shows.
void CadaCelda(qreal dpr, const std::function<void(int c, int r, int pais, QPoint centro)>& f)
{
    // Goes row by row from the top, and from left to right within a row, so the first cell a
    // caller sees of a country is the leftmost of its top row.
    const auto& m = Cliente();
    for (int r = 0; r < m.mundo.filas; ++r)
        for (int c = 0; c < m.mundo.columnas; ++c)
            if (const auto q = Centro(c, r, dpr))
                f(c, r, m.Pais(c, r), *q);
}

std::string Celda(int c, int r)
{
    return "(" + std::to_string(c) + "," + std::to_string(r) + ")";
}

// The parameter is the device pixel ratio; the instantiation further down runs the tests of this
// fixture at 1 and at 2.
class PorDensidad : public ::testing::TestWithParam<qreal> {};

TEST_P(PorDensidad, ElCentroDeCadaCeldaDeTierraTieneElColorDeSuPais)
{
    const qreal dpr = GetParam();
    ASSERT_EQ(Cliente().Paises(), 50);
    const QImage mapa = ElTablero().Mapa(dpr);
    ASSERT_EQ(mapa.size(), kTamano * dpr);
    EXPECT_EQ(mapa.devicePixelRatio(), dpr);
    int celdas = 0;
    std::vector<std::string> fallos;
    // Failures are gathered and told once, with their number and the first of them, instead of one
    // message for each of a thousand cells.
    CadaCelda(dpr, [&](int c, int r, int pais, QPoint q) {
        if (pais == 0)
            return;
        ++celdas;
        if (mapa.pixel(q) != ElTablero().ColorPais(pais).rgb())
            fallos.push_back(Celda(c, r) + " of country " + std::to_string(pais));
    });
    // Guards against an empty pass: with no land cells visited, there would be no failures either.
    EXPECT_GT(celdas, 1500);
    EXPECT_TRUE(fallos.empty()) << fallos.size() << " cells off their colour, first " << fallos.front();
}

// Fill from each country's first cell over the pixels of its exact colour:
// it reaches all its cells, and leaves no pixel of its colour on its own
// cells or their neighbours unreached (no detached sliver).
TEST_P(PorDensidad, CadaPaisEsUnaSolaPieza)
{
    const qreal dpr = GetParam();
    const QImage mapa = ElTablero().Mapa(dpr).convertToFormat(QImage::Format_RGB32);
    const auto& m = Cliente();
    const int w = mapa.width(), h = mapa.height();
    // Holds the number of the country whose fill reached the pixel, 0 for none. It is shared by
    // all the fills, so if two touching countries had the same colour, the earlier fill would take
    // the pixels of the later one and its cells would show as cut off.
    std::vector<int> alcanzado(size_t(w) * h, 0);
    // The cell under a device pixel, taken at the pixel's middle: at a ratio of 2, pixel 11 falls
    // at 5.75, in column 0, and pixel 12 at 6.25, in column 1. The last pixels fall in column 100
    // and row 49, so the grid index stays in range.
    auto paisEn = [&](int x, int y) {
        const int c = int(std::floor((x + 0.5) / dpr / kCelda.width()));
        const int r = int(std::floor((y + 0.5) / dpr / kCelda.height()));
        return m.Pais(c, r);
    };
    for (int k = 1; k <= m.Paises(); ++k) {
        const QRgb color = ElTablero().ColorPais(k).rgb();
        std::optional<QPoint> inicio;
        CadaCelda(dpr, [&](int, int, int pais, QPoint q) {
            if (pais == k && !inicio)
                inicio = q;
        });
        ASSERT_TRUE(inicio) << "country " << k << " shows no cell";
        std::deque<QPoint> cola{*inicio};
        alcanzado[size_t(inicio->y()) * w + inicio->x()] = k;
        while (!cola.empty()) {
            const QPoint q = cola.front();
            cola.pop_front();
            // Four neighbours and no diagonals: two parts that touch just at a corner count as
            // separate pieces.
            for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint n = q + d;
                if (n.x() < 0 || n.y() < 0 || n.x() >= w || n.y() >= h)
                    continue;
                int& marca = alcanzado[size_t(n.y()) * w + n.x()];
                // A pixel is marked when it is queued, not when it is taken out, so it enters the
                // queue once and the fill ends.
                if (marca == 0 && mapa.pixel(n) == color) {
                    marca = k;
                    cola.push_back(n);
                }
            }
        }
        CadaCelda(dpr, [&](int c, int r, int pais, QPoint q) {
            if (pais == k) {
                EXPECT_EQ(alcanzado[size_t(q.y()) * w + q.x()], k) << "cell " << Celda(c, r) << " cut off from " << k;
            }
        });
    }
    // Counted after all the fills are done. A pixel counts when it lies on a cell of a country,
    // has that country's colour and was not reached by its fill.
    int sueltos = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int k = paisEn(x, y);
            sueltos += k > 0 && alcanzado[size_t(y) * w + x] != k && mapa.pixel(x, y) == ElTablero().ColorPais(k).rgb();
        }
    EXPECT_EQ(sueltos, 0) << "pixels of a country's colour apart from it";
}

// Looks at the middle of each visible cell in the highlight of each country: fully opaque on the
// country's own cells, fully transparent on the others, sea included.
TEST_P(PorDensidad, CadaResaltadoCubreSusCeldasYNingunaAjena)
{
    const qreal dpr = GetParam();
    for (int k = 1; k <= Cliente().Paises(); ++k) {
        const QRect rect = ElTablero().RectPais(k);
        const QImage luz = ElTablero().Resaltado(k, dpr);
        ASSERT_FALSE(rect.isEmpty());
        // The highlight is a picture of the country's rectangle alone, not of the whole board, so
        // its size must follow that rectangle and the density.
        ASSERT_EQ(luz.size(), rect.size() * dpr) << "country " << k;
        ASSERT_TRUE(QRect(QPoint(), kTamano).contains(rect));
        CadaCelda(dpr, [&](int c, int r, int pais, QPoint) {
            const QPointF p = CentroLogico(c, r);
            if (!rect.contains(p.toPoint())) {
                // The rectangle must hold all the visible cells of its country; a cell outside it
                // has no pixel in the highlight to look at.
                EXPECT_NE(pais, k) << "cell " << Celda(c, r) << " outside the highlight of " << k;
                return;
            }
            // From board to highlight coordinates: the corner is taken off first, in logical
            // units, and the rest is scaled. With a corner at (50, 40), a middle at (63, 44)
            // becomes pixel (26, 8) at a ratio of 2.
            const QPointF en = (p - rect.topLeft()) * dpr;
            const int alfa = qAlpha(luz.pixel(int(std::floor(en.x())), int(std::floor(en.y()))));
            if (pais == k) {
                EXPECT_EQ(alfa, 255) << "cell " << Celda(c, r) << " not lit in highlight " << k;
            } else {
                EXPECT_EQ(alfa, 0) << "highlight " << k << " covers cell " << Celda(c, r) << " of " << pais;
            }
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Densidades, PorDensidad, ::testing::Values(1.0, 2.0));

// Open sea means a sea cell with no land within two cells in any direction, a block of 5 x 5;
// positions beyond the grid count as sea. Cells nearer the coast are not judged.
TEST(Tablero, ElMarAbiertoNoTieneColorDeTierra)
{
    const auto& m = Cliente();
    const QImage mapa = ElTablero().Mapa(1);
    std::set<QRgb> tierra;
    for (int k = 1; k <= m.Paises(); ++k)
        tierra.insert(ElTablero().ColorPais(k).rgb());
    int abiertas = 0;
    CadaCelda(1, [&](int c, int r, int pais, QPoint q) {
        for (int dr = -2; dr <= 2; ++dr)
            for (int dc = -2; dc <= 2; ++dc) {
                const int cc = c + dc, rr = r + dr;
                // Leaves the lambda, and so skips the cell, at the first land found. The range
                // checks come before the lookup, which does not check its index.
                if (pais || (cc >= 0 && rr >= 0 && cc < m.mundo.columnas && rr < m.mundo.filas && m.Pais(cc, rr)))
                    return;
            }
        ++abiertas;
        EXPECT_FALSE(tierra.count(mapa.pixel(q))) << "open sea at " << Celda(c, r) << " painted as land";
    });
    EXPECT_GT(abiertas, 500);
}

// A second board built from the same world must give equal pictures and rectangles, so the
// painting depends on nothing but its input.
TEST(Tablero, LaMismaEntradaDaLosMismosBytes)
{
    const Tablero otro(Cliente().mundo, kCelda, kTamano);
    EXPECT_EQ(otro.Mapa(2), ElTablero().Mapa(2));
    for (int k : {1, 16, 33, 50}) {
        EXPECT_EQ(otro.Resaltado(k, 2), ElTablero().Resaltado(k, 2));
        EXPECT_EQ(otro.RectPais(k), ElTablero().RectPais(k));
    }
}

TEST(Tablero, UnaCuadriculaQueNoCuadraEsElError5)
{
    // A copy, so the shared world stays whole. One cell less leaves 5150 where 101 x 51 needs
    // 5151.
    Mundo roto = Cliente().mundo;
    roto.paises.pop_back();
    try {
        Tablero t(roto, kCelda, kTamano);
        ADD_FAILURE() << "no error";
    } catch (const mdlInterfase::ErrorEjecucion& e) {
        EXPECT_EQ(e.numero(), mdlInterfase::ErrArgumentoInvalido);
    }
    // A default world is accepted, not refused as a mismatch, and still gives a picture of the
    // full size.
    Mundo vacio;
    EXPECT_EQ(Tablero(vacio, kCelda, kTamano).Mapa(1).size(), kTamano) << "no map still paints the sea";
}

TEST(Tablero, UnPaisFueraDeLaTablaEsElError9)
{
    // The calls are wrapped in lambdas so that they run inside the try below. Countries go from 1
    // to 50, so 0 and 51 are the nearest numbers outside on either side.
    const std::vector<std::function<void()>> usos{
        [] { ElTablero().ColorPais(0); },        [] { ElTablero().ColorPais(51); },
        [] { ElTablero().RectPais(-1); },        [] { ElTablero().Resaltado(0, 1); },
        [] { ElTablero().Resaltado(256, 2); },
    };
    for (const auto& uso : usos) {
        try {
            uso();
            ADD_FAILURE() << "no error";
        } catch (const mdlInterfase::ErrorEjecucion& e) {
            EXPECT_EQ(e.numero(), mdlInterfase::ErrSubindice);
        }
    }
}

} // namespace
