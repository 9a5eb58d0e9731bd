// What every set-up dialog shares: each control a player uses has a name
// assistive tools can read (its caption, or what a picture shows or a box
// asks for), and no caption is ever read as markup.
#include "ClienteCompleto.h"
#include "frmCambioAdm.h"
#include "frmComienzo.h"
#include "frmGuardarPartida.h"
#include "frmOpciones.h"
#include "frmSeleccionColor.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace soporte;

namespace {

TEST(Dialogos, CadaControlTieneNombre)
{
    ClienteCompleto c;
    c.Iniciar();
    cliente::mdlCliente& s = c.Sesion();
    QWidget* p = &c.Principal();
    const std::vector<std::unique_ptr<QDialog>> dialogos = [&] {
        std::vector<std::unique_ptr<QDialog>> d;
        d.emplace_back(std::make_unique<frmComienzo>(s, p));
        d.emplace_back(std::make_unique<frmSeleccionColor>(s, p));
        d.emplace_back(std::make_unique<frmOpciones>(s, p));
        d.emplace_back(std::make_unique<frmCambioAdm>(s, p));
        d.emplace_back(std::make_unique<frmGuardarPartida>(s, p));
        return d;
    }();
    for (const auto& dialogo : dialogos) {
        SCOPED_TRACE(dialogo->objectName().toStdString());
        EXPECT_FALSE(dialogo->windowTitle().isEmpty());
        int controles = 0;
        for (QWidget* w : dialogo->findChildren<QWidget*>()) {
            const auto* rotulo = qobject_cast<QLabel*>(w);
            const bool usado = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                               qobject_cast<QListWidget*>(w) || (rotulo && !rotulo->pixmap().isNull());
            if (!usado)
                continue;
            ++controles;
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString() << " "
                                                        << w->metaObject()->className();
        }
        EXPECT_GT(controles, 3);
        for (QLabel* rotulo : dialogo->findChildren<QLabel*>())
            EXPECT_NE(rotulo->textFormat(), Qt::RichText) << rotulo->objectName().toStdString();
    }
}

} // namespace
