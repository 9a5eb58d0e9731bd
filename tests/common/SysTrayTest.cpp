/*
 * Exercises the tray helpers on real windows: the tip's length, the life of the icon, and
 * restoring and closing.
 */
#include "mdlSysTray.h"

#include <QMainWindow>
#include <gtest/gtest.h>

namespace {

TEST(SysTray, TipIsCutToWhatTheTrayShows)
{
    // 80 characters are cut to 63, while a text of exactly 63 passes untouched.
    const QString largo(80, u'x');
    EXPECT_EQ(mdlSysTray::TextoTip(largo).size(), 63);
    EXPECT_EQ(mdlSysTray::TextoTip(QString(63, u'y')), QString(63, u'y'));
    EXPECT_EQ(mdlSysTray::TextoTip("Servidor ZentarNet"), "Servidor ZentarNet");
}

TEST(SysTray, EveryRoutineIsHarmlessWithoutATray)
{
    QMainWindow ventana;
    ventana.show();
    mdlSysTray::AgregarIconoBandeja(&ventana, "ZentarNet", QIcon(), {nullptr, true});
    mdlSysTray::CambiarIconoBandeja(&ventana, QIcon());
    mdlSysTray::ProcesarEventoBandeja(&ventana, QSystemTrayIcon::Context);
    mdlSysTray::OcultarSiMinimizada(&ventana);
    mdlSysTray::QuitarIconoBandeja(&ventana);
    EXPECT_FALSE(mdlSysTray::IconoPresente());
}

TEST(SysTray, RestoreShowsAndUnloadCloses)
{
    QMainWindow ventana;
    // Starting minimised gives both checks after the restore something to prove.
    ventana.showMinimized();
    mdlSysTray::RestaurarVentana(&ventana);
    EXPECT_TRUE(ventana.isVisible());
    EXPECT_FALSE(ventana.isMinimized());
    // The window lives on the stack, so unloading may close it but must not delete it.
    mdlSysTray::DescargarVentana(&ventana);
    EXPECT_FALSE(ventana.isVisible());
}

} // namespace
