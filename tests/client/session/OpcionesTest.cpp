// The options as the server sends them, the dialog's controls they fill and
// are read back from, and the saved-game lists of the wizard and the save dialog.
#include "SesionConectada.h"

#include <gtest/gtest.h>

using namespace soporte;
using cliente::ControlOpcion;
using Cliente = cliente::mdlCliente;

namespace {

using Opciones = SesionConectada;

// The last field of 303 is a flag, and the dialog opens only when it agrees with the role: -1 for
// the administrator, 0 for anyone else. The four rows are all the combinations.
TEST_F(Opciones, ElDialogoSeAbreParaQuienDebeEditarOMirar)
{
    struct Caso {
        bool administrador;
        const char* indicador;
        bool abre;
    };
    for (const Caso c : {Caso{true, "-1", true}, Caso{true, "0", false}, Caso{false, "-1", false}, Caso{false, "0", true}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.administrador).arg(c.indicador).toStdString());
        s.sesion.SetearAdm(c.administrador);
        // The record of calls outlives a row; without this, the opening seen in the first row
        // would still be found in the second, which expects none.
        s.vista.Olvidar();
        s.Recibir(QStringLiteral("#303|1|3|%1|").arg(QString::fromLatin1(c.indicador)));
        EXPECT_EQ(s.vista.Hubo("frmOpciones.Mostrar(0)"), c.abre);
    }
}

TEST_F(Opciones, LosControlesDelDialogoIdaYVuelta)
{
    // Pairs of number and value, closed by the flag. Values are normalised on the way back: " r "
    // returns as "R", "c" as "C" and "x" as "N". The pairs keep their order, 99 before 40.
    s.Recibir(QStringLiteral("#303|1|3|12| r |30|x|31|c|99|secreto|40|25|0|"));
    s.sesion.MostrarOpciones(s.sesion.vecOpciones);
    EXPECT_EQ(s.vista.textosOpciones[ControlOpcion::txtDuracion], "3");
    EXPECT_TRUE(s.vista.marcasOpciones[ControlOpcion::optRotativa]);
    EXPECT_FALSE(s.vista.marcasOpciones[ControlOpcion::chkDestruir]);
    EXPECT_TRUE(s.vista.marcasOpciones[ControlOpcion::optConquistarMundo]);
    // Option 40 came as 25; changing its control to 30 shows that the capture reads the controls
    // and does not just resend what arrived.
    s.vista.textosOpciones[ControlOpcion::txtTropasInicio] = QStringLiteral("30");
    s.sesion.CapturarOpciones(s.sesion.vecOpciones);
    s.sesion.cEnviarOpciones(s.sesion.vecOpciones);
    // The option the dialog does not show travels back as it came.
    EXPECT_EQ(Enviado(Catalogo::EnviarOpciones), "#303|1|3|12|R|30|N|31|C|99|secreto|40|30|");
}

TEST_F(Opciones, LasOpcionesPorDefectoSeEnvianComoLlegaron)
{
    s.Recibir(QStringLiteral("#304|1|3|2|15|"));
    EXPECT_FALSE(s.vista.Hubo("frmOpciones.Mostrar(0)"));
    s.sesion.cEnviarOpcionesDefault();
    EXPECT_EQ(Enviado(Catalogo::EnviarOpcionesDefault), "#304|1|3|2|15|");
}

TEST_F(Opciones, LaListaDelAsistente)
{
    struct Caso {
        const char* mensaje;
        QStringList filas;
        bool ultima;
    };
    // Each entry is a ten-character date with the name joined to it. @ACTUAL@ in place of a name
    // adds no row but turns on the choice of the last game. There is no month 13, so that entry
    // shows its ten characters as they came.
    const Caso casos[] = {
        {"#103|2001-12-15Partida1|2001-12-16@ACTUAL@|0|", {FilaGuardada(2001, 12, 15, "Partida1")}, true},
        {"#103||0|", {}, false},
        // An entry whose date cannot be read keeps its text, and the list goes on.
        {"#103|2001-13-45Rara|2002-01-02Otra|0|", {"2001-13-45 - Rara", FilaGuardada(2002, 1, 2, "Otra")}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        s.vista.Olvidar();
        s.vista.Visible("frmComienzo") = true;
        s.Recibir(QString::fromUtf8(c.mensaje));
        // The whole list of calls is compared, so order counts: the old rows are cleared before
        // the new ones go in, and the pointer returns to normal last.
        QStringList esperado{"frmComienzo.MostrarEtapa(3)", "frmComienzo.LimpiarPartidasGuardadas"};
        for (const QString& f : c.filas)
            esperado.append("frmComienzo.AgregarPartidaGuardada(" + f + ")");
        esperado.append(c.ultima ? QStringList{"frmComienzo.optUltima(true,true)", "frmComienzo.optVieja(true,false)",
                                               "frmComienzo.lblPartidasGuardadas(false)"}
                                 : QStringList{"frmComienzo.optUltima(false,false)", "frmComienzo.optVieja(false,true)",
                                               "frmComienzo.lblPartidasGuardadas(true)"});
        esperado.append("PunteroNormal");
        EXPECT_EQ(s.vista.llamadas, esperado);
        // The session keeps the bare name, counted from 0 as in the list, without the date shown
        // before it.
        for (qsizetype i = 0; i < c.filas.size(); ++i)
            EXPECT_TRUE(c.filas[i].endsWith(" - " + s.sesion.vecPartidasGuardadas(static_cast<long>(i))));
    }
    // With no wizard open the list belongs to nobody.
    s.vista.Olvidar();
    s.vista.Visible("frmComienzo") = false;
    s.Recibir(QStringLiteral("#103|2001-12-15Partida1|0|"));
    EXPECT_TRUE(s.vista.llamadas.isEmpty());
}

// The save dialog opens modally on the list; while it is open a refreshed
// list (after a deletion) fills it again, and the save's answer closes it.
TEST_F(Opciones, ElDialogoDeGuardarSeRefrescaYSeCierraConLaRespuesta)
{
    int aperturas = 0;
    // Runs in place of the modal window, inside the handler of the first list. An ASSERT here
    // leaves only this lambda, so the waits after it still run.
    s.vista.alModal = [&](const QString& ventana) {
        ASSERT_EQ(ventana, "frmGuardarPartida");
        ++aperturas;
        s.sesion.cEliminarPartida(s.sesion.vecPartidasGuardadas(0));
        ASSERT_EQ(Enviado(Catalogo::EliminarPartida), "#311|Vieja|");
        par->Enviar(QStringLiteral("#103|2020-05-06Nueva|1|"));
        ASSERT_TRUE(EsperarQue([&] { return s.sesion.vecPartidasGuardadas(0) == "Nueva"; }, 5000));
        s.sesion.cGuardarPartida(QStringLiteral("Nueva"));
        ASSERT_EQ(Enviado(Catalogo::GuardarPartida), "#312|Nueva|");
        par->Enviar(QStringLiteral("#313|-99|#313|0|"));
        EXPECT_TRUE(EsperarQue([&] { return !s.vista.Visible("frmGuardarPartida"); }, 5000));
    };
    par->Enviar(QStringLiteral("#103|2020-05-05Vieja|2020-05-06Nueva|2020-05-06@ACTUAL@|1|"));
    // A window not yet opened is also not visible, so the count must be part of the condition.
    ASSERT_TRUE(EsperarQue([&] { return aperturas == 1 && !s.vista.Visible("frmGuardarPartida"); }, 8000));
    EXPECT_EQ(s.vista.Veces("frmGuardarPartida.Mostrar(1)"), 1);
    EXPECT_TRUE(s.vista.Hubo("MsgBox(Guardar Partida|Imposible guardar partida. Error desconocido.)"));
    EXPECT_TRUE(s.vista.Hubo("frmGuardarPartida.Descargar"));
    // The second list replaced the first instead of adding to it: only Nueva is left.
    EXPECT_EQ(s.sesion.vecPartidasGuardadas.Cantidad(), 1);
}

} // namespace
