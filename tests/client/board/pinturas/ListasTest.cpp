// The image lists and the single pictures: their numbering, their sizes at
// both densities, and the run-time error 9 for an index out of range.
#include "Errores.h"
#include "Pinturas.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace Pinturas;

namespace {

// True as soon as one pixel is not fully transparent; a null picture has no rows and counts as
// blank.
bool Pintada(const QImage& imagen)
{
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            if (qAlpha(imagen.pixel(x, y)) > 0)
                return true;
    return false;
}

// Checks a picture against its logical size: 16 x 16 at a ratio of 2 must hold 32 x 32 pixels and
// carry the ratio, or it would be drawn at twice its size.
void Tamano(const QImage& imagen, QSize logico, qreal dpr, const std::string& que)
{
    EXPECT_EQ(imagen.size(), logico * dpr) << que;
    EXPECT_EQ(imagen.devicePixelRatio(), dpr) << que;
    EXPECT_TRUE(Pintada(imagen)) << que << " is blank";
}

// One row of the table below: the list's name for the messages, the function that builds it at a
// density, how many pictures it must hold and their logical size.
struct Lista {
    const char* nombre;
    ListaImagenes (*hacer)(qreal);
    int cantidad;
    QSize tamano;
};

const Lista kListas[] = {
    {"imgLstFichas", ListaFichas, 7, {16, 16}},  {"imgLstBotones", ListaBotones, 13, {24, 24}},
    {"imgLstIconos", ListaIconos, 2, {32, 32}},  {"iLstDados", ListaDados, 6, {48, 48}},
    {"figuras", ListaFiguras, 4, {97, 147}},     {"cmdStopPlay", ListaStopPlay, 2, {17, 17}},
};

TEST(Listas, NumeradasDesdeUnoYFueraDeRangoElError9)
{
    for (const Lista& l : kListas)
        for (qreal dpr : {1.0, 2.0}) {
            const ListaImagenes lista = l.hacer(dpr);
            // Fatal on purpose: with another count the loop below would ask for pictures that are
            // not there.
            ASSERT_EQ(lista.Cantidad(), l.cantidad) << l.nombre;
            for (int i = 1; i <= l.cantidad; ++i) {
                Tamano(lista.Imagen(i), l.tamano, dpr, std::string(l.nombre) + " " + std::to_string(i));
                // Comparing with the earlier pictures covers each pair once, so a picture entered
                // twice under two numbers is found and both numbers are told.
                for (int j = 1; j < i; ++j)
                    EXPECT_NE(lista.Imagen(i), lista.Imagen(j)) << l.nombre << " " << i << " repeats " << j;
            }
            // Both sides of the range: zero, a negative, the first number past the end (14 for the
            // 13 buttons) and one far beyond.
            for (int fuera : {0, -1, l.cantidad + 1, 255}) {
                try {
                    lista.Imagen(fuera);
                    // Reached when the call returned normally. An exception of another type is not
                    // caught here, and googletest reports it as a failure of the test.
                    ADD_FAILURE() << l.nombre << " " << fuera << " raised nothing";
                } catch (const mdlInterfase::ErrorEjecucion& e) {
                    EXPECT_EQ(e.numero(), mdlInterfase::ErrSubindice) << l.nombre;
                }
            }
        }
}

// Samples one point in the body of the token, logical (8, 11), which is pixel (16, 22) at a ratio
// of 2. The pixel must match exactly, opacity included, since rgb() gives an opaque colour.
// Pictures count from 1 and the array from 0. The seventh picture is left out because it has no
// player's colour to compare with.
TEST(Listas, LasFichasTienenElColorDeCadaJugador)
{
    const QColor colores[] = {Qt::black, QColor(255, 0, 255), QColor(255, 0, 0),
                              QColor(0, 0, 255), QColor(255, 255, 0), QColor(0, 255, 0)};
    for (qreal dpr : {1.0, 2.0}) {
        const ListaImagenes fichas = ListaFichas(dpr);
        for (int i = 1; i <= 6; ++i)
            EXPECT_EQ(fichas.Imagen(i).pixel(QPoint(8, 11) * dpr), colores[i - 1].rgb()) << i;
    }
}

// Checks the table from button number to picture number. Buttons 5 and 8 have no picture and give
// 0; the other eleven must have one each, from 1 to 13, with none shared.
TEST(Listas, CadaBotonConSuImagen)
{
    EXPECT_EQ(ImagenBoton(1), 12);
    std::set<int> usadas;
    for (int b = 1; b <= 13; ++b) {
        const int i = ImagenBoton(b);
        if (b == 5 || b == 8) {
            EXPECT_EQ(i, 0) << b;
            continue;
        }
        EXPECT_TRUE(i >= 1 && i <= 13) << b;
        // The insertion reports false when the number is already in the set, which means an
        // earlier button uses that picture.
        EXPECT_TRUE(usadas.insert(i).second) << "button " << b << " shares picture " << i;
    }
    EXPECT_FALSE(usadas.count(13)) << "13 is button 1 while connected";
    // Unlike the image lists, a button number out of range gives 0 and raises no error.
    for (int fuera : {0, 14, -3})
        EXPECT_EQ(ImagenBoton(fuera), 0);
}

TEST(Pinturas, CadaImagenConSuTamanoYSiempreIgual)
{
    struct Suelta {
        const char* nombre;
        // A std::function, because the icons that also take a size are wrapped in lambdas that fix
        // it, while the others are named directly.
        std::function<QImage(qreal)> hacer;
        QSize tamano;
    };
    const Suelta sueltas[] = {
        {"IconoPrograma", [](qreal d) { return IconoPrograma(32, d); }, {32, 32}},
        {"IconoChat", [](qreal d) { return IconoChat(16, d); }, {16, 16}},
        {"IconoTropas", [](qreal d) { return IconoTropas(16, d); }, {16, 16}},
        {"BandejaNormal", [](qreal d) { return BandejaNormal(22, d); }, {22, 22}},
        {"BandejaTurno", [](qreal d) { return BandejaTurno(22, d); }, {22, 22}},
        {"FondoInicio", FondoInicio, {379, 302}},
        {"FondoMensaje", FondoMensaje, {252, 140}},
        {"FondoMision", FondoMision, {247, 138}},
        {"Logo", Logo, {100, 25}},
        {"MisionCumplida", MisionCumplida, {68, 66}},
        {"GlifoGuardarDefecto", GlifoGuardarDefecto, {16, 16}},
        {"GlifoRecuperarDefecto", GlifoRecuperarDefecto, {16, 16}},
        {"TarjetaVacia", TarjetaVacia, {97, 147}},
        {"EtapaBienvenida", EtapaBienvenida, {64, 64}},
        {"EtapaOrganizar", EtapaOrganizar, {64, 64}},
        {"EtapaUnirse", EtapaUnirse, {64, 64}},
        {"OpcionNueva", OpcionNueva, {30, 30}},
        {"OpcionGuardada", OpcionGuardada, {30, 30}},
    };
    for (const Suelta& s : sueltas)
        for (qreal dpr : {1.0, 2.0}) {
            const QImage imagen = s.hacer(dpr);
            Tamano(imagen, s.tamano, dpr, s.nombre);
            // Paints it a second time and compares the contents, so a painting that depended on
            // chance or on leftover state would fail.
            EXPECT_EQ(imagen, s.hacer(dpr)) << s.nombre << " changes between runs";
        }
    // The two tray pictures must differ, or the player could not tell the turn from the tray.
    EXPECT_NE(BandejaNormal(22, 1), BandejaTurno(22, 1));
}

} // namespace
