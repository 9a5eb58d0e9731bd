// The administrator change on a whole client: the slots it offers from the
// player list as it was when it opened, choosing by the chip, what Enter and
// Esc do, and the request it sends.
#include "DialogoConectado.h"
#include "RanurasColor.h"
#include "frmCambioAdm.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace soporte;

namespace {

class CambioAdm : public DialogoConectado {
protected:
    void SetUp() override
    {
        DialogoConectado::SetUp();
        RecibirEn(S(), QStringLiteral("#107|0|1|@Ana|#404||"));
        S().SetearAdm(true);
    }
    // The players as the last list gave them, then the dialog as the menu opens it.
    void Abrir(const QString& lista, std::function<void(frmCambioAdm*)> accion)
    {
        RecibirEn(S(), lista);
        modal.Actuar("Cambio de Administrador", [accion](QWidget* w) { accion(qobject_cast<frmCambioAdm*>(w)); }, P());
        c.Principal().Menu("MnuCambiarAdministrador")->trigger();
        EXPECT_TRUE(modal.EsperarRespuestas());
        EXPECT_EQ(Dialogo<frmCambioAdm>(), nullptr);
    }
};

// Alone in the game, the administrator can only cancel: Enter and Esc do nothing.
TEST_F(CambioAdm, SoloEnLaPartida)
{
    Abrir(QStringLiteral("#105|@Ana||||||1|0|0|0|0|0|2|"), [&](frmCambioAdm* d) {
        EXPECT_EQ(d->fraSeleccionColor->Rotulo(1), "@Ana");
        for (int color = 1; color <= 6; ++color)
            EXPECT_FALSE(d->fraSeleccionColor->optColor(color)->isEnabled()) << color;
        EXPECT_EQ(d->fraSeleccionColor->Rotulo(5), "No Disponible");
        EXPECT_FALSE(d->cmdAceptar->isEnabled());
        QTest::keyClick(d, Qt::Key_Return);
        QTest::keyClick(d, Qt::Key_Escape);
        EXPECT_TRUE(d->isVisible());
        Clic(d->cmdCancelar);
    });
    EXPECT_TRUE(Enviados().isEmpty());
}

// A chip chooses its slot when the slot can be chosen; Enter then hands the
// role over. A list that arrives while it is open changes nothing.
TEST_F(CambioAdm, ElegirPorLaFichaYAceptar)
{
    Abrir(QStringLiteral("#105|@Ana|Beto|Carla||||1|1|2|0|0|0|2|"), [&](frmCambioAdm* d) {
        RanurasColor* r = d->fraSeleccionColor;
        Clic(r->imgFicha(1));
        Clic(r->imgFicha(3));
        EXPECT_FALSE(r->optColor(1)->isChecked());
        EXPECT_FALSE(r->optColor(3)->isChecked());
        EXPECT_FALSE(d->cmdAceptar->isEnabled());
        Llega(QStringLiteral("#105|@Ana|Beto|Carla|Dani|||1|1|1|1|0|0|2|"));
        EXPECT_TRUE(EsperarQue([&] { return S().vecJugadores(4).Nombre == "Dani"; }));
        EXPECT_EQ(r->Rotulo(4), "No Disponible");
        EXPECT_FALSE(r->optColor(3)->isEnabled());
        Clic(r->imgFicha(2));
        EXPECT_TRUE(r->optColor(2)->isChecked());
        EXPECT_TRUE(d->cmdAceptar->isEnabled());
        QTest::keyClick(d, Qt::Key_Return);
    });
    EXPECT_EQ(Enviados(), QStringList{"#305|2|"});
}

} // namespace
