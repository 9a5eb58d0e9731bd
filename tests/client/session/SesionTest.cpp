// The handlers and requests before and around the play, against a stand-in
// server over a real connection: what the client shows, and what it sends.
#include "SesionConectada.h"

#include <gtest/gtest.h>

using namespace soporte;
using Cliente = cliente::mdlCliente;

namespace {

using Sesion = SesionConectada;

// The rows stand on both sides of the limit: in states 0 and 1 the message 101 is answered with
// 102, in states 2 and 5 nothing is sent.
TEST_F(Sesion, ElAdministradorPideElTipoDePartidaSoloAntesDeRegistrarse)
{
    struct Caso {
        long estado;
        bool envia;
    };
    for (const Caso c : {Caso{0, true}, Caso{1, true}, Caso{2, false}, Caso{5, false}}) {
        SCOPED_TRACE(c.estado);
        s.sesion.lngEstadoCliente = c.estado;
        s.sesion.lngTipoPartida = 2;
        // The request goes out only once the box has been closed.
        bool enviadoConLaCajaAbierta = false;
        // Called while the box is open: it waits 100 ms for a 102 and notes whether one came. The
        // request is expected only after this returns.
        s.vista.alMsgBox = [&](const QString&, int, const QString&) {
            enviadoConLaCajaAbierta = !par->NoLlega(Catalogo::TipoPartida, 100);
            return cliente::EstiloMsg::vbOK;
        };
        s.Recibir(QStringLiteral("#101||"));
        EXPECT_FALSE(enviadoConLaCajaAbierta);
        EXPECT_EQ(Enviados(), c.envia ? QStringList{"#102|2|"} : QStringList());
    }
}

// Each refusal leaves the client without a colour and still connected, so that the player can
// choose again.
TEST_F(Sesion, LasRespuestasDeUnRegistroRechazado)
{
    struct Caso {
        int resultado;
        const char* caja;
        const char* estado;
    };
    const Caso casos[] = {
        {-1, "El color seleccionado ya ha sido asignado a otro usuario.", "Seleccione un nuevo color."},
        {-2, "El nombre seleccionado ya ha sido asignado a otro usuario.", "Ingrese un nuevo nombre."},
        {-3, "El nombre y el color seleccionados ya han sido asignados a otro/s usuario/s",
         "Seleccione un nuevo color e ingrese un nuevo nombre."},
        {-4, "El color seleccionado no corresponde a ningún jugador de la partida.", "Seleccione un nuevo color."},
        {-5, "El color seleccionado ya está siendo utilizado por otro jugador.", "Ingrese un nuevo color."},
    };
    s.sesion.lngEstadoCliente = Cliente::Conectado;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resultado);
        s.vista.Olvidar();
        s.Recibir(QStringLiteral("#107|%1|4||").arg(c.resultado));
        // The exact list fixes the order: the status text, the accept button and the colour are
        // put right before the box appears. The colour is unmarked for each result, even -2, which
        // is only about the name.
        EXPECT_EQ(s.vista.llamadas,
                  (QStringList{QStringLiteral("frmSeleccionColor.StatusBar1(%1)").arg(QString::fromUtf8(c.estado)),
                               "frmSeleccionColor.cmdAceptar(true)", "frmSeleccionColor.DesmarcarColor(4)",
                               QStringLiteral("MsgBox(Resultado de la Selección|%1)").arg(QString::fromUtf8(c.caja))}));
        EXPECT_EQ(s.sesion.intMiColor, 0);
        EXPECT_EQ(s.sesion.lngEstadoCliente, Cliente::Conectado);
    }
}

TEST_F(Sesion, UnRegistroAceptadoVaciaLaManoYLosNombres)
{
    // Data from before the registration: its acceptance must clear the card in slot 2 and player
    // 5's name and card count, but keep his order, 3.
    s.sesion.vecTarjetas(2) = {7, 1, false};
    s.sesion.vecJugadores(5) = {QStringLiteral("Eva"), 3, 1, 2, 4, 1, {4, 0, 0, 0, 0, 0, 0}};
    s.sesion.lngEstadoCliente = Cliente::Conectado;
    // A reconnection is accepted without a name.
    s.Recibir(QStringLiteral("#107|0|5||"));
    EXPECT_EQ(s.sesion.lngEstadoCliente, Cliente::Validado);
    EXPECT_EQ(s.sesion.intMiColor, 5);
    EXPECT_EQ(s.sesion.strMiNombre, "");
    EXPECT_EQ(s.sesion.vecTarjetas(2).Pais, 0);
    EXPECT_EQ(s.sesion.vecJugadores(5).Nombre, "");
    EXPECT_EQ(s.sesion.vecJugadores(5).CantTarjetas, 0);
    EXPECT_EQ(s.sesion.vecJugadores(5).Orden, 3);
    EXPECT_EQ(s.vista.Empiezan("frmTarjetas.OcultarSeleccion").size(), 5);
    EXPECT_TRUE(s.vista.Hubo("frmSeleccionColor.CambiarEstadoPantalla(1)"));
}

// The lobby opens inside the connection list's handler and the messages that
// come meanwhile are handled inside its wait: the registration's answer turns
// it into the waiting room and the game's start closes it.
TEST_F(Sesion, ElLobbyRecibeLosMensajesMientrasEstaAbierto)
{
    int modales = 0;
    // Takes the place of the modal lobby: while EsperarQue waits, the connection goes on
    // delivering messages, so their handlers run nested inside that of the first 105.
    s.vista.alModal = [&](const QString& ventana) {
        ASSERT_EQ(ventana, "frmSeleccionColor");
        ++modales;
        // Three messages in one go, handled in this order: the list with Ana, her registration
        // with colour 1, and the start of the game. The second list finds the lobby open and must
        // refresh it, not open another.
        par->Enviar(QStringLiteral("#105|Ana||||||1|0|0|0|0|0|1|#107|0|1|Ana|#404||"));
        EXPECT_TRUE(EsperarQue([&] { return !s.vista.Visible("frmSeleccionColor"); }, 5000));
    };
    par->Enviar(QStringLiteral("#105|||||||0|0|0|0|0|0|1|"));
    ASSERT_TRUE(EsperarQue([&] { return s.sesion.lngEstadoCliente == Cliente::EsperandoTurno; }, 5000));
    // The state changes inside the lobby's wait, before the first handler has finished. This
    // second wait gives the outer handler time to go on and refresh the players' window again.
    ASSERT_TRUE(EsperarQue([&] { return s.vista.Veces("frmJugadores.Actualizar") >= 2; }, 2000));
    EXPECT_EQ(modales, 1);
    EXPECT_EQ(s.vista.Veces("frmSeleccionColor.Actualizar(1)"), 2);
    EXPECT_EQ(s.sesion.intMiColor, 1);
    // The outer handler goes on after the lobby has closed.
    EXPECT_GT(s.vista.llamadas.lastIndexOf("frmJugadores.Actualizar"), s.vista.llamadas.indexOf("frmSeleccionColor.Descargar"));
}

// Name and text reach the chat window as they came, markup included. Colour 0 has no player, so
// its line has an empty name and is black.
TEST_F(Sesion, ElChatMuestraElNombreDelRemitente)
{
    s.sesion.vecJugadores(4).Nombre = QStringLiteral("@<b>x</b>&y");
    s.Recibir(QStringLiteral("#501|4|<i>hola</i>|#501|0|sin nombre|"));
    EXPECT_TRUE(s.vista.Hubo("frmChat.AgregarLinea(@<b>x</b>&y,0xFF0000,<i>hola</i>)"));
    EXPECT_TRUE(s.vista.Hubo("frmChat.AgregarLinea(,0x000000,sin nombre)"));
}

// Each request on the wire, and the ones the client refuses to send.
TEST_F(Sesion, LasPeticionesTalComoSalen)
{
    struct Caso {
        std::function<void(Cliente&)> pedir;
        int codigo;
        const char* texto;
    };
    const Caso casos[] = {
        {[](Cliente& m) { m.cAltaJugador(3, QStringLiteral("Ana Paz")); }, 106, "#106|3|Ana Paz|"},
        {[](Cliente& m) { m.cPedirConexionesActuales(); }, 108, "#108||"},
        {[](Cliente& m) { m.cBajarServidor(); }, 201, "#201||"},
        {[](Cliente& m) { m.cCambiarAdm(2); }, 305, "#305|2|"},
        {[](Cliente& m) { m.cIniciarPartida(); }, 401, "#401||"},
        {[](Cliente& m) { m.cMensajeChatSaliente(QStringLiteral("¡Hola, ñandú!")); }, 502, "#502|¡Hola, ñandú!|"},
        {[](Cliente& m) { m.cFinTurno(); }, 407, "#407||"},
        {[](Cliente& m) { m.cReconectarJugador(6); }, 309, "#309|6|"},
        {[](Cliente& m) { m.cPedirPartidasGuardadas(); }, 310, "#310||"},
        {[](Cliente& m) { m.cEliminarPartida(QStringLiteral("Vieja")); }, 311, "#311|Vieja|"},
        {[](Cliente& m) { m.cGuardarPartida(QStringLiteral("Nueva")); }, 312, "#312|Nueva|"},
    };
    for (const Caso& c : casos) {
        c.pedir(s.sesion);
        EXPECT_EQ(Enviado(c.codigo), QString::fromUtf8(c.texto));
    }
    // Checked once at the end, since errors from the whole loop pile up in the list.
    EXPECT_TRUE(s.vista.errores.isEmpty()) << s.vista.errores.join(u'\n').toStdString();
}

// The bar ends a field and # opens a message: "a|b" would arrive as two fields and "#101||" as
// another message. A saved game's name that is empty or only blanks is also refused, and each
// refusal is reported once under the routine called.
TEST_F(Sesion, UnCampoQueCambiariaElMensajeNoSeEnvia)
{
    struct Caso {
        std::function<void(Cliente&)> pedir;
        const char* rutina;
    };
    const Caso casos[] = {
        {[](Cliente& m) { m.cMensajeChatSaliente(QStringLiteral("a|b")); }, "cMensajeChatSaliente"},
        {[](Cliente& m) { m.cMensajeChatSaliente(QStringLiteral("#101||")); }, "cMensajeChatSaliente"},
        {[](Cliente& m) { m.cAltaJugador(1, QStringLiteral("x#y")); }, "cAltaJugador"},
        {[](Cliente& m) { m.cGuardarPartida(QStringLiteral("   ")); }, "cGuardarPartida"},
        {[](Cliente& m) { m.cEliminarPartida(QString()); }, "cEliminarPartida"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rutina);
        s.vista.errores.clear();
        c.pedir(s.sesion);
        EXPECT_EQ(Enviados(), QStringList());
        ASSERT_EQ(s.vista.errores.size(), 1);
        // The line break after the name makes the match whole, so a longer routine name with the
        // same beginning does not pass.
        EXPECT_TRUE(s.vista.errores[0].contains(QStringLiteral("Rutina: ") + QString::fromLatin1(c.rutina) + u'\n'));
    }
}

TEST_F(Sesion, SinConexionUnaPeticionSeInformaYSeBorraLaActividad)
{
    s.sesion.cDesconectar();
    // Drops what the disconnection itself recorded, so that the panel calls below come from the
    // request alone.
    s.vista.Olvidar();
    s.sesion.cFinTurno();
    ASSERT_EQ(s.vista.errores.size(), 1);
    // The failure is reported once, under EnviarMensaje and not under the cFinTurno that called
    // it.
    EXPECT_TRUE(s.vista.errores[0].startsWith("Error en sistema #40006|Rutina: EnviarMensaje\n"));
    // Panel image 7 is set for the attempt and 0 after it, even though the send failed; otherwise
    // the panel would go on showing activity.
    EXPECT_EQ(s.vista.Empiezan("mdifrmPrincipal.PanelImagen(1,"),
              (QStringList{"mdifrmPrincipal.PanelImagen(1,7)", "mdifrmPrincipal.PanelImagen(1,0)"}));
}

} // namespace
