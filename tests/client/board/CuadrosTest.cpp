// The client's error box, paced so that a flood of reports costs little.
#include "Cuadros.h"
#include "Impresion.h"
#include "Soporte.h"

#include <QMessageBox>
#include <QWidget>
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

} // namespace
