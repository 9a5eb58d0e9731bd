// The client's error box, paced so that a flood of reports costs little, and
// the pointer: the hourglass while the session waits, never over a box.
#include "ConductorModal.h"
#include "Cuadros.h"
#include "Impresion.h"
#include "Soporte.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A burst of reports updates the one error box twice: the first report at
// once, the latest once its interval is over, the ones between never.
TEST(Cuadros, LaCajaDeErroresMuestraUnaRafagaDosVeces)
{
    QWidget principal;
    Cuadros cuadros(&principal);
    auto caja = [&]() -> QMessageBox* {
        const auto cajas = principal.findChildren<QMessageBox*>();
        return cajas.size() == 1 ? cajas.front() : nullptr;
    };
    constexpr int kInformes = 100;
    for (int i = 1; i <= kInformes; ++i)
        cuadros.ErrorSistema(QStringLiteral("Error en sistema #%1").arg(i), QStringLiteral("informe %1").arg(i));
    ASSERT_NE(caja(), nullptr);
    EXPECT_TRUE(caja()->isVisible());
    EXPECT_EQ(caja()->text(), "informe 1");
    EXPECT_EQ(caja()->windowTitle(), "Error en sistema #1");
    // Every text it shows until the latest comes is the first one.
    QStringList vistos;
    ASSERT_TRUE(soporte::EsperarQue([&] {
        if (caja() && !vistos.contains(caja()->text()))
            vistos.append(caja()->text());
        return caja() && caja()->text() == QStringLiteral("informe %1").arg(kInformes);
    }, 5000));
    EXPECT_EQ(vistos, (QStringList{"informe 1", QStringLiteral("informe %1").arg(kInformes)}));
    EXPECT_EQ(caja()->windowTitle(), QStringLiteral("Error en sistema #%1").arg(kInformes));
}

bool RelojDeArena()
{
    return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

// Whatever box opens while the session waits, the player answers it with the
// normal pointer; the hourglass is back once it has gone, and goes in one
// step however often the wait was asked for.
TEST(Cuadros, ElRelojDeArenaNuncaEstaSobreUnaCaja)
{
    QWidget principal;
    Cuadros cuadros(&principal);
    struct Caso {
        const char* caja;
        std::function<void()> abrir;
    };
    soporte::ConductorModal modal;
    const Caso casos[] = {
        {"a message box",
         [&] {
             modal.Actuar("Una pregunta", [](QWidget* w) {
                 EXPECT_FALSE(QApplication::overrideCursor());
                 qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
             });
             cuadros.MsgBox(QStringLiteral("Una pregunta"), 0, QString());
         }},
        {"an input box",
         [&] {
             modal.Actuar("Cuántas", [](QWidget* w) {
                 EXPECT_FALSE(QApplication::overrideCursor());
                 qobject_cast<QInputDialog*>(w)->reject();
             });
             cuadros.InputBox(QStringLiteral("Cuántas"), QString(), QStringLiteral("1"));
         }},
        {"the error box",
         [&] {
             cuadros.ErrorSistema(QStringLiteral("Error en sistema #5"), QStringLiteral("informe"));
             EXPECT_FALSE(QApplication::overrideCursor());
             QMessageBox* caja = principal.findChild<QMessageBox*>();
             ASSERT_NE(caja, nullptr);
             caja->button(QMessageBox::Ok)->click();
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.caja);
        cuadros.PunteroEspera();
        cuadros.PunteroEspera();
        EXPECT_TRUE(RelojDeArena());
        caso.abrir();
        EXPECT_TRUE(modal.EsperarRespuestas());
        EXPECT_TRUE(RelojDeArena());
        cuadros.PunteroNormal();
        EXPECT_FALSE(QApplication::overrideCursor());
    }
}

} // namespace
