// The about box with its scrolling credits, ticked by hand, and the box that
// announces the winner, opened by the server's message as a game ends.
#include "Captura.h"
#include "ClienteCompleto.h"
#include "ConductorModal.h"
#include "Impresion.h"
#include "Manos.h"
#include "SesionCliente.h"
#include "frmCreditos.h"
#include "frmMisionCumplida.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

using namespace soporte;
using S = cliente::mdlCliente;

namespace {

class Cajas : public ::testing::Test {
protected:
    void SetUp() override { c.Iniciar(); }

    // Opens the about box from the help menu and runs the action on it.
    void AcercaDe(const std::function<void(frmCreditos&)>& accion)
    {
        ConductorModal modal;
        modal.Actuar(QStringLiteral("Acerca de ZentarNet"), [&](QWidget* w) {
            ASSERT_EQ(w->objectName(), "frmCreditos");
            auto& caja = *static_cast<frmCreditos*>(w);
            accion(caja);
            if (caja.isVisible())
                Clic(caja.cmdAceptar);
        });
        c.Principal().Menu(QStringLiteral("mnuAcercaDe"))->trigger();
        EXPECT_TRUE(modal.EsperarRespuestas());
        EXPECT_FALSE(c.cliente->Vista().frmCreditos().Visible());
    }
    static void Tic(frmCreditos& caja) { QMetaObject::invokeMethod(&caja.Timer1, "timeout"); }

    ClienteCompleto c;
};

// The strip's top once the box's own timer has ticked n times at speed 8.
bool TrasTics(double top)
{
    return top <= 3300.0 && top > 3000.0 && std::fmod(3300.0 - top, 4.0) == 0.0;
}

TEST_F(Cajas, ElAcercaDeSeAbreDesplazandose)
{
    AcercaDe([](frmCreditos& caja) {
        EXPECT_TRUE(caja.isModal());
        EXPECT_FALSE(caja.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(caja.windowFlags() & Qt::WindowSystemMenuHint);
        EXPECT_FALSE(caja.windowFlags() & Qt::WindowMinMaxButtonsHint);
        // In the middle of the screen (a window manager may place it as it likes).
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            const QRect pantalla = caja.screen()->availableGeometry();
            EXPECT_LE(std::abs(caja.geometry().center().x() - pantalla.center().x()), 2);
            EXPECT_LE(std::abs(caja.geometry().center().y() - pantalla.center().y()), 2);
        }
        // The viewport (3700 x 3600 twips) and the strip (3300 wide, at 200 and
        // 3300), already moving: its own timer ticks every 10 ms.
        EXPECT_EQ(caja.Picture1->size(), QSize(247, 240));
        EXPECT_EQ(caja.Picture2->width(), 220);
        EXPECT_EQ(caja.Picture2->x(), 13);
        EXPECT_TRUE(TrasTics(caja.TopPicture2())) << caja.TopPicture2();
        EXPECT_EQ(caja.AlturaPicture2(), caja.Picture2->height() * 15.0);
        EXPECT_GT(caja.Picture2->height(), caja.Picture1->height());
        EXPECT_EQ(caja.Picture1->palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
        EXPECT_TRUE(caja.Timer1.isActive());
        EXPECT_EQ(caja.Timer1.interval(), 10);
        EXPECT_EQ(caja.HScroll1->minimum(), 0);
        EXPECT_EQ(caja.HScroll1->maximum(), 50);
        EXPECT_EQ(caja.HScroll1->value(), 8);
        EXPECT_EQ(caja.ImagenStopPlay(), 2);
        // The version near the strip's top, centred.
        EXPECT_EQ(caja.LblVersion->text(), "Versión 1.0.0 - 15/12/2001");
        EXPECT_LT(caja.LblVersion->y(), caja.Picture1->height() / 2);
        EXPECT_EQ(caja.LblVersion->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        for (QLabel* l : caja.Picture2->findChildren<QLabel*>()) {
            if (!l->text().isEmpty()) {
                EXPECT_EQ(l->textFormat(), Qt::PlainText) << l->text();
            }
        }
        for (QWidget* w : std::initializer_list<QWidget*>{caja.HScroll1, caja.cmdStopPlay, caja.cmdAceptar})
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName();
        // Esc does not close it; only "Aceptar" does.
        QTest::keyClick(&caja, Qt::Key_Escape);
        EXPECT_TRUE(caja.isVisible());
        // The credits a little way up, for the picture.
        Clic(caja.cmdStopPlay);
        for (int i = 0; i < 600; ++i)
            Tic(caja);
        Captura(QStringLiteral("28-acerca-de"));
    });
}

// Stopped, the strip moves only by the ticks the test gives.
TEST_F(Cajas, LaTiraSubeYVuelveAEmpezarDesdeAbajo)
{
    AcercaDe([](frmCreditos& caja) {
        Clic(caja.cmdStopPlay);
        const double inicio = caja.TopPicture2();
        // Speed 8: 4 twips a tick; speed 7: 3.5, kept exactly.
        Tic(caja);
        EXPECT_EQ(caja.TopPicture2(), inicio - 4.0);
        caja.HScroll1->triggerAction(QAbstractSlider::SliderSingleStepSub);
        EXPECT_EQ(caja.HScroll1->value(), 7);
        Tic(caja);
        Tic(caja);
        EXPECT_EQ(caja.TopPicture2(), inicio - 11.0);
        EXPECT_EQ(caja.Picture2->y(), static_cast<int>(std::nearbyint((inicio - 11.0) / 15.0)));
        // Speed 50: 25 twips a tick until the whole strip has left the top, then from 3300 again.
        caja.HScroll1->setValue(50);
        const double altura = caja.AlturaPicture2();
        int tics = 0;
        while (caja.TopPicture2() >= -altura && tics < 10000) {
            const double antes = caja.TopPicture2();
            Tic(caja);
            ++tics;
            ASSERT_EQ(caja.TopPicture2(), antes - 25.0);
        }
        EXPECT_LT(caja.TopPicture2(), -altura);
        Tic(caja);
        EXPECT_EQ(caja.TopPicture2(), 3300.0 - 25.0);
    });
}

TEST_F(Cajas, ParaYSigueDondeEstaba)
{
    AcercaDe([](frmCreditos& caja) {
        Clic(caja.cmdStopPlay);
        EXPECT_FALSE(caja.Timer1.isActive());
        EXPECT_EQ(caja.ImagenStopPlay(), 1);
        const double parada = caja.TopPicture2();
        Clic(caja.cmdStopPlay);
        EXPECT_TRUE(caja.Timer1.isActive());
        EXPECT_EQ(caja.Timer1.interval(), 10);
        EXPECT_EQ(caja.ImagenStopPlay(), 2);
        EXPECT_EQ(caja.TopPicture2(), parada);
        EXPECT_EQ(caja.HScroll1->value(), 8);
        Tic(caja);
        EXPECT_EQ(caja.TopPicture2(), parada - 4.0);
        // Speed 0 holds it still while the timer runs on, and the button keeps its picture.
        caja.HScroll1->setValue(0);
        Tic(caja);
        EXPECT_EQ(caja.TopPicture2(), parada - 4.0);
        EXPECT_TRUE(caja.Timer1.isActive());
        EXPECT_EQ(caja.ImagenStopPlay(), 2);
    });
    // Opened again, it starts afresh.
    AcercaDe([](frmCreditos& caja) {
        EXPECT_TRUE(TrasTics(caja.TopPicture2())) << caja.TopPicture2();
        EXPECT_EQ(caja.HScroll1->value(), 8);
    });
}

// The server names the winner: the box opens modally with his name in upper
// case (the administrator's "@" kept) and his mission as it came, as plain text.
TEST_F(Cajas, LaMisionCumplidaNombraAlGanador)
{
    S& s = c.Sesion();
    s.lngEstadoCliente = S::EsperandoTurno;
    s.vecJugadores(2).Nombre = QStringLiteral("@Juga4");
    s.vecJugadores(5).Nombre = QStringLiteral("<b>Bea</b>");
    c.Principal().IntervaloTimer1(1000);
    const struct {
        int color;
        const char* mision;
        const char* ganador;
        std::function<void(frmMisionCumplida&)> cerrar;
    } casos[] = {
        {2, "Ocupar Asia completa y 2 países de Oceanía.", "@JUGA4 ha logrado cumplir su misión:",
         [](frmMisionCumplida& caja) { Clic(caja.cmdAceptar); }},
        {5, "Ocupar 7 países de Europa y otros 3 países limítrofes entre sí, en cadena, fuera de América del Sur.",
         "<B>BEA</B> ha logrado cumplir su misión:",
         [](frmMisionCumplida& caja) { QTest::keyClick(&caja, Qt::Key_Escape); }},
        {2, "Conquistar el mundo: ocupar los 50 países del mapa.", "@JUGA4 ha logrado cumplir su misión:",
         [](frmMisionCumplida& caja) { QTest::keyClick(&caja, Qt::Key_Return); }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.mision);
        ConductorModal modal;
        modal.Actuar(QStringLiteral("Misión Cumplida"), [&](QWidget* w) {
            ASSERT_EQ(w->objectName(), "frmMisionCumplida");
            auto& caja = *static_cast<frmMisionCumplida*>(w);
            EXPECT_TRUE(caja.isModal());
            EXPECT_FALSE(caja.windowFlags() & Qt::WindowMinMaxButtonsHint);
            EXPECT_EQ(s.lngEstadoCliente, S::PartidaFinalizada);
            EXPECT_FALSE(c.Principal().Timer1.isActive());
            EXPECT_EQ(caja.lblGanador->text(), QString::fromUtf8(caso.ganador));
            EXPECT_EQ(caja.lblMision->text(), QString::fromUtf8(caso.mision));
            for (QLabel* l : {caja.lblGanador, caja.lblMision}) {
                EXPECT_EQ(l->textFormat(), Qt::PlainText);
                EXPECT_TRUE(l->wordWrap());
                EXPECT_GE(l->height(), l->heightForWidth(l->width())) << l->objectName();
                EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(0x80, 0x40, 0x00));
            }
            EXPECT_TRUE(caja.lblGanador->font().bold());
            EXPECT_EQ(caja.Image1->size(), QSize(68, 66));
            EXPECT_FALSE(caja.Image1->pixmap().isNull());
            EXPECT_EQ(caja.palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xC0));
            EXPECT_TRUE(caja.cmdAceptar->isDefault());
            if (caso.color == 5)
                Captura(QStringLiteral("29-mision-cumplida"));
            caso.cerrar(caja);
            EXPECT_FALSE(caja.isVisible());
        });
        RecibirEn(s, QStringLiteral("#422|%1|%2|").arg(caso.color).arg(QString::fromUtf8(caso.mision)));
        EXPECT_TRUE(modal.EsperarRespuestas());
        EXPECT_FALSE(c.cliente->Vista().frmMisionCumplida().Visible());
        s.lngEstadoCliente = S::EsperandoTurno;
    }
}

} // namespace
