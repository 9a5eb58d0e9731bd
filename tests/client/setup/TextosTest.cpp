// A nickname that looks like markup and holds an "&", typed by a player and
// sent back by the real server, is shown as it was typed: in the lobby, in
// the players window and in the administrator change.
#include "Manos.h"
#include "Pareja.h"
#include "RanurasColor.h"
#include "frmCambioAdm.h"
#include "frmJugadores.h"
#include "frmSeleccionColor.h"

#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace soporte;
using S = cliente::mdlCliente;

namespace {

const QString kApodo = QStringLiteral("<b>x</b>&y");

// A caption shows its text as it is: no access key taken from an "&", and
// with "&&" read as the one "&" it shows.
void ComoSeEscribio(const QAbstractButton* b, const QString& texto)
{
    EXPECT_TRUE(QKeySequence::mnemonic(b->text()).isEmpty()) << b->text().toStdString();
    EXPECT_EQ(QString(b->text()).replace(QStringLiteral("&&"), QStringLiteral("&")), texto);
    EXPECT_EQ(b->accessibleName(), texto);
}

TEST(Textos, UnApodoSeMuestraComoSeEscribio)
{
    Pareja p;
    ClienteCompleto& a = p.a;
    ClienteCompleto& b = p.b;
    ConductorModal& modal = p.modal;
    p.OrganizaA(QStringLiteral("Ana"), [&] { b.Sesion().cConectar(QStringLiteral("127.0.0.1"), p.servidor.Puerto()); });
    modal.Actuar(
        "Seleccione un Color y un Nombre",
        [&](QWidget* w) {
            auto* l = qobject_cast<frmSeleccionColor*>(w);
            Clic(l->fraSeleccionColor->optColor(2));
            Teclear(l->txtNickName, kApodo);
            EXPECT_EQ(l->txtNickName->text(), kApodo);
            Clic(l->cmdAceptar);
        },
        &b.Principal());
    modal.Cuando(
        "the name in A's lobby",
        [&] {
            frmSeleccionColor* l = a.Dialogo<frmSeleccionColor>();
            return l && l->fraSeleccionColor->Rotulo(2) == kApodo;
        },
        [&] {
            ComoSeEscribio(a.Dialogo<frmSeleccionColor>()->fraSeleccionColor->optColor(2), kApodo);
            Clic(a.Dialogo<frmSeleccionColor>()->cmdIniciarPartida);
        });
    modal.Cuando("the game started", [&] { return b.Sesion().lngEstadoCliente >= S::EsperandoTurno; }, [&] {
        // The players window: the row of the seat, and the detail when the row is chosen.
        auto* jugadores = dynamic_cast<frmJugadores*>(a.Principal().Marco(QStringLiteral("frmJugadores"))->widget());
        ASSERT_NE(jugadores, nullptr);
        int fila = -1;
        for (int r = 0; r < 6; ++r)
            if (jugadores->LblNom[static_cast<size_t>(r)]->text() == kApodo)
                fila = r;
        ASSERT_GE(fila, 0);
        EXPECT_EQ(jugadores->LblNom[static_cast<size_t>(fila)]->textFormat(), Qt::PlainText);
        Clic(jugadores->optDetalle[static_cast<size_t>(fila)]);
        EXPECT_TRUE(QKeySequence::mnemonic(jugadores->fraDetalle->title()).isEmpty());
        EXPECT_EQ(jugadores->fraDetalle->title().replace(QStringLiteral("&&"), QStringLiteral("&")),
                  QStringLiteral("Detalle de ") + kApodo);
        a.Principal().Menu("MnuCambiarAdministrador")->trigger();
    });
    modal.Actuar(
        "Cambio de Administrador",
        [&](QWidget* w) {
            auto* d = qobject_cast<frmCambioAdm*>(w);
            ComoSeEscribio(d->fraSeleccionColor->optColor(2), kApodo);
            Clic(d->cmdCancelar);
        },
        &a.Principal());
    ASSERT_TRUE(p.Jugar());
    EXPECT_EQ(b.Sesion().strMiNombre, kApodo);
}

} // namespace
