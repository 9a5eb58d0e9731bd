// The lobby on a whole client, opened by the connection lists a stand-in
// server sends: its three screens, the rules that enable Aceptar, what it
// sends, the server's refusals, the messages it handles while it waits, and
// the rules of its closing.
#include "DialogoConectado.h"
#include "RanurasColor.h"
#include "frmSeleccionColor.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace soporte;
using S = cliente::mdlCliente;

namespace {

const QString kLista = QStringLiteral("#105|@Ana|Beto||||Fede|1|1|0|0|0|2|1|");

class Lobby : public DialogoConectado {
protected:
    frmSeleccionColor* L() { return Dialogo<frmSeleccionColor>(); }
    RanurasColor* R() { return L()->fraSeleccionColor; }
};

TEST_F(Lobby, LasTresPantallas)
{
    struct Caso {
        int estado;
        bool administrador;
        const char* titulo;
        const char* barra;
        bool nombre, ranuras, aceptar, iniciar;
        long modo;
    };
    const Caso casos[] = {
        {0, false, "Seleccione un Color y un Nombre", "", true, true, true, false, 1},
        {1, true, "Jugadores Conectados", "Esperando Nuevos Jugadores...", false, false, false, true, 1},
        {1, false, "Jugadores Conectados", "Esperando Inicio de la Partida...", false, false, false, false, 1},
        {2, true, "Seleccione un Jugador para reconectarse", "Reconexión...", false, true, true, false, 2},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.titulo);
        S().SetearAdm(caso.administrador);
        // Loaded, not shown: the screen is the window's own.
        S().Vista().frmSeleccionColor().CambiarEstadoPantalla(caso.estado);
        EXPECT_EQ(L()->windowTitle(), QString::fromUtf8(caso.titulo));
        EXPECT_EQ(L()->lblEstado->text(), QString::fromUtf8(caso.barra));
        EXPECT_EQ(!L()->txtNickName->isHidden(), caso.nombre);
        EXPECT_EQ(!L()->lblNickName->isHidden(), caso.nombre);
        EXPECT_EQ(R()->isEnabled(), caso.ranuras);
        EXPECT_EQ(!L()->cmdAceptar->isHidden(), caso.aceptar);
        EXPECT_EQ(!L()->cmdCancelar->isHidden(), caso.aceptar);
        EXPECT_EQ(!L()->cmdIniciarPartida->isHidden(), caso.iniciar);
        EXPECT_EQ(!L()->cmdCargarJV->isHidden(), caso.iniciar);
        EXPECT_EQ(L()->intModoSeleccion, caso.modo);
    }
    // Any other screen changes nothing.
    S().Vista().frmSeleccionColor().CambiarEstadoPantalla(3);
    EXPECT_EQ(L()->windowTitle(), "Seleccione un Jugador para reconectarse");
}

// The lobby opens inside the list's handler; what comes meanwhile is handled
// inside its wait: a later list relabels it, a refusal unchecks the colour,
// the answer turns it into the waiting room and the game's start closes it.
TEST_F(Lobby, RegistrarseEsperarYEmpezar)
{
    modal.Actuar(
        "Seleccione un Color y un Nombre",
        [&](QWidget*) {
            EXPECT_EQ(R()->Rotulo(1), "@Ana");
            EXPECT_FALSE(R()->optColor(1)->isEnabled());
            EXPECT_EQ(R()->Rotulo(6), "Disponible");
            EXPECT_TRUE(R()->optColor(6)->isEnabled());
            EXPECT_FALSE(L()->cmdAceptar->isEnabled());
            Clic(R()->optColor(3));
            Teclear(L()->txtNickName, QStringLiteral(" Eva "));
            Clic(L()->cmdAceptar);
            EXPECT_EQ(Enviado(Catalogo::AltaJugador), "#106|3|Eva|");
            EXPECT_EQ(L()->lblEstado->text(), "Validando selección...");
            EXPECT_FALSE(L()->cmdAceptar->isEnabled());
            // Someone took the colour meanwhile: the list relabels, the server refuses.
            Llega(QStringLiteral("#105|@Ana|Beto|Carla|||Fede|1|1|1|0|0|2|1|#107|-1|3||"));
        },
        P());
    modal.Responder("El color seleccionado ya ha sido asignado a otro usuario.", QMessageBox::Ok, P());
    modal.Cuando("the refusal shown", [&] { return L()->lblEstado->text() == "Seleccione un nuevo color."; }, [&] {
        EXPECT_EQ(L()->windowTitle(), "Seleccione un Color y un Nombre");
        EXPECT_EQ(R()->Rotulo(3), "Carla");
        EXPECT_FALSE(R()->optColor(3)->isChecked());
        EXPECT_TRUE(L()->cmdAceptar->isEnabled());
        Clic(R()->imgFicha(4));
        Clic(L()->cmdAceptar);
        EXPECT_EQ(Enviado(Catalogo::AltaJugador), "#106|4|Eva|");
        Llega(QStringLiteral("#107|0|4|Eva|#105|@Ana|Beto|Carla|Eva||Fede|1|1|1|1|0|2|1|"));
    });
    modal.Cuando("the waiting room", [&] { return L()->windowTitle() == "Jugadores Conectados"; }, [&] {
        EXPECT_EQ(L()->lblEstado->text(), "Esperando Inicio de la Partida...");
        EXPECT_EQ(S().intMiColor, 4);
        EXPECT_EQ(S().lngEstadoCliente, S::Validado);
        Llega(QStringLiteral("#404||"));
    });
    Llega(kLista);
    ASSERT_TRUE(modal.EsperarRespuestas(10000));
    EXPECT_FALSE(L() && L()->isVisible());
    EXPECT_EQ(S().lngEstadoCliente, S::EsperandoTurno);
    // One lobby all along: the later lists only relabelled it.
    EXPECT_EQ(modal.vistos.filter(QStringLiteral("Seleccione un Color")).size(), 1);
}

TEST_F(Lobby, CuandoSePuedeAceptar)
{
    modal.Actuar(
        "Seleccione un Color y un Nombre",
        [&](QWidget*) {
            QPushButton* aceptar = L()->cmdAceptar;
            Teclear(L()->txtNickName, QStringLiteral("Eva"));
            EXPECT_FALSE(aceptar->isEnabled()) << "no colour yet";
            Teclear(L()->txtNickName, QStringLiteral("   "));
            Clic(R()->optColor(5));
            EXPECT_FALSE(aceptar->isEnabled()) << "a name of blanks";
            // ' | # @ cannot be typed; the 21st character neither.
            Teclear(L()->txtNickName, QStringLiteral("a'b|c#d@e"));
            EXPECT_EQ(L()->txtNickName->text(), "abcde");
            EXPECT_TRUE(aceptar->isEnabled());
            Teclear(L()->txtNickName, QString(25, u'x'));
            EXPECT_EQ(L()->txtNickName->text(), QString(20, u'x'));
            // A slot disabled by a later list stays chosen, and is not a colour.
            Llega(QStringLiteral("#105|@Ana|Beto|||Eva|Fede|1|1|0|0|1|2|1|"));
            EXPECT_TRUE(EsperarQue([&] { return !R()->optColor(5)->isEnabled(); }));
            Clic(aceptar);
        },
        P());
    modal.Responder("Debe seleccionar un color", QMessageBox::Ok, P());
    modal.Cuando("the stop", [&] { return true; }, [&] {
        EXPECT_TRUE(R()->optColor(5)->isChecked());
        EXPECT_FALSE(L()->cmdAceptar->isEnabled());
        EXPECT_TRUE(Enviados().isEmpty());
        Llega(QStringLiteral("#404||"));
    });
    Llega(kLista);
    ASSERT_TRUE(modal.EsperarRespuestas());
    EXPECT_EQ(modal.vistos.filter(QStringLiteral("ZentarNet|Debe seleccionar un color")).size(), 1);
}

// Coming back to a running game: the slot's name goes into the hidden
// nickname box without the administrator's "@", and the colour alone is sent.
TEST_F(Lobby, ReconectarseAUnColor)
{
    modal.Actuar(
        "Seleccione un Jugador para reconectarse",
        [&](QWidget*) {
            EXPECT_TRUE(R()->optColor(2)->isEnabled());
            EXPECT_TRUE(R()->optColor(6)->isEnabled());
            EXPECT_EQ(R()->Rotulo(3), "No disponible");
            Clic(R()->optColor(1));
            EXPECT_EQ(L()->txtNickName->text(), "Ana");
            EXPECT_TRUE(L()->cmdAceptar->isEnabled());
            Clic(L()->cmdAceptar);
            EXPECT_EQ(Enviados(), QStringList{"#309|1|"});
            Llega(QStringLiteral("#107|0|1||#404||"));
        },
        P());
    Llega(QStringLiteral("#105|@Ana|Beto||||Fede|1|2|0|0|0|2|2|"));
    ASSERT_TRUE(modal.EsperarRespuestas());
    EXPECT_EQ(S().intMiColor, 1);
    EXPECT_EQ(S().strMiNombre, "");
}

// Every way of closing the lobby, by the client's state and role, and what it sends.
TEST(LobbyCierre, LasReglasDelCierre)
{
    struct Respuesta {
        const char* pregunta;
        QMessageBox::StandardButton boton;
    };
    struct Caso {
        const char* nombre;
        bool registrado;
        bool administrador;
        bool conEsc;
        std::vector<Respuesta> respuestas;
        // What goes out; "cerrado": the connection closed instead; "" nothing.
        const char* enviado;
        bool cerrada;
    };
    const char* const cancelar = "¿Está seguro que desea cancelar la partida?";
    const Caso casos[] = {
        {"a player who leaves", false, false, false, {{cancelar, QMessageBox::Yes}}, "cerrado", true},
        {"a player who stays", false, false, false, {{cancelar, QMessageBox::No}}, "", false},
        {"the administrator who leaves", false, true, false, {{cancelar, QMessageBox::Yes}}, "#201||", true},
        {"the administrator who starts", true, true, false, {{"¿Desea iniciar la partida?", QMessageBox::Yes}},
         "#401||", true},
        {"the administrator who does not start",
         true,
         true,
         false,
         {{"¿Desea iniciar la partida?", QMessageBox::No}, {cancelar, QMessageBox::No}},
         "",
         false},
        {"a registered player", true, false, false, {}, "", true},
        {"Esc in the administrator's waiting room", true, true, true, {}, "#401||", true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ServidorFalso otro;
        ClienteCompleto d;
        d.Iniciar();
        ASSERT_TRUE(d.Unirse(otro.Puerto()));
        ParServidor* p = otro.Aceptar();
        ASSERT_NE(p, nullptr);
        ConductorModal conductor;
        d.Sesion().SetearAdm(caso.administrador);
        conductor.Actuar(caso.registrado ? "Jugadores Conectados" : "Seleccione un Color y un Nombre", [&](QWidget* w) {
            auto* l = qobject_cast<frmSeleccionColor*>(w);
            if (caso.conEsc)
                QTest::keyClick(l, Qt::Key_Escape);
            else if (caso.registrado)
                l->close();
            else
                Clic(l->cmdCancelar);
        });
        for (const Respuesta& r : caso.respuestas)
            conductor.Responder(QString::fromUtf8(r.pregunta), r.boton);
        conductor.Cuando("answered", [] { return true; }, [&] {
            auto* l = d.Dialogo<frmSeleccionColor>();
            EXPECT_EQ(!(l && l->isVisible()), caso.cerrada);
            if (QString::fromLatin1(caso.enviado) == "cerrado")
                EXPECT_TRUE(EsperarQue([&] { return p->Socket().state() != QAbstractSocket::ConnectedState; }));
            else if (*caso.enviado)
                EXPECT_TRUE(p->Enviados([&] { d.Sesion().cEnviarIAA(); }).contains(QString::fromLatin1(caso.enviado)));
            else
                EXPECT_TRUE(p->Enviados([&] { d.Sesion().cEnviarIAA(); }).isEmpty());
            // Whatever stays open closes with the game's start.
            p->Enviar(QStringLiteral("#404||"));
        });
        p->Enviar(caso.registrado ? QStringLiteral("#107|0|3|Eva|") + kLista : kLista);
        EXPECT_TRUE(conductor.EsperarRespuestas());
    }
}

// The program closing closes the lobby without the lobby's own question.
TEST_F(Lobby, ElProgramaQueTerminaLoCierra)
{
    modal.Actuar("Seleccione un Color y un Nombre", [&](QWidget*) { c.Principal().close(); }, P());
    modal.Responder("¿Está seguro que desea abandonar el juego?", QMessageBox::Yes, P());
    Llega(kLista);
    ASSERT_TRUE(modal.EsperarRespuestas());
    EXPECT_FALSE(L() && L()->isVisible());
    EXPECT_FALSE(c.Principal().isVisible());
    EXPECT_TRUE(modal.vistos.filter(QStringLiteral("cancelar la partida")).isEmpty());
}

// Esc is bound to Iniciar Partida, which shows only in the administrator's waiting room.
TEST_F(Lobby, EscNoHaceNadaAlElegir)
{
    modal.Actuar(
        "Seleccione un Color y un Nombre",
        [&](QWidget*) {
            QTest::keyClick(L(), Qt::Key_Escape);
            EXPECT_TRUE(L()->isVisible());
            EXPECT_TRUE(Enviados().isEmpty());
            Llega(QStringLiteral("#404||"));
        },
        P());
    Llega(kLista);
    ASSERT_TRUE(modal.EsperarRespuestas());
}

} // namespace
