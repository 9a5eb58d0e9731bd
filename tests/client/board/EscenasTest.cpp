// The moments of the client worth looking at, played through the real main
// window. Each checks what it shows; under the screenshot script (ZN_CAPTURAS
// set, a real X server) each also leaves a picture of the whole screen.
#include "Captura.h"
#include "ClienteCompleto.h"
#include "ConductorModal.h"
#include "SesionCliente.h"
#include "Soporte.h"
#include "VentanasPrueba.h"
#include "frmMensaje.h"

#include <QAbstractButton>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QMdiSubWindow>
#include <algorithm>
#include <gtest/gtest.h>

using namespace soporte;

namespace {

TEST(Escenas, Arranque)
{
    ClienteCompleto c;
    ConductorModal modal;
    // The splash stays over the wizard, which opens once the start-up is over.
    modal.Actuar(
        "Asistente de Conexión",
        [&](QWidget* asistente) {
            EXPECT_TRUE(c.Principal().Inicio()->isVisible());
            Captura(QStringLiteral("01-arranque"));
            c.Principal().Inicio()->close();
            CancelarAsistente(asistente);
        },
        &c.Principal());
    c.cliente->Iniciar();
    EXPECT_TRUE(modal.EsperarRespuestas());
    Captura(QStringLiteral("02-principal"));
    EXPECT_TRUE(c.Principal().Marco("frmMapa")->isVisible());
}

TEST(Escenas, TableroRepartido)
{
    ClienteCompleto c;
    c.Iniciar();
    PartidaEnCurso(c);
    EXPECT_EQ(c.Sesion().lngEstadoCliente, cliente::mdlCliente::Atacando);
    EXPECT_EQ(c.Principal().StatusBar1(5)->text(), "Atacando");
    EXPECT_EQ(c.Principal().StatusBar1(8)->text(), "150");
    for (int p = 1; p <= 50; ++p)
        EXPECT_TRUE(c.Principal().Mapa().FichaPais(p).visible);
    Captura(QStringLiteral("03-tablero"));
    c.Sesion().cMostrarError(QStringLiteral("No es posible atacar un país propio."));
    EXPECT_FALSE(c.Principal().Mapa().isEnabled());
    Captura(QStringLiteral("04-mensaje"));
}

TEST(Escenas, AtaqueConDados)
{
    ClienteCompleto c;
    c.Iniciar();
    PartidaEnCurso(c);
    const std::uint8_t desde = c.Sesion().byPaisOrigen;
    std::uint8_t hasta = 0;
    for (std::uint8_t v : c.Principal().Mapa().Limitrofes(desde))
        if (c.Sesion().vecPaises(v).Color != 1)
            hasta = v;
    ASSERT_NE(hasta, 0);
    RecibirEn(c.Sesion(), QStringLiteral("#412|6|5|2|4|3|0|%1|1|%2|%3|%4|1|")
                              .arg(desde)
                              .arg(c.Sesion().vecPaises(desde).Tropas - 1)
                              .arg(hasta)
                              .arg(c.Sesion().vecPaises(hasta).Color));
    EXPECT_TRUE(c.Principal().Marco(QStringLiteral("frmDados"))->isVisible());
    EXPECT_TRUE(c.Principal().Mapa().ImgPaisVisible(desde));
    EXPECT_TRUE(c.Principal().Mapa().ImgPaisVisible(hasta));
    Captura(QStringLiteral("06-ataque"));
}

TEST(Escenas, TarjetasInformacionYMision)
{
    ClienteCompleto c;
    c.Iniciar();
    PartidaEnCurso(c);
    c.Principal().Menu(QStringLiteral("mnuVerInfo"))->trigger();
    QMdiSubWindow* tarjetas = c.Principal().Marco(QStringLiteral("frmTarjetas"));
    tarjetas->raise();
    // The pointer over the second card lights its country and fills the information window.
    auto* carta = tarjetas->findChild<QLabel*>(QStringLiteral("imgTarjeta_1"));
    ASSERT_NE(carta, nullptr);
    QMouseEvent movida(QEvent::MouseMove, QPointF(30, 30), carta->mapToGlobal(QPointF(30, 30)), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(carta, &movida);
    EXPECT_TRUE(c.Principal().Mapa().ImgPaisVisible(c.Sesion().vecTarjetas(2).Pais));
    EXPECT_TRUE(c.Principal().Marco(QStringLiteral("frmPropiedades"))->windowTitle().startsWith("Información - "));
    Captura(QStringLiteral("07-tarjetas-mision"));
}

// The child window the main window's view shows at that point of the view.
QMdiSubWindow* VentanaEn(mdifrmPrincipal& p, QPoint punto)
{
    QWidget* w = p.Area().viewport()->childAt(punto);
    while (w && !qobject_cast<QMdiSubWindow*>(w))
        w = w->parentWidget();
    return qobject_cast<QMdiSubWindow*>(w);
}

// Whether the whole notice shows: every corner of its frame is the notice's,
// and the point at the middle of Aceptar is Aceptar itself.
bool AvisoDelante(ClienteCompleto& c)
{
    mdifrmPrincipal& p = c.Principal();
    QMdiSubWindow* aviso = p.Marco(QStringLiteral("frmMensaje"));
    const QRect r = aviso->geometry().adjusted(2, 2, -2, -2);
    for (QPoint esquina : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
        if (VentanaEn(p, esquina) != aviso)
            return false;
    QPushButton* aceptar = p.Mensaje().cmdAceptar;
    return p.Area().viewport()->childAt(aceptar->mapTo(p.Area().viewport(), aceptar->rect().center())) == aceptar;
}

// After a move, Tomar Tarjeta is refused with a notice; the board is dead
// while it shows, and neither a click on the board nor a window shown later
// brings anything in front of it: its Aceptar stays in reach.
TEST(Escenas, ElAvisoQuedaDelante)
{
    ClienteCompleto c;
    c.Iniciar();
    PartidaEnCurso(c);
    cliente::mdlCliente& s = c.Sesion();
    // A regroup move from the chosen origin to a neighbour that is his too.
    const std::uint8_t desde = s.byPaisOrigen;
    const std::uint8_t hasta = c.Principal().Mapa().Limitrofes(desde).front();
    RecibirEn(s, QStringLiteral("#301|%1|1|1|0|").arg(hasta));
    RecibirEn(s, QStringLiteral("#414|%1|1|%2|%3|1|%4|1|")
                     .arg(desde)
                     .arg(s.vecPaises(desde).Tropas - 1)
                     .arg(hasta)
                     .arg(s.vecPaises(hasta).Tropas + 1));
    ASSERT_EQ(s.lngEstadoCliente, cliente::mdlCliente::MoviendoTropas);
    RecibirEn(s, QStringLiteral("#399|No es posible Tomar Tarjeta sin haber conquistado al menos un país.|-1|"));
    mdifrmPrincipal& p = c.Principal();
    // The player's window is the one in front of the desktop, as it is when he plays.
    p.activateWindow();
    ASSERT_TRUE(EsperarQue([&] { return QApplication::activeWindow() == &p; }, 5000));
    QMdiSubWindow* aviso = p.Marco(QStringLiteral("frmMensaje"));
    QMdiSubWindow* mapa = p.Marco(QStringLiteral("frmMapa"));
    ASSERT_TRUE(aviso->isVisible());
    // The notice stays centred; a large screen leaves the map room beside it,
    // so the map goes where a player may drag it, half over the notice.
    if (!mapa->geometry().intersects(aviso->geometry()))
        mapa->move(std::max(0, aviso->geometry().center().x() - mapa->width()),
                   std::max(0, aviso->geometry().center().y() - mapa->height() / 2));
    ASSERT_TRUE(mapa->geometry().intersects(aviso->geometry()));
    EXPECT_FALSE(p.Mapa().isEnabled());
    EXPECT_TRUE(AvisoDelante(c));
    // Nothing in its window menu takes its place in front away.
    for (const QAction* a : aviso->systemMenu()->actions())
        EXPECT_FALSE(a->isVisible() && a->isCheckable()) << a->text().toStdString();

    // A click on the dead board makes the board's window the active one, behind the notice.
    QTest::mouseClick(&p.Mapa(), Qt::LeftButton, {}, PuntoEnPais(c, desde));
    EXPECT_EQ(p.Area().activeSubWindow(), mapa);
    EXPECT_TRUE(AvisoDelante(c));
    Captura(QStringLiteral("04-aviso-delante-del-mapa"));
    // A window the game shows meanwhile, where the notice is, comes in front of the others, not of the notice.
    QMdiSubWindow* dados = p.Marco(QStringLiteral("frmDados"));
    dados->move(aviso->pos() - QPoint(10, 10));
    ASSERT_TRUE(dados->geometry().intersects(aviso->geometry()));
    s.MostrarFormulario(s.Vista().frmDados(), 0);
    EXPECT_TRUE(AvisoDelante(c));
    p.Area().setActiveSubWindow(p.Marco(QStringLiteral("frmChat")));
    EXPECT_TRUE(AvisoDelante(c));

    // Aceptar, where the player sees it, gives the board back.
    QPushButton* aceptar = p.Mensaje().cmdAceptar;
    QTest::mouseClick(p.Area().viewport()->childAt(aceptar->mapTo(p.Area().viewport(), aceptar->rect().center())),
                      Qt::LeftButton);
    EXPECT_FALSE(aviso->isVisible());
    EXPECT_TRUE(p.Mapa().isEnabled());
}

// Every side window showing, a notice up: on a small screen too, each lies
// inside the view or within reach of its scroll bars.
TEST(Escenas, TodasLasVentanas)
{
    ClienteCompleto c;
    c.Iniciar();
    TodasLasVentanasAbiertas(c);
    EXPECT_TRUE(c.Principal().Marco(QStringLiteral("frmMensaje"))->isVisible());
    Captura(QStringLiteral("08-todas-las-ventanas"));
}

TEST(Escenas, SinMapa)
{
    ClienteCompleto c(false);
    ConductorModal modal;
    bool capturado = false;
    modal.Actuar(QStringLiteral("Error en sistema #3024"), [&](QWidget* caja) {
        Captura(QStringLiteral("05-sin-mapa"));
        capturado = true;
        qobject_cast<QMessageBox*>(caja)->button(QMessageBox::Ok)->click();
    });
    c.Iniciar();
    EXPECT_TRUE(modal.EsperarRespuestas());
    EXPECT_TRUE(capturado);
}

} // namespace
