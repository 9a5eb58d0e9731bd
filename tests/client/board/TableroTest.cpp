// The board window loaded from the real Cliente.zorv: every point of the
// picture maps to the country the grid holds there, the picture agrees with
// the grid, and the tokens show their owners' colours.
#include "ClienteCompleto.h"
#include "SesionCliente.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <map>

using namespace soporte;

namespace {

class Tablero : public ::testing::Test {
protected:
    void SetUp() override
    {
        c.Iniciar();
        // The grid as the file holds it, read apart from the client.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tablero_prueba"));
        db.setDatabaseName(c.instalacion.Cliente() + QStringLiteral("/Cliente.zorv"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(QStringLiteral("SELECT Map_X, Map_Y, Pas_Id FROM Mapa"), db);
        while (q.next())
            celdas[{q.value(0).toInt(), q.value(1).toInt()}] = q.value(2).toInt();
    }
    void TearDown() override { QSqlDatabase::removeDatabase(QStringLiteral("tablero_prueba")); }
    int Celda(int x, int y) const
    {
        const auto it = celdas.find({x, y});
        return it == celdas.end() ? 0 : it->second;
    }
    frmMapa& Mapa() { return c.Principal().Mapa(); }

    ClienteCompleto c;
    std::map<std::pair<int, int>, int> celdas;
};

TEST_F(Tablero, CadaCeldaLlevaASuPais)
{
    const Rejilla& r = Mapa().rejilla;
    ASSERT_EQ(r.intAnchoCelda, 6);
    ASSERT_EQ(r.intAltoCelda, 8);
    int tierra = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x) {
            const int pais = Celda(x, y);
            tierra += pais != 0;
            EXPECT_EQ(r.PaisEn(x * 6 + 3, y * 8 + 4), pais) << x << "," << y;
        }
    EXPECT_GT(tierra, 1000);
}

TEST_F(Tablero, LosBordesYElRedondeo)
{
    const Rejilla& r = Mapa().rejilla;
    struct Caso {
        double x, y;
        int columna, fila;
    };
    // The picture's corners, and positions rounded half to even before the division.
    const Caso casos[] = {{0, 0, 0, 0},       {604, 0, 100, 0},  {0, 395, 0, 49},     {604, 395, 100, 49},
                          {5.5, 4, 1, 0},     {4.5, 4, 0, 0},    {5.49, 4, 0, 0},     {311.5, 207.5, 52, 26}};
    for (const Caso& caso : casos)
        EXPECT_EQ(r.PaisEn(caso.x, caso.y), Celda(caso.columna, caso.fila)) << caso.x << "," << caso.y;
    // Column 100 repeats column 99 for the picture's last pixels.
    for (int y = 0; y < 50; ++y)
        EXPECT_EQ(Celda(100, y), Celda(99, y));
    // Outside the picture is sea.
    for (auto [x, y] : {std::pair{-0.6, 3.0}, {700.0, 3.0}, {3.0, 500.0}, {-20.0, -20.0}})
        EXPECT_EQ(r.PaisEn(x, y), 0);
}

TEST(Rejilla_, ElTamanoDeLasCeldasSeRedondeaAlPar)
{
    Rejilla r;
    r.Dimensiones(100, 50);
    struct Caso {
        QSize interior;
        int ancho, alto;
    };
    for (const Caso& c : {Caso{{601, 425}, 6, 8}, Caso{{650, 475}, 6, 10}, Caso{{605, 396}, 6, 8}}) {
        r.CalcularCeldas(c.interior);
        EXPECT_EQ(r.intAnchoCelda, c.ancho);
        EXPECT_EQ(r.intAltoCelda, c.alto);
    }
}

// The pixel at the centre of every land cell (of its visible part at the
// picture's lower edge) has its country's colour.
TEST_F(Tablero, ElDibujoCoincideConLaRejilla)
{
    const QImage imagen = Mapa().grab().toImage();
    ASSERT_EQ(imagen.size(), frmMapa::TamanoMapa);
    const Pinturas::Tablero* dibujo = Mapa().Dibujo();
    ASSERT_NE(dibujo, nullptr);
    int distintos = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            if (const int pais = Celda(x, y)) {
                const QColor visto = imagen.pixelColor(x * 6 + 3, std::min(y * 8 + 4, 395));
                if (visto.rgb() != dibujo->ColorPais(pais).rgb()) {
                    ++distintos;
                    ADD_FAILURE() << "cell " << x << "," << y << " country " << pais;
                }
            }
    EXPECT_EQ(distintos, 0);
}

TEST_F(Tablero, LasFichasMuestranASuDuenoYSusTropas)
{
    RecibirEn(c.Sesion(), QStringLiteral("#404||#301|7|3|12|0|#301|30|5|4|0|"));
    EXPECT_TRUE(c.Principal().Mapa().FichaPais(7).visible);
    EXPECT_EQ(Mapa().FichaPais(7).tropas, "12");
    const QImage imagen = Mapa().grab().toImage();
    // The token is shaded: of the six players' colours, its owner's is the nearest.
    const QColor jugadores[] = {{0, 0, 0},     {255, 0, 255}, {255, 0, 0},
                                {0, 0, 255},   {255, 255, 0}, {0, 255, 0}};
    auto masCercano = [&](const QColor& visto) {
        int mejor = 0, distancia = 1 << 30;
        for (int k = 0; k < 6; ++k) {
            const int d = std::abs(visto.red() - jugadores[k].red()) + std::abs(visto.green() - jugadores[k].green()) +
                          std::abs(visto.blue() - jugadores[k].blue());
            if (d < distancia) {
                distancia = d;
                mejor = k + 1;
            }
        }
        return mejor;
    };
    for (auto [pais, color] : {std::pair{7, 3}, std::pair{30, 5}}) {
        const QRect ficha = Mapa().Lugar(pais).ficha;
        // Inside the circle, left of the digits.
        EXPECT_EQ(masCercano(imagen.pixelColor(ficha.left() + 3, ficha.center().y())), color) << pais;
    }
    // A highlighted country is lit: its picture changes where it is.
    const QRect rect = Mapa().Dibujo()->RectPais(7);
    Mapa().MostrarImgPais(7, 7);
    const QImage lit = Mapa().grab(rect).toImage();
    EXPECT_NE(lit, imagen.copy(rect));
}

} // namespace
