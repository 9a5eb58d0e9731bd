// Tokens: where they stand and whether their numbers fit and read.
#include "MundoCliente.h"
#include "Soporte.h"

#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

using namespace Pinturas;
using prueba::kCelda;

namespace {

// The fill of a token and the colour its digits are drawn in, kept as a pair so that a test runs
// over the combinations a player can see.
struct Colores {
    QColor relleno, texto;
};
// The players' token colours and their text colours.
const Colores kJugadores[] = {{Qt::black, Qt::white},          {QColor(255, 0, 255), Qt::white},
                              {QColor(255, 0, 0), Qt::white},  {QColor(0, 0, 255), Qt::white},
                              {QColor(255, 255, 0), Qt::black}, {QColor(0, 255, 0), Qt::black}};

// Paints one token on a transparent 60 x 60 picture, big enough for the place the tests ask for.
// An empty label gives the same token without digits, which is what the digit test subtracts.
QImage Pintada(const LugarFicha& lugar, const Colores& c, const QString& rotulo, bool resaltada, qreal dpr)
{
    QImage imagen(QSize(60, 60) * dpr, QImage::Format_ARGB32_Premultiplied);
    // Must come before the painter is opened: the painter then takes logical coordinates, so the
    // same place serves both densities and a ratio of 2 just gives 120 x 120 pixels for the same
    // 60 x 60 drawing.
    imagen.setDevicePixelRatio(dpr);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    PintarFicha(p, lugar, c.relleno, c.texto, rotulo, resaltada);
    return imagen;
}

// Finds the ink of the digits by comparing the token painted with and without its label, pixel by
// pixel, then measures in logical units how far that ink reaches from the centre and how large its
// box is.
TEST(Ficha, LasCifrasCabenEnSuCirculoYSeLeen)
{
    const LugarFicha lugar = LugarDeFicha(20, QPoint(4, 3), kCelda);
    const QPointF centro = QRectF(lugar.ficha).center();
    const qreal radio = lugar.ficha.width() / 2.0;
    for (qreal dpr : {1.0, 2.0})
        for (const Colores& c : kJugadores)
            for (const char* rotulo : {"1", "7", "38", "88", "100", "888"})
                for (bool resaltada : {false, true}) {
                    const QImage con = Pintada(lugar, c, QString::fromLatin1(rotulo), resaltada, dpr);
                    const QImage sin = Pintada(lugar, c, QString(), resaltada, dpr);
                    QRectF tinta;
                    qreal lejos = 0;
                    for (int y = 0; y < con.height(); ++y)
                        for (int x = 0; x < con.width(); ++x)
                            if (con.pixel(x, y) != sin.pixel(x, y)) {
                                // The middle of the device pixel in logical units: at a ratio of
                                // 2, pixel 33 has its middle at 16.75.
                                const QPointF q = QPointF(x + 0.5, y + 0.5) / dpr;
                                // Going back half a pixel gives the pixel's corner, so the box
                                // covers whole pixels. The box starts null, and uniting a null
                                // rectangle with another yields that other one.
                                tinta |= QRectF(q - QPointF(0.5, 0.5) / dpr, QSizeF(1, 1) / dpr);
                                lejos = std::max(lejos, std::hypot(q.x() - centro.x(), q.y() - centro.y()));
                            }
                    const std::string caso = std::string(rotulo) + (resaltada ? " lit" : "") + " at " +
                                             std::to_string(dpr) + " on " + c.relleno.name().toStdString();
                    // A token 16 wide has a radius of 8, so no ink may lie beyond 6.4 from the
                    // centre. With no ink at all this would pass with 0; the height check below
                    // catches that.
                    EXPECT_LE(lejos, radio * 0.8) << caso << ": the digits reach the rim";
                    EXPECT_GE(tinta.height(), 7.0) << caso << ": too small to read";
                    // A single digit may be as narrow as a "1", hence the lower limit for labels
                    // of one character.
                    EXPECT_GE(tinta.width(), std::strlen(rotulo) > 1 ? 8.0 : 2.5) << caso;
                }
}

TEST(Ficha, ResaltadaSeDistingue)
{
    const LugarFicha lugar = LugarDeFicha(20, QPoint(4, 3), kCelda);
    for (const Colores& c : kJugadores)
        EXPECT_NE(Pintada(lugar, c, QStringLiteral("5"), true, 2), Pintada(lugar, c, QStringLiteral("5"), false, 2))
            << c.relleno.name().toStdString();
}

TEST(Ficha, CadaFichaQuedaSobreSuPaisYDentroDelMapa)
{
    const prueba::MundoCliente m = prueba::LeerMundo(QDir(soporte::CarpetaDatos()).filePath("Cliente.zorv"));
    // A database that could not be opened gives -1 countries here, so the test stops before
    // indexing an empty token table.
    ASSERT_EQ(m.Paises(), 50);
    const QRect mapa(QPoint(), prueba::kTamano);
    for (int k = 1; k <= m.Paises(); ++k) {
        const LugarFicha l = LugarDeFicha(k, m.fichas[k], kCelda);
        EXPECT_EQ(l.ficha.size(), QSize(16, 17));
        EXPECT_EQ(l.rotulo.size(), QSize(16, 13));
        EXPECT_EQ(l.rotulo.left(), l.ficha.left());
        // The gap is one or two pixels because the design's 15 or 30 twips, at 15 twips a pixel,
        // come to 1 or 2.
        EXPECT_TRUE(l.rotulo.top() - l.ficha.top() == 1 || l.rotulo.top() - l.ficha.top() == 2) << k;
        EXPECT_TRUE(mapa.contains(l.ficha) && mapa.contains(l.rotulo)) << "token of " << k << " off the map";
        const QPointF centro = QRectF(l.ficha).center();
        // Integer division turns the token's middle into its cell: a token at (175, 326) has its
        // middle at (183, 334.5), which is column 30 and row 41.
        EXPECT_EQ(m.Pais(int(centro.x()) / kCelda.width(), int(centro.y()) / kCelda.height()), k)
            << "token of " << k << " stands on another cell";
    }
}

TEST(Ficha, LosLugaresQueFijaElDiseno)
{
    struct Fijo {
        int pais;
        QRect ficha, rotulo;
    };
    // Label at (2625, 4905) twips, token top 4890; (3465, 540), 525; (8115, 4485), 4455.
    const Fijo fijos[] = {{1, QRect(175, 326, 16, 17), QRect(175, 327, 16, 13)},
                          {16, QRect(231, 35, 16, 17), QRect(231, 36, 16, 13)},
                          {50, QRect(541, 297, 16, 17), QRect(541, 299, 16, 13)}};
    // The same cell (1, 1) is passed for all three, so the different places expected can come from
    // the country number alone. At 15 twips a pixel, 2625 and 4905 give 175 and 327.
    for (const Fijo& f : fijos) {
        const LugarFicha l = LugarDeFicha(f.pais, QPoint(1, 1), kCelda);
        EXPECT_EQ(l.ficha, f.ficha) << f.pais;
        EXPECT_EQ(l.rotulo, f.rotulo) << f.pais;
    }
}

} // namespace
