// The control table checked state by state against what the game allows in
// words, the administrator's view, the state machine as the session drives
// it, and the counters over the records.
#include "ReglasControles.h"
#include "SesionCliente.h"

#include <gtest/gtest.h>

using namespace soporte;
using cliente::ElementoPrincipal;
using Cliente = cliente::mdlCliente;

namespace {

using E = ElementoPrincipal;

// Google Test builds a new fixture for each test, so every test starts with its own session,
// freshly run through Iniciar, and nothing one test changes reaches the next.
class Controles : public ::testing::Test {
protected:
    void SetUp() override { s.Iniciar(); }
    SesionCliente s;
};

TEST_F(Controles, CadaEstadoHabilitaLoQuePermite)
{
    // The twelve states run from 0 to 11. Each pass sets the state field directly and then calls
    // ActualizarControles, so the controls are checked without going through the event table.
    for (long estado = 0; estado < 12; ++estado) {
        SCOPED_TRACE(estado);
        // The record of view calls is dropped for each state. Otherwise a cmdCanjear(true) from
        // state 4 could still satisfy a later state's check.
        s.vista.Olvidar();
        s.sesion.lngEstadoCliente = estado;
        s.sesion.ActualizarControles();
        for (const ReglaControl& r : ReglasControles())
            for (E e : r.elementos)
                EXPECT_EQ(s.vista.habilitados.at(e), r.habilitado(estado)) << static_cast<int>(e);
        EXPECT_EQ(s.sesion.blnEfectoMapa, Entre(estado, 4, 9));
        // The two card buttons follow different rules: state 4 allows only cmdCanjear, state 6
        // allows both, and state 7 allows only cmdCobrar.
        const bool canjear = estado == 4 || estado == 6;
        const bool cobrar = Entre(estado, 5, 9);
        EXPECT_TRUE(s.vista.Hubo(QStringLiteral("frmTarjetas.cmdCanjear(%1)").arg(canjear ? "true" : "false")));
        EXPECT_TRUE(s.vista.Hubo(QStringLiteral("frmTarjetas.cmdCobrar(%1)").arg(cobrar ? "true" : "false")));
    }
}

TEST_F(Controles, LaVistaDelAdministradorApareceYDesaparece)
{
    // Granting comes before withdrawing, so the second pass has visible elements to hide.
    for (bool adm : {true, false}) {
        SCOPED_TRACE(adm);
        s.vista.Olvidar();
        s.sesion.SetearAdm(adm);
        for (E e : {E::MnuAdministracion, E::Boton4, E::mnuPartidaGuardar})
            EXPECT_EQ(s.vista.visiblesPrincipal.at(e), adm);
        EXPECT_EQ(s.vista.paneles[6], adm ? "ADM" : "");
        // All six tabs are written on each call, and only the one with index 5 is checked against
        // the role.
        EXPECT_EQ(s.vista.Empiezan("frmOpciones.fraSolapas").size(), 6);
        EXPECT_TRUE(s.vista.Hubo(QStringLiteral("frmOpciones.fraSolapas(5,%1)").arg(adm ? "true" : "false")));
        EXPECT_TRUE(s.vista.Hubo(adm ? "frmOpciones.cmdCancelarCaption(&Cancelar)" : "frmOpciones.cmdCancelarCaption(&Cerrar)"));
        EXPECT_EQ(s.sesion.blnAdministrador, adm);
    }
    // Losing the role leaves the enabled flags as they were.
    s.sesion.lngEstadoCliente = 5;
    // Visibility and enabling are separate: ActualizarControles enables mnuPartidaGuardar in state
    // 5, and SetearAdm(false) must not touch that flag.
    s.sesion.ActualizarControles();
    s.sesion.SetearAdm(false);
    EXPECT_TRUE(s.vista.habilitados.at(E::mnuPartidaGuardar));
}

TEST_F(Controles, CadaEventoEscribeElEstadoAunqueNoCambie)
{
    s.sesion.ActualizarEstadoCliente(Cliente::EvConexiones);
    EXPECT_EQ(s.sesion.lngEstadoCliente, Cliente::Conectado);
    s.vista.Olvidar();
    s.sesion.ActualizarEstadoCliente(Cliente::EvAdministrador);
    // Comparing with a one-element list demands exactly one write of the panel, even though the
    // state was already Conectado.
    EXPECT_EQ(s.vista.Empiezan("mdifrmPrincipal.Panel(5,"), QStringList{"mdifrmPrincipal.Panel(5,Conectado)"});
    EXPECT_FALSE(s.vista.habilitados.empty());
}

TEST_F(Controles, UnEventoFueraDeLaTablaSeInformaYNoCambiaNada)
{
    s.sesion.lngEstadoCliente = Cliente::Atacando;
    // One event lies above the table and one below it. Both must be reported as error 9 instead of
    // being used as an index.
    for (long evento : {12L, -1L}) {
        s.vista.Olvidar();
        s.vista.errores.clear();
        s.sesion.ActualizarEstadoCliente(evento);
        EXPECT_EQ(s.sesion.lngEstadoCliente, Cliente::Atacando);
        EXPECT_TRUE(s.vista.Empiezan("mdifrmPrincipal.Panel").isEmpty());
        ASSERT_EQ(s.vista.errores.size(), 1);
        EXPECT_TRUE(s.vista.errores[0].startsWith("Error en sistema #9|Rutina: ActualizarEstadoCliente\n"));
    }
}

TEST_F(Controles, LaDesconexionVuelveAlEstadoCeroDesdeCualquiera)
{
    for (long estado = 0; estado < 12; ++estado) {
        s.sesion.lngEstadoCliente = estado;
        // The role is granted first so that the later check on blnAdministrador proves that
        // cDesconectar takes it away.
        s.sesion.SetearAdm(true);
        s.sesion.cDesconectar();
        EXPECT_EQ(s.sesion.lngEstadoCliente, Cliente::Desconectado);
        EXPECT_FALSE(s.sesion.blnAdministrador);
        EXPECT_EQ(s.vista.paneles[5], "Desconectado");
        EXPECT_EQ(s.vista.paneles[8], "");
    }
    // A client that never connected is reset without an error.
    EXPECT_TRUE(s.vista.errores.isEmpty()) << s.vista.errores.join(u'\n').toStdString();
}

TEST_F(Controles, LosContadoresDeTropasYPaises)
{
    // Countries 1 to 10 go to colour 2 with 7 troops each, giving 10 countries and 70 troops. The
    // other 40 get colour 0, which with slot 51 makes 41.
    for (long p = 1; p <= 50; ++p)
        s.sesion.vecPaises(p) = {QString(), static_cast<std::int16_t>(p <= 10 ? 2 : 0), 7};
    EXPECT_EQ(s.sesion.CantidadPaises(2), 10);
    EXPECT_EQ(s.sesion.CantidadTropas(2), 70);
    EXPECT_EQ(s.sesion.CantidadPaises(3), 0);
    EXPECT_EQ(s.sesion.CantidadTropas(3), 0);
    // Slot 51 has no country: nobody owns it.
    EXPECT_EQ(s.sesion.CantidadPaises(0), 41);
    // The sum would now be 32767 + 9 * 7 = 32830, beyond a signed 16-bit number, so CantidadTropas
    // returns 0 and reports error 6.
    s.sesion.vecPaises(1).Tropas = 32767;
    EXPECT_EQ(s.sesion.CantidadTropas(2), 0);
    ASSERT_EQ(s.vista.errores.size(), 1);
    EXPECT_TRUE(s.vista.errores[0].startsWith("Error en sistema #6|Rutina: CantidadTropas\n"));
}

TEST_F(Controles, InicializarJugadoresConservaLasTropasPorPool)
{
    // The five counters start at 2, 1, 3, 9 and 1, so leaving one of them as it was would make the
    // sum below differ from 0.
    s.sesion.vecJugadores(3) = {QStringLiteral("Ana"), 2, 1, 3, 9, 1, {4, 5, 0, 0, 0, 0, 0}};
    s.sesion.InicializarJugadores();
    const cliente::RegistroJugador& j = s.sesion.vecJugadores(3);
    EXPECT_EQ(j.Nombre, "");
    EXPECT_EQ(j.Orden + j.Canjes + j.CantTarjetas + j.TropasDisponibles + j.TipoConexion, 0);
    EXPECT_EQ(j.TropasPorPool[1], 5);
    // Negative values become 0, while a positive value keeps its fraction.
    EXPECT_EQ(cliente::MayorACero(-3), 0);
    EXPECT_EQ(cliente::MayorACero(0), 0);
    EXPECT_EQ(cliente::MayorACero(2.5), 2.5);
}

} // namespace
