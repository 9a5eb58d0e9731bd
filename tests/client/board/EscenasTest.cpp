// The moments of the client worth looking at, played through the real main
// window. Each checks what it shows; under the screenshot script (ZN_CAPTURAS
// set, a real X server) each also leaves a picture of the whole screen.
#include "Captura.h"
#include "ClienteCompleto.h"
#include "ConductorModal.h"
#include "SesionCliente.h"
#include "Soporte.h"

#include <QAbstractButton>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

using namespace soporte;

namespace {

// A game of four dealt and under way: own colour 1, the administrator's, in
// an attack turn, with an origin chosen and its neighbour lit.
void PartidaEnCurso(ClienteCompleto& c)
{
    cliente::mdlCliente& s = c.Sesion();
    s.SetearAdm(true);
    // The connection list after the start: before it, it would open the lobby and wait there.
    QString texto = QStringLiteral(
        "#107|0|1|@Ana|#404||#105|@Ana|Bea|Carla|Dani|||1|1|1|2|0|0|2|#402|1|2|3|4|#409|1|");
    for (int p = 1; p <= 50; ++p)
        texto += QStringLiteral("#301|%1|%2|%3|0|").arg(p).arg((p * 7) % 4 + 1).arg(1 + (p * 5) % 11);
    texto += QStringLiteral("#405|1|150|");
    RecibirEn(s, texto);
    for (std::uint8_t p = 1; p <= 50; ++p)
        if (s.vecPaises(p).Color == 1 && s.vecPaises(p).Tropas > 1) {
            s.byPaisOrigen = p;
            c.Principal().Mapa().MostrarImgPais(p, p);
            break;
        }
}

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
