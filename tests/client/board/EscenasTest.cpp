// The moments of the client worth looking at, played through the real main
// window. Each checks what it shows; under the screenshot script (ZN_CAPTURAS
// set, a real X server) each also leaves a picture of the whole screen.
#include "Captura.h"
#include "ClienteCompleto.h"
#include "ConductorModal.h"
#include "SesionCliente.h"
#include "Soporte.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QMdiSubWindow>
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
