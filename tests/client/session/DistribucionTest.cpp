// The client's dispatch as one table of cases: every code the client handles,
// with good fields, reaches its handler with the converted values; bad messages
// are reported under the right name and ignored, and the message after them is
// still handled; unknown codes leave no trace.
#include "Catalogo.h"
#include "SesionConectada.h"

#include <gtest/gtest.h>
#include <set>

using namespace soporte;
using Cliente = cliente::mdlCliente;

namespace {

using Distribucion = SesionConectada;

// One row of the dispatch table: a message as it arrives on the wire and the check to run once the
// session has handled it.
struct Caso {
    const char* nombre;
    const char* mensaje;
    // The session shows what the message changed. The server's end of the connection is passed too
    // because some messages, such as 101 and 202, are answered and the answer has to be read
    // there.
    std::function<void(SesionCliente&, ParServidor&)> comprobar;
};

// The rows run in this order on one session, so what one message leaves in the records is still
// there for the next. A new row should check values that earlier rows could not already have left
// behind.
const std::vector<Caso>& Casos()
{
    static const std::vector<Caso> casos = {
        {"101 ConfirmarAdm", "#101||",
         [](SesionCliente& s, ParServidor& par) {
             EXPECT_EQ(s.sesion.lngEstadoCliente, Cliente::Conectado);
             EXPECT_TRUE(s.sesion.blnAdministrador);
             EXPECT_TRUE(s.vista.Hubo("MsgBox(Administración|Usted ha sido designado Administrador de la Partida.)"));
             // Becoming administrator makes the client send a TipoPartida message of its own. The
             // ASSERT below guards the access to its fields, and it leaves only this lambda, so
             // the remaining rows still run.
             const auto tipo = par.Esperar(Catalogo::TipoPartida);
             ASSERT_TRUE(tipo);
             EXPECT_EQ(tipo->at(0), "0");
         }},
        {"103 PartidasGuardadas", "#103|2001-12-15Partida1|2001-12-16@ACTUAL@|1|",
         [](SesionCliente& s, ParServidor&) {
             // Date and name share one field with no separator: the first ten characters,
             // 2001-12-15, are the date, and the rest, Partida1, is the name. The stored list
             // counts from 0.
             EXPECT_TRUE(s.vista.Hubo("frmGuardarPartida.AgregarPartidaGuardada(" + FilaGuardada(2001, 12, 15, "Partida1") + ")"));
             EXPECT_TRUE(s.vista.Hubo("frmGuardarPartida.Mostrar(1)"));
             EXPECT_EQ(s.sesion.vecPartidasGuardadas(0), "Partida1");
         }},
        {"105 ConexionesActuales", "#105|@Ana|Bea|||||1|2|0|0|0|0|1|",
         [](SesionCliente& s, ParServidor&) {
             EXPECT_EQ(s.sesion.lngEstadoCliente, Cliente::Conectado);
             // The fields are six names, then six connection types, then one more value. Player 2
             // therefore takes the second name, Bea, and the eighth field, 2. The @ stays in the
             // stored name.
             EXPECT_EQ(s.sesion.vecJugadores(1).Nombre, "@Ana");
             EXPECT_EQ(s.sesion.vecJugadores(2).TipoConexion, 2);
             EXPECT_TRUE(s.vista.Hubo("frmSeleccionColor.Actualizar(1)"));
             EXPECT_TRUE(s.vista.Hubo("frmJugadores.Actualizar"));
         }},
        {"107 ConfirmarAlta", "#107|0|3|Ana|",
         [](SesionCliente& s, ParServidor&) {
             // The second field is the player's own colour and the third the name. The same colour
             // picks the image in the panel.
             EXPECT_EQ(s.sesion.intMiColor, 3);
             EXPECT_EQ(s.sesion.strMiNombre, "Ana");
             EXPECT_EQ(s.sesion.lngEstadoCliente, Cliente::Validado);
             EXPECT_TRUE(s.vista.Hubo("mdifrmPrincipal.PanelImagen(2,3)"));
         }},
        {"202 AYA", "#202||",
         [](SesionCliente&, ParServidor& par) { EXPECT_TRUE(par.Esperar(Catalogo::IAA)); }},
        {"301 ActualizarPais", "#301|7|3|5|0|",
         [](SesionCliente& s, ParServidor&) {
             // The fields are country 7, colour 3 and 5 troops. With the last field at 0 the
             // counter is redrawn without the flash.
             EXPECT_EQ(s.sesion.vecPaises(7).Color, 3);
             EXPECT_EQ(s.sesion.vecPaises(7).Tropas, 5);
             EXPECT_TRUE(s.vista.Hubo("frmMapa.Ficha(7,0x0000FF,0xFFFFFF,0xFFFFFF,5)"));
             EXPECT_FALSE(s.vista.Hubo("frmMapa.EfectoDestelloPais(7)"));
         }},
        {"302 MostrarMision", "#302|Conquistar Asia|4|0|0|N|",
         [](SesionCliente& s, ParServidor&) {
             EXPECT_EQ(s.sesion.strMision, "Conquistar Asia");
             EXPECT_TRUE(s.vista.Hubo("frmMision.Mostrar(0)"));
         }},
        {"303 EnviarOpciones", "#303|1|3|12|R|0|",
         [](SesionCliente& s, ParServidor&) {
             // Options come as pairs of id and value, here 1 with 3 and 12 with R, followed by one
             // closing field that is not part of a pair. With that field at 0 the options window
             // stays closed. Values remain text, and the list counts from 0, so index 1 is the
             // second pair.
             ASSERT_EQ(s.sesion.vecOpciones.Cantidad(), 2);
             EXPECT_EQ(s.sesion.vecOpciones(1).Id, 12);
             EXPECT_EQ(s.sesion.vecOpciones(1).Valor, "R");
             EXPECT_FALSE(s.vista.Hubo("frmOpciones.Mostrar(0)"));
         }},
        {"304 EnviarOpcionesDefault", "#304|1|3|2|15|",
         [](SesionCliente& s, ParServidor&) {
             // The same pairs as in 303 but without the closing field: 1 with 3, then 2 with 15.
             ASSERT_EQ(s.sesion.vecOpcionesDefault.Cantidad(), 2);
             EXPECT_EQ(s.sesion.vecOpcionesDefault(1).Valor, "15");
         }},
        {"306 ConfirmarBajaAdm", "#306||",
         [](SesionCliente& s, ParServidor&) {
             EXPECT_TRUE(s.vista.Hubo("MsgBox(Administración|Usted ha dejado de ser Administrador)"));
             // The role was granted by the 101 row. The loop resets the state between rows but not
             // this flag.
             EXPECT_FALSE(s.sesion.blnAdministrador);
         }},
        {"307 ActualizarEstadoTurno", "#307|5|",
         [](SesionCliente& s, ParServidor&) {
             // The server's state is taken over directly: the loop put the session in
             // Desconectado, and it goes to Atacando without passing through the states between.
             EXPECT_EQ(s.sesion.lngEstadoCliente, Cliente::Atacando);
             EXPECT_EQ(s.vista.paneles[5], "Atacando");
         }},
        {"313 AckGuardarPartida", "#313|-1|",
         [](SesionCliente& s, ParServidor&) {
             EXPECT_TRUE(s.vista.Hubo("MsgBox(Guardar Partida|Imposible guardar partida. Usted no es Administrador.)"));
         }},
        {"399 MostrarError, its text alone", "#399|No es su turno.|",
         [](SesionCliente& s, ParServidor&) {
             EXPECT_TRUE(s.vista.Hubo("frmMensaje.Preparar(No es su turno.,Mensaje del Servidor)"));
             EXPECT_TRUE(s.vista.Hubo("frmMapa.Habilitar(false)"));
         }},
        {"399 MostrarError, any second field", "#399|Otro texto|zz|",
         [](SesionCliente& s, ParServidor&) {
             EXPECT_TRUE(s.vista.Hubo("frmMensaje.Preparar(Otro texto,Mensaje del Servidor)"));
         }},
        {"402 ActualizarRonda", "#402|3|1|2|",
         [](SesionCliente& s, ParServidor&) {
             // The fields are colours in playing order, so a colour's position becomes its Orden:
             // colour 3 comes first, 1 second and 2 third. Colour 4 is not in the list and has 0.
             EXPECT_EQ(s.sesion.vecJugadores(3).Orden, 1);
             EXPECT_EQ(s.sesion.vecJugadores(1).Orden, 2);
             EXPECT_EQ(s.sesion.vecJugadores(2).Orden, 3);
             EXPECT_EQ(s.sesion.vecJugadores(4).Orden, 0);
         }},
        {"403 InicioTurno", "#403|4|90|",
         [](SesionCliente& s, ParServidor&) {
             EXPECT_EQ(s.sesion.intColorTurno, 4);
             EXPECT_EQ(s.vista.paneles[8], "90");
             // A turn with a time limit starts the timer at an interval of 1000. The 405 row
             // without a limit expects 0 instead.
             EXPECT_EQ(s.vista.intervaloTimer1, 1000);
         }},
        {"404 ConfirmarInicioPartida", "#404||",
         [](SesionCliente& s, ParServidor&) {
             EXPECT_EQ(s.sesion.lngEstadoCliente, Cliente::EsperandoTurno);
             EXPECT_TRUE(s.vista.Hubo("frmMapa.FichaVisible(50,true)"));
             // The map counters are shown for the countries, which are numbered from 1, so index 0
             // must not be touched.
             EXPECT_FALSE(s.vista.Hubo("frmMapa.FichaVisible(0,true)"));
             EXPECT_TRUE(s.vista.Hubo("frmSeleccionColor.Descargar"));
         }},
        {"405 InformarInicioTurno without a limit", "#405|2|9999|",
         [](SesionCliente& s, ParServidor&) {
             EXPECT_EQ(s.sesion.intColorTurno, 2);
             // 9999 seconds stands for no limit: the panel shows a dash instead of the number, and
             // the timer stays off.
             EXPECT_EQ(s.vista.paneles[8], "-");
             EXPECT_EQ(s.vista.intervaloTimer1, 0);
         }},
        {"406 InformarTropasDisponibles, an empty pool counts 0", "#406|2|5||3|0|0|0|0|",
         [](SesionCliente& s, ParServidor&) {
             // After the colour come seven pools: 5, empty, 3 and four zeros. The total is their
             // sum, 5 + 0 + 3 = 8. Only an empty pool is taken as 0; a pool holding x is a type
             // error, as the table of bad messages shows.
             EXPECT_EQ(s.sesion.vecJugadores(2).TropasDisponibles, 8);
             EXPECT_EQ(s.sesion.vecJugadores(2).TropasPorPool[2], 3);
             EXPECT_EQ(s.sesion.vecJugadores(2).TropasPorPool[1], 0);
         }},
        {"408 ConfirmarFinTurno by the timer", "#408|-1|",
         [](SesionCliente& s, ParServidor&) {
             EXPECT_TRUE(s.vista.Hubo("frmMensaje.Preparar(El tiempo del turno ha expirado,Fin del Turno)"));
             EXPECT_TRUE(s.vista.Hubo("frmMapa.LimpiarMapa"));
         }},
        {"408 ConfirmarFinTurno by the player", "#408|0|",
         [](SesionCliente& s, ParServidor&) {
             // This absence means something only because the loop forgets the view's calls before
             // each row; the row before also uses frmMensaje.
             EXPECT_FALSE(s.vista.Hubo("frmMensaje.Mostrar(0)"));
             EXPECT_TRUE(s.vista.Hubo("mdifrmPrincipal.IconoBandeja(false)"));
         }},
        {"409 ActualizarTipoRonda", "#409|1|",
         [](SesionCliente& s, ParServidor&) {
             EXPECT_EQ(s.sesion.lngTipoDeRonda, 1);
             EXPECT_EQ(s.vista.paneles[4], "Ronda de Acción");
         }},
        {"412 AckAtacar, a thirteenth field ignored", "#412|6|5|0|3|0|0|7|3|4|8|5|1|99|",
         [](SesionCliente& s, ParServidor&) {
             // The fields are three attacker dice (6, 5, 0), three defender dice (3, 0, 0), then
             // country, colour and troops for each side: 7, 3, 4 and 8, 5, 1. The 99 is left over
             // and must change nothing.
             EXPECT_EQ(s.sesion.vecPaises(7).Tropas, 4);
             EXPECT_EQ(s.sesion.vecPaises(8).Color, 5);
             // Cara takes the side, the die counted from 0, and its value: the attacker's second
             // die is 5 and the defender's first is 3.
             EXPECT_TRUE(s.vista.Hubo("frmDados.Cara(1,1,5)"));
             EXPECT_TRUE(s.vista.Hubo("frmDados.Cara(2,0,3)"));
             // Two attacker dice and one defender die are thrown: the others stay empty.
             EXPECT_EQ(s.vista.Empiezan("frmDados.Cara(1,2,"), QStringList{"frmDados.Cara(1,2,0)"});
             EXPECT_EQ(s.vista.Empiezan("frmDados.Cara(2,1,"), QStringList{"frmDados.Cara(2,1,0)"});
         }},
        {"414 AckMover, a regroup", "#414|7|3|2|8|3|4|1|",
         [](SesionCliente& s, ParServidor&) {
             // Two groups of country, colour and troops, 7, 3, 2 and 8, 3, 4, are followed by the
             // kind of move. The values are the troops after the move, so they are stored as they
             // come and not added.
             EXPECT_EQ(s.sesion.vecPaises(8).Tropas, 4);
             EXPECT_EQ(s.vista.Veces("frmMapa.Refresh"), 2);
         }},
        {"416 ActualizarTarjetasJugadores", "#416|2|3|",
         [](SesionCliente& s, ParServidor&) { EXPECT_EQ(s.sesion.vecJugadores(2).CantTarjetas, 3); }},
        {"417 MostrarTarjeta, a mark with blanks", "#417|9|2| s |",
         [](SesionCliente& s, ParServidor&) {
             EXPECT_EQ(s.sesion.vecTarjetas(1).Pais, 9);
             EXPECT_EQ(s.sesion.vecTarjetas(1).Figura, 2);
             // The mark is trimmed and compared without regard to case, so a lower-case s between
             // blanks still counts as collected.
             EXPECT_TRUE(s.sesion.vecTarjetas(1).Cobrada);
         }},
        {"419 AckCobrarTarjeta", "#419|9|3|6|",
         [](SesionCliente& s, ParServidor&) {
             EXPECT_EQ(s.sesion.vecPaises(9).Tropas, 6);
             // Unlike the 301 row with its last field at 0, collecting on a card makes the country
             // flash.
             EXPECT_TRUE(s.vista.Hubo("frmMapa.EfectoDestelloPais(9)"));
             EXPECT_TRUE(s.vista.Hubo("frmTarjetas.DeseleccionarTarjetas"));
         }},
        {"421 AckCanjearTarjeta", "#421|9|10|11|",
         [](SesionCliente& s, ParServidor&) { EXPECT_TRUE(s.vista.Hubo("frmTarjetas.Actualizar")); }},
        {"422 MisionCumplida", "#422|2|Conquistar el mundo|",
         [](SesionCliente& s, ParServidor&) {
             // The winner's name is looked up by colour 2 and shown in capitals, so the Bea set by
             // the loop appears as BEA.
             EXPECT_TRUE(s.vista.Hubo("frmMisionCumplida.Textos(BEA ha logrado cumplir su misión:,Conquistar el mundo)"));
             EXPECT_TRUE(s.vista.Hubo("frmMisionCumplida.Mostrar(1)"));
         }},
        {"424 ActualizarCanjesJugador", "#424|2|1|",
         [](SesionCliente& s, ParServidor&) { EXPECT_EQ(s.sesion.vecJugadores(2).Canjes, 1); }},
        {"501 MensajeChatEntrante", "#501|2|hola|",
         [](SesionCliente& s, ParServidor&) { EXPECT_TRUE(s.vista.Hubo("frmChat.AgregarLinea(Bea,0xFF00FF,hola)")); }},
    };
    return casos;
}

// Runs the rows one after another through the session, then compares the codes they used with the
// codes the client says it handles. A new handler without a row fails here, and so does a row for
// a code that has no handler.
TEST_F(Distribucion, CadaCodigoLlegaASuManejador)
{
    // A set, because 399 and 408 have two rows each but count as one code.
    std::set<int> probados;
    for (const Caso& caso : Casos()) {
        SCOPED_TRACE(caso.nombre);
        s.vista.Olvidar();
        // State and name are put back for each row, since earlier messages change them: a row such
        // as 101 expects to start from Desconectado, and the rows for 422 and 501 need player 2 to
        // be called Bea.
        s.sesion.lngEstadoCliente = Cliente::Desconectado;
        s.sesion.vecJugadores(2).Nombre = QStringLiteral("Bea");
        s.Recibir(QString::fromUtf8(caso.mensaje));
        caso.comprobar(s, *par);
        EXPECT_TRUE(s.vista.errores.isEmpty()) << s.vista.errores.join(u'\n').toStdString();
        // A report from one row is cleared here so that it does not make the following rows fail
        // as well.
        s.vista.errores.clear();
        // The code is the three characters after the #, so "#101||" gives 101.
        probados.insert(QString::fromUtf8(caso.mensaje).mid(1, 3).toInt());
    }
    const std::vector<int> atendidos = cliente::CodigosAtendidos();
    EXPECT_EQ(probados, std::set<int>(atendidos.begin(), atendidos.end()));
}

// One bad message with the routine that must be named in the report and the error number it must
// carry.
struct Malo {
    const char* mensaje;
    const char* rutina;
    long numero;
};

// Each bad message is reported under its name and number and changes nothing;
// the good message after it in the same read is still handled.
TEST_F(Distribucion, LosMensajesMalosSeInformanYElSiguienteSeAtiende)
{
    // Rows naming DistribuirMensaje fail while the fields are converted, before any handler runs;
    // the others fail inside the handler named. Missing fields give ErrSubindice: the 412 row has
    // 11 fields where 12 are needed. Text or an empty field where a number belongs gives
    // ErrTiposNoCoinciden, and a number outside the game's range, such as country 0 or 51, gives
    // ErrDesbordamiento. The 99999 seconds of 405 are reported as a type mismatch and not as an
    // overflow.
    const Malo malos[] = {
        {"#412|6|5|0|3|0|0|7|3|4|8|5|", "DistribuirMensaje", mdlInterfase::ErrSubindice},
        {"#301|x|3|5|0|", "DistribuirMensaje", mdlInterfase::ErrTiposNoCoinciden},
        {"#301|0|3|5|0|", "DistribuirMensaje", mdlInterfase::ErrDesbordamiento},
        {"#301|51|3|5|0|", "DistribuirMensaje", mdlInterfase::ErrDesbordamiento},
        {"#301|300|3|5|0|", "DistribuirMensaje", mdlInterfase::ErrDesbordamiento},
        {"#301|-1|3|5|0|", "DistribuirMensaje", mdlInterfase::ErrDesbordamiento},
        {"#301|7|7|5|0|", "DistribuirMensaje", mdlInterfase::ErrDesbordamiento},
        {"#301|7||5|0|", "DistribuirMensaje", mdlInterfase::ErrTiposNoCoinciden},
        {"#417|9|9|S|", "DistribuirMensaje", mdlInterfase::ErrDesbordamiento},
        {"#307|12|", "DistribuirMensaje", mdlInterfase::ErrDesbordamiento},
        {"#307|-1|", "DistribuirMensaje", mdlInterfase::ErrDesbordamiento},
        {"#107|0|9|Ana|", "DistribuirMensaje", mdlInterfase::ErrDesbordamiento},
        {"#501|7|hola|", "DistribuirMensaje", mdlInterfase::ErrDesbordamiento},
        {"#405|2|99999|", "DistribuirMensaje", mdlInterfase::ErrTiposNoCoinciden},
        {"#105|a|b|", "cRefrescarConexiones", mdlInterfase::ErrSubindice},
        {"#406|2|x|0|0|0|0|0|0|", "cTropasDisponibles", mdlInterfase::ErrTiposNoCoinciden},
        {"#402|1|9|", "cActualizarRonda", mdlInterfase::ErrDesbordamiento},
        {"#303|1|3|", "sRecibirOpciones", mdlInterfase::ErrSubindice},
        {"#304||", "sRecibirOpcionesDefault", mdlInterfase::ErrTiposNoCoinciden},
        {"#103|2001-12-15P|7|", "cTipoPartidasGuardadas", mdlInterfase::ErrDesbordamiento},
    };
    for (const Malo& malo : malos) {
        SCOPED_TRACE(malo.mensaje);
        s.vista.errores.clear();
        // The good message writes the same text each time, so the panel is emptied first;
        // otherwise the text from the pass before would hide a 409 that was never handled.
        s.vista.paneles[4].clear();
        const long estado = s.sesion.lngEstadoCliente;
        // Both messages go in with one call, so an error in the first must not discard what
        // follows it in the buffer.
        s.Recibir(QString::fromUtf8(malo.mensaje) + QStringLiteral("#409|2|"));
        // Exactly one report is expected, and the ASSERT ends the test before errores[0] is read
        // from an empty list.
        ASSERT_EQ(s.vista.errores.size(), 1);
        // The bar after the number is part of the comparison, so error 1 could not pass for 13.
        EXPECT_TRUE(s.vista.errores[0].startsWith(QStringLiteral("Error en sistema #%1|").arg(malo.numero)))
            << s.vista.errores[0].toStdString();
        EXPECT_TRUE(s.vista.errores[0].contains(QStringLiteral("Rutina: ") + QString::fromLatin1(malo.rutina) + u'\n'))
            << s.vista.errores[0].toStdString();
        // Several rows name country 7 with one bad or missing field. Its colour must still be 0,
        // so no row may store part of its fields before the rest have been checked.
        EXPECT_EQ(s.sesion.vecPaises(7).Color, 0);
        EXPECT_EQ(s.sesion.lngEstadoCliente, estado);
        EXPECT_EQ(s.vista.paneles[4], "Ronda de Recuento");
    }
}

TEST_F(Distribucion, LosCodigosQueNoAtiendeNoDejanRastro)
{
    // Four messages in one read: three with numeric codes that the client does not act on, and
    // 101x, which must not be taken for 101 and make the client administrator.
    s.Recibir(QStringLiteral("#423|0|#999|1|2|#203||#101x||"));
    EXPECT_TRUE(s.vista.llamadas.isEmpty()) << s.vista.llamadas.join(u'\n').toStdString();
    // Only the code that is no number at all is a fault of the framing.
    ASSERT_EQ(s.vista.errores.size(), 1);
    // The report names Winsock1_DataArrival and not DistribuirMensaje, because a code that is no
    // number is stopped before the dispatch.
    EXPECT_TRUE(s.vista.errores[0].contains(QStringLiteral("Rutina: Winsock1_DataArrival\n")));
}

// The dispatch table and the catalogue agree: every message the server sends
// the client has its handler, except the one the client ignores on purpose.
TEST(TablaDistribucion, CoincideConElCatalogo)
{
    // The disagreements are printed when the list is not empty, so a failure names the codes at
    // fault.
    EXPECT_TRUE(cliente::DesacuerdosDistribucion().isEmpty()) << cliente::DesacuerdosDistribucion().join(u'\n');
    // The 31 rows of Casos cover 29 distinct codes. This number has to be changed by hand whenever
    // a handler is added or removed.
    EXPECT_EQ(cliente::CodigosAtendidos().size(), 29u);
}

} // namespace
