// The main window on the screens people have: on a laptop's 1366×768 and on
// 1024×768, in a game with five cards in hand and every side window showing,
// the windows the client places itself first show inside the area's view, and
// every button of every window can be reached, through the area's scroll bars
// where a window reaches past the view: also after the player moves a window
// away or makes the main window smaller.
#include "AyudaVentanas.h"
#include "ClienteCompleto.h"
#include "Soporte.h"
#include "VentanasPrueba.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace soporte;

namespace {

QRect EnLaVista(QMdiArea& area, const QWidget& w)
{
    return QRect(w.mapTo(area.viewport(), QPoint(0, 0)), w.size());
}

// Moves a scroll bar as a player drags it, by that many pixels (clamped to its range).
void Desplazar(QScrollBar* barra, int pixeles)
{
    barra->setValue(barra->value() + pixeles);
}

// Scrolls the area with its scroll bars, as far as needed, so that the whole
// button shows; true when it then lies inside the view. A scroll bar that is
// needed must be showing.
::testing::AssertionResult AlAlcance(QMdiArea& area, const QPushButton& boton)
{
    const QRect vista = area.viewport()->rect();
    QRect r = EnLaVista(area, boton);
    const int dx = r.right() > vista.right() ? r.right() - vista.right() : std::min(r.left(), 0);
    const int dy = r.bottom() > vista.bottom() ? r.bottom() - vista.bottom() : std::min(r.top(), 0);
    if ((dx != 0 && !area.horizontalScrollBar()->isVisible()) || (dy != 0 && !area.verticalScrollBar()->isVisible()))
        return ::testing::AssertionFailure() << "no scroll bar reaches it at " << r.x() << "," << r.y();
    Desplazar(area.horizontalScrollBar(), dx);
    Desplazar(area.verticalScrollBar(), dy);
    r = EnLaVista(area, boton);
    if (!vista.contains(r))
        return ::testing::AssertionFailure() << "out of the view at " << r.x() << "," << r.y() << " in " << vista.width()
                                             << "x" << vista.height();
    return ::testing::AssertionSuccess();
}

// Every push button that shows in a window that shows can be reached.
void TodoAlAlcance(ClienteCompleto& c, const char* momento)
{
    QMdiArea& area = c.Principal().Area();
    int botones = 0;
    for (QMdiSubWindow* marco : area.subWindowList()) {
        if (marco->isHidden())
            continue;
        for (QPushButton* boton : marco->findChildren<QPushButton*>()) {
            if (!boton->isVisibleTo(marco))
                continue;
            ++botones;
            EXPECT_TRUE(AlAlcance(area, *boton))
                << momento << ": " << marco->objectName().toStdString() << "." << boton->objectName().toStdString();
        }
    }
    // Cobrar, Canjear, the chat's Enviar and the notice's Aceptar.
    EXPECT_GE(botones, 4) << momento;
}

// Resizes the main window; true once it has that size.
bool Redimensionar(mdifrmPrincipal& p, QSize tamano)
{
    p.resize(tamano);
    return EsperarQue([&] { return p.size() == tamano; });
}

// The game with every side window showing, a notice up, the main window of
// that size all along.
void TodasLasVentanas(ClienteCompleto& c, QSize pantalla)
{
    c.Iniciar();
    mdifrmPrincipal& p = c.Principal();
    p.showNormal();
    ASSERT_TRUE(Redimensionar(p, pantalla));
    TodasLasVentanasAbiertas(c);
    ASSERT_EQ(c.Sesion().vecTarjetas(5).Pais, 44);
    for (const char* ventana : {"frmMapa", "frmJugadores", "frmChat", "frmSeleccion", "frmTropasDisponibles", "frmDados",
                                "frmMision", "frmTarjetas", "frmPropiedades", "frmMensaje"})
        ASSERT_TRUE(p.Marco(QString::fromLatin1(ventana))->isVisible()) << ventana;
}

class Pantallas : public ::testing::TestWithParam<QSize> {};

TEST_P(Pantallas, TodoAlAlcance)
{
    ClienteCompleto c;
    ASSERT_NO_FATAL_FAILURE(TodasLasVentanas(c, GetParam()));
    mdifrmPrincipal& p = c.Principal();
    QMdiArea& area = p.Area();
    const QRect vista = area.viewport()->rect();
    // The windows the client places first show whole inside the view.
    for (const char* ventana : {"frmDados", "frmMision", "frmTarjetas", "frmPropiedades", "frmMensaje"})
        EXPECT_TRUE(vista.contains(p.Marco(QString::fromLatin1(ventana))->geometry()))
            << ventana << " in " << vista.width() << "x" << vista.height();
    TodoAlAlcance(c, "as placed");

    // The player drags the cards window past the bottom right corner.
    QMdiSubWindow* tarjetas = p.Marco(QStringLiteral("frmTarjetas"));
    area.horizontalScrollBar()->setValue(0);
    area.verticalScrollBar()->setValue(0);
    tarjetas->move(area.viewport()->width() - 60, area.viewport()->height() - 40);
    Procesar(20);
    EXPECT_TRUE(area.horizontalScrollBar()->isVisible());
    EXPECT_TRUE(area.verticalScrollBar()->isVisible());
    TodoAlAlcance(c, "cards moved away");

    // Then makes the main window small.
    ASSERT_TRUE(Redimensionar(p, QSize(640, 420)));
    Procesar(20);
    TodoAlAlcance(c, "main window shrunk");
}

INSTANTIATE_TEST_SUITE_P(Portatiles, Pantallas, ::testing::Values(QSize(1366, 768), QSize(1024, 768)),
                         [](const auto& info) {
                             return QStringLiteral("P%1x%2").arg(info.param.width()).arg(info.param.height()).toStdString();
                         });

// "Organizar Ventanas" keeps its own layout, whatever the view: the board at
// the corner, the players right of it with the selection under them, the
// chat under the board, the troops panel right of the players.
TEST(Pantallas, OrganizarNoSeAjustaALaVista)
{
    ClienteCompleto c;
    ASSERT_NO_FATAL_FAILURE(TodasLasVentanas(c, QSize(1024, 768)));
    mdifrmPrincipal& p = c.Principal();
    for (const char* ventana : {"frmMapa", "frmJugadores", "frmChat", "frmSeleccion", "frmTropasDisponibles"})
        p.Marco(QString::fromLatin1(ventana))->move(300, 200);
    ASSERT_TRUE(Redimensionar(p, QSize(640, 420)));
    p.Menu(QStringLiteral("mnuOrganizar"))->trigger();
    auto marco = [&](const char* ventana) { return p.Marco(QString::fromLatin1(ventana))->geometry(); };
    const QRect mapa = marco("frmMapa");
    EXPECT_EQ(mapa.topLeft(), QPoint(0, 0));
    EXPECT_EQ(marco("frmJugadores").topLeft(), QPoint(mapa.width(), 0));
    EXPECT_EQ(marco("frmSeleccion").topLeft(), QPoint(mapa.width(), marco("frmJugadores").height()));
    EXPECT_EQ(marco("frmChat"), QRect(0, mapa.height(), mapa.width(), Px(mdifrmPrincipal::kAltoChat)));
    EXPECT_EQ(marco("frmTropasDisponibles").topLeft(), QPoint(mapa.width() + marco("frmJugadores").width(), 0));
    Procesar(20);
    // Past the small view, and still within reach.
    EXPECT_GT(mapa.width() + marco("frmJugadores").width(), p.Area().viewport()->width());
    TodoAlAlcance(c, "arranged in a small window");
}

// A window the client places goes to its own place when that is free, else to
// where it covers least of what shows, always inside the view.
TEST(Pantallas, UnaVentanaNuevaBuscaElLugarLibre)
{
    const QSize vista(1000, 600);
    const std::vector<QRect> ocupados = {QRect(0, 0, 600, 400), QRect(600, 0, 200, 300), QRect(0, 400, 600, 100)};
    struct Caso {
        QSize tamano;
        QPoint preferido;
        QPoint lugar;
    } casos[] = {
        {{150, 100}, {800, 0}, {800, 0}},     // free: kept
        {{250, 150}, {500, 350}, {600, 300}}, // over others: beside the second window's foot, where nothing is
        {{250, 150}, {900, 500}, {750, 450}}, // past the view: moved inside it
        {{900, 300}, {0, 500}, {100, 300}},   // nowhere free: where it covers least
    };
    for (const Caso& c : casos) {
        const QPoint lugar = LugarLibre(c.tamano, c.preferido, ocupados, vista);
        EXPECT_EQ(lugar, c.lugar) << c.preferido.x() << "," << c.preferido.y();
        EXPECT_TRUE(QRect(QPoint(0, 0), vista).contains(QRect(lugar, c.tamano)));
    }
}

} // namespace
