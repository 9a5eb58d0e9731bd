// The running game as the client follows it: turns with their countdown and
// blink, troops to place, the end of a turn, victory and the state a replay sets.
#include "SesionCliente.h"

#include <gtest/gtest.h>

using namespace soporte;
using Cliente = cliente::mdlCliente;

namespace {

class EstadoJuego : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.Iniciar();
        s.PartidaIniciada(2);
    }
    SesionCliente s;
};

TEST_F(EstadoJuego, ElTurnoPropioEmpiezaSegunElTipoDeRonda)
{
    struct Caso {
        const char* ronda;
        long estado;
    };
    for (const Caso c : {Caso{"0", Cliente::AgregandoTropas}, Caso{"2", Cliente::AgregandoTropas},
                         Caso{"1", Cliente::Atacando}}) {
        SCOPED_TRACE(c.ronda);
        s.sesion.lngEstadoCliente = Cliente::EsperandoTurno;
        s.vista.Olvidar();
        s.Recibir(QStringLiteral("#409|%1|#405|2|9999|").arg(QString::fromLatin1(c.ronda)));
        EXPECT_EQ(s.sesion.lngEstadoCliente, c.estado);
        // A turn without a limit has no countdown, but the blink, the beep
        // and the attention hint (where no tray blinks) still happen.
        EXPECT_EQ(s.vista.paneles[8], "-");
        EXPECT_EQ(s.vista.intervaloTimer1, 0);
        EXPECT_TRUE(s.vista.tmrSysTrayActivo);
        EXPECT_EQ(s.vista.Veces("Beep"), 1);
        EXPECT_EQ(s.vista.Veces("mdifrmPrincipal.PedirAtencion"), 1);
        EXPECT_EQ(s.sesion.intParpadeos, 10);
    }
}

TEST_F(EstadoJuego, ElTurnoDeOtroSoloMarcaSuFilaYCuenta)
{
    s.Recibir(QStringLiteral("#405|4|90|"));
    EXPECT_EQ(s.sesion.lngEstadoCliente, Cliente::EsperandoTurno);
    EXPECT_TRUE(s.vista.Hubo("frmJugadores.ActualizarTurno(4)"));
    EXPECT_EQ(s.vista.intervaloTimer1, 1000);
    EXPECT_FALSE(s.vista.tmrSysTrayActivo);
    EXPECT_EQ(s.vista.Veces("Beep"), 0);
    EXPECT_EQ(s.vista.Veces("mdifrmPrincipal.PedirAtencion"), 0);
}

// The countdown on a clock the test moves: it goes on below zero, beeps in the
// own turn from under five seconds, and keeps counting over midnight.
TEST_F(EstadoJuego, LaCuentaAtrasDelTurno)
{
    struct Caso {
        int color;
        float inicio;
        std::vector<float> pasos;
        QStringList paneles;
        int pitidos;
    };
    const Caso casos[] = {
        {4, 1000.0f, {1, 1, 1}, {"89", "88", "87"}, 0},
        {2, 1000.0f, {85, 1, 1, 3.4f}, {"5", "4", "3", "0"}, 3},
        {2, 1000.0f, {95}, {"-5"}, 1},
        {4, 86399.5f, {1, 1}, {"89", "88"}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.inicio);
        s.sesion.lngEstadoCliente = Cliente::EsperandoTurno;
        s.reloj.segundos = c.inicio;
        s.Recibir(QStringLiteral("#405|%1|90|").arg(c.color));
        s.vista.Olvidar();
        QStringList paneles;
        for (float paso : c.pasos) {
            s.reloj.segundos += paso;
            if (s.reloj.segundos >= 86400.0f)
                s.reloj.segundos -= 86400.0f;
            s.sesion.Timer1_Timer();
            paneles.append(s.vista.paneles[8]);
        }
        EXPECT_EQ(paneles, c.paneles);
        EXPECT_EQ(s.vista.Veces("Beep"), c.pitidos);
    }
}

TEST_F(EstadoJuego, ElParpadeoDeLaBandeja)
{
    s.sesion.lngEstadoCliente = Cliente::EsperandoTurno;
    s.Recibir(QStringLiteral("#405|2|90|"));
    s.vista.Olvidar();
    for (int tick = 0; tick < 13; ++tick)
        s.sesion.tmrSysTray_Timer();
    const QStringList cambios = s.vista.Empiezan("mdifrmPrincipal.IconoBandeja");
    ASSERT_EQ(cambios.size(), 11);
    for (qsizetype i = 0; i < cambios.size(); ++i)
        EXPECT_EQ(cambios[i], i % 2 == 0 ? "mdifrmPrincipal.IconoBandeja(true)" : "mdifrmPrincipal.IconoBandeja(false)");
    EXPECT_FALSE(s.vista.tmrSysTrayActivo);
    // The end of the turn puts the normal picture back.
    s.sesion.lngEstadoCliente = Cliente::Atacando;
    s.Recibir(QStringLiteral("#408|0|"));
    EXPECT_EQ(s.vista.Empiezan("mdifrmPrincipal.IconoBandeja").last(), "mdifrmPrincipal.IconoBandeja(false)");
    EXPECT_EQ(s.sesion.lngEstadoCliente, Cliente::EsperandoTurno);
    EXPECT_EQ(s.vista.Empiezan("frmMapa.Deseleccionar"),
              (QStringList{"frmMapa.DeseleccionarDestino", "frmMapa.DeseleccionarOrigen"}));
}

TEST_F(EstadoJuego, LasTropasReservadasAbrenLaVentanaDeTropas)
{
    s.Recibir(QStringLiteral("#402|4|2|1|"));
    struct Caso {
        const char* mensaje;
        bool abre;
    };
    for (const Caso c : {Caso{"#406|2|5|0|0|0|0|0|0|", false}, Caso{"#406|2|5|0|0|0|4|0|0|", true},
                         Caso{"#406|4|0|3|0|0|0|0|0|", false}}) {
        SCOPED_TRACE(c.mensaje);
        s.vista.Olvidar();
        s.Recibir(QString::fromLatin1(c.mensaje));
        EXPECT_EQ(s.vista.Hubo("frmTropasDisponibles.Mostrar(0)"), c.abre);
        EXPECT_EQ(s.vista.Hubo("frmJugadores.RepetirDetalle(1)"), c.abre);
        EXPECT_EQ(s.vista.Hubo("frmJugadores.RepetirDetalleSeleccionado"), !c.abre);
    }
    s.vista.Olvidar();
    s.sesion.cMostrarTropasDisponibles(2);
    EXPECT_EQ(s.vista.Empiezan("frmTropasDisponibles.lblTDI"),
              (QStringList{"frmTropasDisponibles.lblTDI(0,5)", "frmTropasDisponibles.lblTDI(1,0)",
                           "frmTropasDisponibles.lblTDI(2,0)", "frmTropasDisponibles.lblTDI(3,0)",
                           "frmTropasDisponibles.lblTDI(4,4)", "frmTropasDisponibles.lblTDI(5,0)",
                           "frmTropasDisponibles.lblTDI(6,0)"}));
}

// The server's turn messages hold over what the client made of the messages
// before them: within a game they set the turn's state, also where the table
// would give up on it, so "Finalizar Turno" is there whenever the own turn is.
TEST_F(EstadoJuego, LosMensajesDelTurnoPonenElTurnoEnSuSitio)
{
    struct Caso {
        const char* antes;   // how the client got where it is
        const char* mensaje; // what the server says then
        long estado;
    };
    const Caso casos[] = {
        // A second start of the own action turn, and of the own placing turn.
        {"#409|1|#405|2|90|", "#405|2|90|", Cliente::Atacando},
        {"#409|1|#405|2|90|#414|2|2|1|8|2|5|1|", "#405|2|90|", Cliente::Atacando},
        {"#409|0|#405|2|90|", "#405|2|90|", Cliente::AgregandoTropas},
        // Having lost track of the turn: its end, then the next own turn.
        {"#409|1|#405|2|90|#405|2|90|#307|11|", "#408|0|", Cliente::EsperandoTurno},
        {"#307|11|#408|0|#409|1|", "#405|2|90|", Cliente::Atacando},
        {"#307|11|#409|2|", "#405|2|90|", Cliente::AgregandoTropas},
        // An end of the turn while waiting leaves the client waiting.
        {"", "#408|0|", Cliente::EsperandoTurno},
        // Another player's turn: an own turn still held is over.
        {"#409|1|#405|2|90|#414|2|2|1|8|2|5|1|", "#405|4|90|", Cliente::EsperandoTurno},
        {"#307|11|", "#405|4|90|", Cliente::EsperandoTurno},
        {"#307|9|", "#405|4|90|", Cliente::EsperandoTurno},
        // Before a game and after its end the table still decides.
        {"#307|2|", "#405|2|90|", Cliente::EstadoInconsistente},
        {"#307|10|", "#408|0|", Cliente::EstadoInconsistente},
        {"#307|10|", "#405|4|90|", Cliente::PartidaFinalizada},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.antes) + " then " + c.mensaje);
        s.Recibir(QStringLiteral("#307|3|") + QString::fromLatin1(c.antes));
        s.Recibir(QString::fromLatin1(c.mensaje));
        EXPECT_EQ(s.sesion.lngEstadoCliente, c.estado);
        EXPECT_EQ(s.vista.paneles[5], s.sesion.vecEstadosCliente(c.estado));
        const bool enTurno = c.estado >= Cliente::AgregandoTropas && c.estado <= Cliente::TarjetaTomadaYCobrada;
        EXPECT_EQ(s.vista.habilitados[cliente::ElementoPrincipal::mnuJuegoFinalizar], enTurno);
        EXPECT_TRUE(s.vista.errores.isEmpty());
    }
}

// A 406 whose pools add up past what a count holds is refused as a whole:
// the pools and the troops window keep what they had.
TEST_F(EstadoJuego, UnRepartoRechazadoNoCambiaNada)
{
    s.Recibir(QStringLiteral("#402|4|2|1|#406|2|5|0|0|0|4|0|0|"));
    s.vista.Olvidar();
    s.Recibir(QStringLiteral("#406|2|20000|0|0|0|20000|0|0|"));
    ASSERT_EQ(s.vista.errores.size(), 1);
    EXPECT_TRUE(s.vista.errores[0].contains(QStringLiteral("Rutina: cTropasDisponibles\n")));
    EXPECT_EQ(s.sesion.vecJugadores(2).TropasDisponibles, 9);
    EXPECT_EQ(s.sesion.vecJugadores(2).TropasPorPool[0], 5);
    EXPECT_EQ(s.sesion.vecJugadores(2).TropasPorPool[4], 4);
    EXPECT_TRUE(s.vista.Empiezan("frmTropasDisponibles").isEmpty());
    s.sesion.cMostrarTropasDisponibles(2);
    EXPECT_EQ(s.vista.Empiezan("frmTropasDisponibles.lblTDI(0"), QStringList{"frmTropasDisponibles.lblTDI(0,5)"});
    EXPECT_EQ(s.vista.Empiezan("frmTropasDisponibles.lblTDI(4"), QStringList{"frmTropasDisponibles.lblTDI(4,4)"});
}

TEST_F(EstadoJuego, ElEstadoDeUnaRepeticionSeFijaSinTabla)
{
    for (long estado : {10L, 0L, 7L}) {
        s.Recibir(QStringLiteral("#307|%1|").arg(estado));
        EXPECT_EQ(s.sesion.lngEstadoCliente, estado);
        EXPECT_FALSE(s.vista.Hubo("frmMisionCumplida.Mostrar(1)"));
    }
    // After a state set by a replay a disconnection still leads to 0.
    s.sesion.cDesconectar();
    EXPECT_EQ(s.sesion.lngEstadoCliente, Cliente::Desconectado);
}

TEST_F(EstadoJuego, LaVictoriaDelAdministradorLlevaSuMarca)
{
    s.sesion.vecJugadores(3).Nombre = QStringLiteral("@Nicolás");
    s.Recibir(QStringLiteral("#405|3|90|#422|3|Conquistar América del Sur|"));
    EXPECT_EQ(s.sesion.lngEstadoCliente, Cliente::PartidaFinalizada);
    EXPECT_EQ(s.vista.intervaloTimer1, 0);
    EXPECT_TRUE(s.vista.Hubo("frmMisionCumplida.Textos(@NICOLÁS ha logrado cumplir su misión:,Conquistar América del Sur)"));
}

TEST_F(EstadoJuego, LosPaisesDestellanAlAgregarYAlCobrar)
{
    for (int tipo = 0; tipo <= 4; ++tipo) {
        s.vista.Olvidar();
        s.Recibir(QStringLiteral("#301|12|2|4|%1|").arg(tipo));
        EXPECT_EQ(s.vista.Hubo("frmMapa.EfectoDestelloPais(12)"), tipo == 1 || tipo == 4);
        EXPECT_TRUE(s.vista.Hubo("frmJugadores.ActualizarDetalleJugadorSeleccionado"));
    }
    // A country without a token is refused before anything is stored.
    s.vista.fichas = 12;
    s.Recibir(QStringLiteral("#301|12|3|9|0|"));
    EXPECT_EQ(s.sesion.vecPaises(12).Color, 2);
    EXPECT_EQ(s.vista.errores.size(), 1);
}

TEST_F(EstadoJuego, LaMisionSeMuestraYElMenuLaSigue)
{
    s.Recibir(QStringLiteral("#302|Destruir al ejército azul|0|4|0|N|"));
    EXPECT_EQ(s.sesion.strMision, "Destruir al ejército azul");
    EXPECT_EQ(s.vista.Empiezan("frmMision"), (QStringList{"frmMision.Actualizar", "frmMision.Mostrar(0)"}));
    EXPECT_EQ(s.vista.llamadas.last(), "mdifrmPrincipal.ActualizarMenu");
}

// A game under way: seats, counts, pools, a mission, a card and an attack's dice.
void EnJuego(SesionCliente& s)
{
    s.Recibir(QStringLiteral("#402|2|1|#406|2|4|1|0|0|0|0|0|#416|2|1|#424|2|1|#302|Conquistar Asia|#417|7|1|N|"
                             "#412|6|0|0|2|0|0|2|2|3|3|2|1|"));
    ASSERT_EQ(s.sesion.vecJugadores(2).Orden, 1);
    ASSERT_EQ(s.sesion.vecTarjetas(1).Pais, 7);
    s.vista.Olvidar();
}

// What a game leaves in the records and the windows is gone when the next
// game starts, and when the connection closes; the names of the connection
// list that came before the start stay for the new game's seats.
TEST_F(EstadoJuego, UnaPartidaNuevaNoMuestraLaAnterior)
{
    struct Caso {
        const char* nombre;
        const char* mensaje;
        bool nombres;
    };
    for (const Caso c : {Caso{"a new game", "#404||", true}, Caso{"the connection closed", "", false}}) {
        SCOPED_TRACE(c.nombre);
        s.sesion.lngEstadoCliente = Cliente::EsperandoTurno;
        EnJuego(s);
        if (*c.mensaje)
            s.Recibir(QString::fromLatin1(c.mensaje));
        else
            s.sesion.cDesconectar();
        const cliente::RegistroJugador& j = s.sesion.vecJugadores(2);
        EXPECT_EQ(j.Orden, 0);
        EXPECT_EQ(j.CantTarjetas, 0);
        EXPECT_EQ(j.Canjes, 0);
        EXPECT_EQ(j.TropasDisponibles, 0);
        EXPECT_EQ(j.TropasPorPool[0], 0);
        EXPECT_EQ(j.Nombre.isEmpty(), !c.nombres);
        for (int p = 1; p <= 50; ++p) {
            EXPECT_EQ(s.sesion.vecPaises(p).Color, 0) << p;
            EXPECT_EQ(s.sesion.vecPaises(p).Tropas, 0) << p;
        }
        EXPECT_TRUE(s.sesion.strMision.isEmpty());
        for (long k = 1; k <= 5; ++k)
            EXPECT_EQ(s.sesion.vecTarjetas(k).Pais, 0);
        for (const char* llamada :
             {"frmJugadores.Limpiar", "frmMision.Actualizar", "frmMision.Ocultar", "frmDados.Cara(1,0,0)",
              "frmDados.Ocultar", "frmTarjetas.DeseleccionarTarjetas", "frmTarjetas.Actualizar", "frmTarjetas.Ocultar",
              "frmTropasDisponibles.lblTDI(0,)", "frmMapa.FichaVisible(50,false)", "frmMapa.LimpiarMapa"})
            EXPECT_TRUE(s.vista.Hubo(QString::fromLatin1(llamada))) << llamada;
        // A new game's tokens show once it is dealt on the cleared board.
        EXPECT_EQ(s.vista.Hubo("frmMapa.FichaVisible(50,true)"), *c.mensaje != 0);
        s.PartidaIniciada(2);
    }
}

} // namespace
