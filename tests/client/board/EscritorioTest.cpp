// What the desktop gives a player beside the windows: the attention hint
// that tells him his turn has begun where no tray icon can blink, and the
// values the windows show as assistive tools read them.
#include "ClienteCompleto.h"
#include "SesionCliente.h"
#include "Soporte.h"
#include "VentanasPrueba.h"

#include <QAccessible>
#include <QLabel>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

using namespace soporte;

namespace {

// Offscreen there is no tray: the own turn's start asks the desktop for the
// player's attention, every time and only then; the beep stays.
TEST(Escritorio, ElTurnoPropioPideAtencion)
{
    ClienteCompleto c;
    c.Iniciar();
    mdifrmPrincipal& p = c.Principal();
    EXPECT_EQ(p.AtencionesPedidas(), 0);
    PartidaEnCurso(c);  // its turn, colour 1's, is the own one
    EXPECT_EQ(p.AtencionesPedidas(), 1);
    RecibirEn(c.Sesion(), QStringLiteral("#408|0|#405|2|150|#405|3|9999|#405|4|150|"));
    EXPECT_EQ(c.Sesion().intColorTurno, 4);
    EXPECT_EQ(p.AtencionesPedidas(), 1);
    RecibirEn(c.Sesion(), QStringLiteral("#405|1|150|"));
    EXPECT_EQ(c.Sesion().lngEstadoCliente, cliente::mdlCliente::Atacando);
    EXPECT_EQ(p.AtencionesPedidas(), 2);
}

QAccessibleInterface* Accesible(QLabel* rotulo)
{
    return rotulo ? QAccessible::queryAccessibleInterface(rotulo) : nullptr;
}

// Each value label is named by its caption, and what it shows at that moment
// is read as its value and its description.
TEST(Escritorio, LosValoresSeLeenConSuRotulo)
{
    ClienteCompleto c;
    c.Iniciar();
    PartidaEnCurso(c);
    mdifrmPrincipal& p = c.Principal();
    p.Menu(QStringLiteral("mnuVerInfo"))->trigger();
    // The player chooses his origin anew: the sea clears it, his country sets it.
    const int pais = c.Sesion().byPaisOrigen;
    ASSERT_NO_FATAL_FAILURE(ClicEnPais(c, 0));
    ASSERT_NO_FATAL_FAILURE(ClicEnPais(c, pais));
    ASSERT_EQ(c.Sesion().byPaisOrigen, pais);

    struct Caso {
        const char* ventana;
        const char* rotulo;
        const char* nombre;
    };
    const Caso casos[] = {
        {"frmPropiedades", "lblNombrePais", "País"},
        {"frmPropiedades", "lblOwner", "Dueño"},
        {"frmPropiedades", "lblEjercitos", "Tropas"},
        {"frmJugadores", "LblNom_0", "Jugador del asiento 1"},
        {"frmJugadores", "lblCantPaises", "Países"},
        {"frmJugadores", "lblCantTropas", "Tropas"},
        {"frmJugadores", "lblTropasDisponibles", "Tropas Disponibles"},
        {"frmJugadores", "lblCantTarjetas", "Tarjetas"},
        {"frmJugadores", "lblCanje", "Canjes Realizados"},
        {"frmTropasDisponibles", "lblTDI_0", "Libres"},
        {"frmTropasDisponibles", "lblTDI_6", "Oceanía"},
        {"frmSeleccion", "lblDesde", "Desde"},
        {"frmMision", "lblMision", "Misión"},
        {"frmTarjetas", "lblTarjeta_4", "País de la tarjeta 5"},
    };
    auto comprobar = [](QLabel* rotulo, const char* nombre) {
        QAccessibleInterface* a = Accesible(rotulo);
        ASSERT_NE(a, nullptr) << nombre;
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(nombre));
        EXPECT_FALSE(rotulo->text().isEmpty()) << nombre;
        EXPECT_EQ(a->text(QAccessible::Value), rotulo->text()) << nombre;
        EXPECT_EQ(a->text(QAccessible::Description), rotulo->text()) << nombre;
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.ventana) + "." + caso.rotulo);
        comprobar(p.Marco(QString::fromLatin1(caso.ventana))->findChild<QLabel*>(QString::fromLatin1(caso.rotulo)),
                  caso.nombre);
    }
    EXPECT_EQ(Accesible(p.Marco(QStringLiteral("frmPropiedades"))->findChild<QLabel*>(QStringLiteral("lblOwner")))
                  ->text(QAccessible::Value),
              c.Sesion().vecJugadores(1).Nombre);
    // The status panels by their tips.
    const std::pair<int, const char*> paneles[] = {
        {4, "Tipo de Ronda"}, {5, "Estado del Juego"}, {6, "Administración"}, {8, "Tiempo del turno"}};
    for (const auto& [panel, nombre] : paneles) {
        SCOPED_TRACE(panel);
        comprobar(p.StatusBar1(panel), nombre);
    }
    EXPECT_EQ(Accesible(p.StatusBar1(5))->text(QAccessible::Value), "Atacando");

    // A value that changes is read as it is now.
    RecibirEn(c.Sesion(), QStringLiteral("#406|1|7|0|2|0|0|0|0|"));
    QLabel* libres = p.Marco(QStringLiteral("frmTropasDisponibles"))->findChild<QLabel*>(QStringLiteral("lblTDI_0"));
    EXPECT_EQ(Accesible(libres)->text(QAccessible::Value), "7");
    EXPECT_EQ(Accesible(libres)->text(QAccessible::Name), "Libres");
}

} // namespace
