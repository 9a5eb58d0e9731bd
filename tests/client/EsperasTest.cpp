// The windows that wait for the server, on whole clients: the lobby's three
// screens and the options dialog against the real server, stopped while they
// wait; the options the server would refuse; the conquest question, which
// waits for the player inside a message handler, against a stand-in server
// that sends conquests one over the other, ends the turn and closes; and a
// stand-in server that closes in the middle of a message.
#include "ClienteCompleto.h"
#include "ConductorModal.h"
#include "Manos.h"
#include "Reglas.h"
#include "ServidorPrueba.h"
#include "Soporte.h"
#include "VentanasPrueba.h"
#include "setup/DialogoConectado.h"
#include "CajaNumerica.h"
#include "Captura.h"
#include "frmChat.h"
#include "frmDados.h"
#include "frmMapa.h"
#include "frmMensaje.h"
#include "frmOpciones.h"
#include "frmSeleccionColor.h"
#include "frmTarjetas.h"

#include <QInputDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace soporte;
using S = cliente::mdlCliente;
using C = cliente::ControlOpcion;

namespace {

const QString kCaido = QStringLiteral("El Servidor no está disponible.");

bool LobbyAbierto(ClienteCompleto& c)
{
    const frmSeleccionColor* l = c.Dialogo<frmSeleccionColor>();
    return l && l->isVisible();
}

// The option of that id as the session holds it.
QString Opcion(ClienteCompleto& c, int id)
{
    for (const cliente::RegistroOpcion& o : c.Sesion().vecOpciones)
        if (o.Id == id)
            return o.Valor;
    return QStringLiteral("?");
}

// The conquest questions that show.
std::vector<QInputDialog*> Preguntas(ClienteCompleto& c)
{
    std::vector<QInputDialog*> abiertas;
    for (QInputDialog* d : c.Principal().findChildren<QInputDialog*>())
        if (d->isVisible())
            abiertas.push_back(d);
    return abiertas;
}

// The administrator organises through his options dialog: a turn longer than
// the server can count is refused by the dialog with the server's own words;
// a refusal of the server leaves the game's options as they were; the longest
// turn the server takes goes through and comes back as the game's.
TEST(Esperas, LasOpcionesQueElServidorNoTomaria)
{
    ServidorPrueba servidor;
    ASSERT_TRUE(servidor.Iniciar()) << servidor.Errores().toStdString();
    ClienteCompleto a;
    a.Iniciar();
    ConductorModal modal;
    const QWidget* A = &a.Principal();
    const QString rechazo = QString::fromUtf8(Reglas::TextoValorFueraDeRango);
    auto caja = [&](C control) { return a.Opciones().cajas.at(control)->txt; };
    modal.Responder(QStringLiteral("designado Administrador"), QMessageBox::Ok, A);
    modal.Cuando("the options dialog", [&] { return a.Dialogo<frmOpciones>() && a.Opciones().isVisible(); }, [&] {
        a.Opciones().TabStrip1->setCurrentIndex(2);
        Teclear(caja(C::txtDuracion), QStringLiteral("600"));
        Teclear(caja(C::txtTolerancia), QStringLiteral("10"));
        Clic(a.Opciones().cmdAceptar);
    });
    modal.Actuar(
        rechazo,
        [&](QWidget* caja) {
            Captura(QStringLiteral("opciones-turno-demasiado-largo"));
            qobject_cast<QMessageBox*>(caja)->button(QMessageBox::Ok)->click();
        },
        A);
    // The refusal shows the turn's page.
    modal.Cuando("the refusal answered", [&] { return a.Opciones().TabStrip1->currentIndex() == 0; }, [&] {
        frmOpciones& o = a.Opciones();
        EXPECT_TRUE(o.isVisible());
        EXPECT_EQ(o.focusWidget(), caja(C::txtDuracion));
        EXPECT_EQ(Opcion(a, Reglas::OpcDuracion), "3");
        // A turn one minute longer than the server counts, sent past the dialog: refused.
        cliente::Tabla<cliente::RegistroOpcion> largas = a.Sesion().vecOpciones;
        for (cliente::RegistroOpcion& op : largas)
            if (op.Id == Reglas::OpcDuracion || op.Id == Reglas::OpcTolerancia)
                op.Valor = op.Id == Reglas::OpcDuracion ? QStringLiteral("547") : QStringLiteral("0");
        a.Sesion().cEnviarOpciones(largas);
    });
    modal.Cuando("the server's refusal", [&] { return a.Principal().Mensaje().isVisible(); }, [&] {
        EXPECT_EQ(a.Principal().Mensaje().findChild<QLabel*>(QStringLiteral("lblMensaje"))->text(), rechazo);
        EXPECT_EQ(Opcion(a, Reglas::OpcDuracion), "3");
        EXPECT_EQ(Opcion(a, Reglas::OpcTolerancia), "10");
        a.Principal().Mensaje().findChild<QPushButton*>(QStringLiteral("cmdAceptar"))->click();
        // 546 minutes and 7 seconds are 32767 seconds: the longest turn there is.
        Teclear(caja(C::txtDuracion), QStringLiteral("546"));
        Teclear(caja(C::txtTolerancia), QStringLiteral("7"));
        Clic(a.Opciones().cmdAceptar);
        EXPECT_FALSE(a.Opciones().isVisible());
    });
    modal.Actuar(
        "Seleccione un Color y un Nombre",
        [&](QWidget* w) {
            // The game's options are the server's answer, not what was typed.
            EXPECT_EQ(Opcion(a, Reglas::OpcDuracion), "546");
            EXPECT_EQ(Opcion(a, Reglas::OpcTolerancia), "7");
            Clic(qobject_cast<frmSeleccionColor*>(w)->cmdCancelar);
        },
        A);
    modal.Responder(QStringLiteral("¿Está seguro que desea cancelar la partida?"), QMessageBox::Yes, A);
    // The administrator's Yes shut the server down.
    modal.Responder(kCaido, QMessageBox::Ok, A);
    a.Sesion().lngTipoPartida = 1;
    a.Sesion().cConectar(QStringLiteral("127.0.0.1"), servidor.Puerto());
    ASSERT_TRUE(modal.EsperarRespuestas(15000));
    EXPECT_TRUE(servidor.EsperarFin());
    EXPECT_EQ(modal.vistos.filter(rechazo).size(), 1);
}

// Three players wait in the lobby: the administrator and a player in the
// waiting room (the player's has no Cancel button), one still choosing his
// colour. The server stops: each lobby closes without a question, and each
// player is told the server is gone.
TEST(Esperas, LasSalasNoEsperanAUnServidorCaido)
{
    ServidorPrueba servidor;
    ASSERT_TRUE(servidor.Iniciar()) << servidor.Errores().toStdString();
    ClienteCompleto a, b, c;
    for (ClienteCompleto* x : {&a, &b, &c})
        x->Iniciar();
    ConductorModal modal;
    modal.Responder(QStringLiteral("designado Administrador"), QMessageBox::Ok, &a.Principal());
    modal.Cuando("A's options", [&] { return a.Sesion().vecOpciones.Cantidad() > 0; }, [&] {
        a.Sesion().cEnviarOpciones(a.Sesion().vecOpciones);
        a.Sesion().cAltaJugador(1, QStringLiteral("Ana"));
    });
    // The others join from inside the waits of the lobbies before them.
    auto unirse = [&](ClienteCompleto& x) { x.Sesion().cConectar(QStringLiteral("127.0.0.1"), servidor.Puerto()); };
    modal.Actuar("Jugadores Conectados", [&](QWidget*) { unirse(b); }, &a.Principal());
    modal.Actuar(
        "Seleccione un Color y un Nombre", [&](QWidget*) { b.Sesion().cAltaJugador(2, QStringLiteral("Beto")); },
        &b.Principal());
    modal.Cuando(
        "B in the waiting room",
        [&] { return LobbyAbierto(b) && b.Dialogo<frmSeleccionColor>()->windowTitle() == "Jugadores Conectados"; },
        [&] {
            EXPECT_FALSE(b.Dialogo<frmSeleccionColor>()->cmdCancelar->isVisible());
            unirse(c);
        });
    modal.Actuar(
        "Seleccione un Color y un Nombre",
        [&](QWidget*) {
            for (ClienteCompleto* x : {&a, &b, &c})
                EXPECT_TRUE(LobbyAbierto(*x));
            EXPECT_EQ(servidor.Terminar(), 0);
        },
        &c.Principal());
    for (int i = 0; i < 3; ++i)
        modal.Responder(kCaido, QMessageBox::Ok);
    modal.Cuando("every lobby closed", [&] { return !LobbyAbierto(a) && !LobbyAbierto(b) && !LobbyAbierto(c); });
    a.Sesion().lngTipoPartida = 1;
    a.Sesion().cConectar(QStringLiteral("127.0.0.1"), servidor.Puerto());
    ASSERT_TRUE(modal.EsperarRespuestas(20000)) << modal.vistos.join(u'\n').toStdString();
    for (ClienteCompleto* x : {&a, &b, &c}) {
        EXPECT_EQ(x->Sesion().lngEstadoCliente, S::Desconectado);
        EXPECT_FALSE(x->Opciones().isVisible());
    }
    EXPECT_TRUE(modal.vistos.filter(QStringLiteral("cancelar la partida")).isEmpty());
    EXPECT_TRUE(modal.vistos.filter(QStringLiteral("iniciar la partida")).isEmpty());
}

// A stand-in server's conquests: a second one while the question of the
// first is open closes that one first, so one question shows at a time; the
// end of the own turn closes the question; and so does the connection's end,
// after which no window shows the game's dice or cards.
class Conquistas : public DialogoConectado {
protected:
    void SetUp() override
    {
        DialogoConectado::SetUp();
        // Own colour 1 in an action round; 7, 13 and 20 are own with 5 troops,
        // 8, 14 and 21 another player's with 1.
        QString t = QStringLiteral("#107|0|1|Ana|#404||#105|Ana|Bea|||||1|1|0|0|0|0|2|#402|1|2|#409|1|");
        for (int p = 1; p <= 50; ++p) {
            const bool propio = p == 7 || p == 13 || p == 20;
            t += QStringLiteral("#301|%1|%2|%3|0|").arg(p).arg(propio ? 1 : 2).arg(propio ? 5 : 1);
        }
        Llega(t + QStringLiteral("#405|1|150|"));
        ASSERT_TRUE(EsperarQue([&] { return c.Sesion().lngEstadoCliente == S::Atacando; }));
    }
    // The attack from desde, conquering hasta, that asks how many troops follow.
    static QString Conquista(int desde, int hasta)
    {
        return QStringLiteral("#412|6|5|4|3|2|1|%1|1|2|%2|1|1|").arg(desde).arg(hasta);
    }
    QString Titulo(int pais) { return QStringLiteral("Ha conquistado ") + c.Sesion().vecPaises(pais).Nombre; }
    bool UnaPregunta(int pais)
    {
        const std::vector<QInputDialog*> abiertas = Preguntas(c);
        return abiertas.size() == 1 && abiertas[0]->windowTitle() == Titulo(pais);
    }
};

TEST_F(Conquistas, UnaPreguntaALaVezYSoloEnElTurno)
{
    modal.Actuar(Titulo(8), [&](QWidget*) {
        EXPECT_TRUE(UnaPregunta(8));
        Llega(Conquista(13, 14));
    });
    modal.Actuar(Titulo(14), [&](QWidget*) {
        EXPECT_TRUE(UnaPregunta(14));
        Llega(QStringLiteral("#408|0|"));
    });
    modal.Cuando("the turn over", [&] { return c.Sesion().lngEstadoCliente == S::EsperandoTurno; }, [&] {
        EXPECT_TRUE(Preguntas(c).empty());
        // The next own turn: a card comes, and a conquest asks again; the connection ends under it.
        Llega(QStringLiteral("#405|1|150|#417|30|2|N|") + Conquista(20, 21));
    });
    modal.Actuar(Titulo(21), [&](QWidget*) {
        EXPECT_TRUE(UnaPregunta(21));
        EXPECT_GE(VentanaDe<frmDados>(c, "frmDados").CaraVista(1, 0), 1);
        EXPECT_EQ(c.Sesion().vecTarjetas(1).Pais, 30);
        par->Socket().disconnectFromHost();
    });
    modal.Responder(kCaido, QMessageBox::Ok, &c.Principal());
    // A question left open would keep the test waiting: the driver closes it when this never comes.
    modal.Cuando("no question open", [&] { return Preguntas(c).empty(); });
    Llega(Conquista(7, 8));
    ASSERT_TRUE(modal.EsperarRespuestas(10000)) << modal.vistos.join(u'\n').toStdString();
    EXPECT_TRUE(Preguntas(c).empty());
    // No follow-up went out: each question ended before an answer.
    EXPECT_TRUE(Enviado(Catalogo::Mover, 300).isEmpty());
    // Nothing of the game is left to mistake for the next one.
    SinDadosNiTarjetas(c);
    EXPECT_FALSE(c.Principal().Mapa().FichaPais(21).visible);
    EXPECT_EQ(c.Sesion().vecPaises(21).Color, 0);
}

// A server that closes in the middle of a message (as the server closes a
// link too slow for a burst): what came whole before the close is handled,
// the message it cut is part of the close, and the player sees the close's
// own notice alone, once. He comes back through the wizard as after any close.
TEST(Esperas, ElMensajeCortadoPorElCierreEsParteDelCierre)
{
    struct Caso {
        const char* que;
        const char* resto;
    };
    const Caso casos[] = {
        {"inside a field", "#302|Conquistar Eu"},
        {"short of its fields", "#412|6|5|4|"},
        {"inside its code", "#41"},
        {"at a message's end", ""},
    };
    ServidorFalso falso(PuertoLibreDelAsistente());
    ClienteCompleto c;
    c.Iniciar();
    ConductorModal modal;
    const QWidget* principal = &c.Principal();
    auto& chat = VentanaDe<frmChat>(c, "frmChat");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        // "Conectar...", and join the server by its host and port.
        modal.Actuar(
            "Asistente de Conexión", [&](QWidget* w) { UnirseConElAsistente(w, falso.Puerto()); }, principal);
        BotonDeLaBarra(c, 1);
        ASSERT_TRUE(modal.EsperarRespuestas());
        ParServidor* par = falso.Aceptar();
        ASSERT_NE(par, nullptr);
        ASSERT_TRUE(EsperarQue([&] { return c.Sesion().Winsock1.EstaConectada(); }));
        modal.vistos.clear();
        const QString antes = QStringLiteral("antes de ") + QString::fromLatin1(caso.que);
        par->Enviar(QStringLiteral("#501|1|") + antes + u'|' + QString::fromLatin1(caso.resto));
        par->Socket().disconnectFromHost();
        // The close's notice comes once everything before it is handled: no report shows beside it.
        modal.Actuar(
            kCaido,
            [&](QWidget* w) {
                for (const QMessageBox* caja : c.Principal().findChildren<QMessageBox*>())
                    EXPECT_FALSE(caja->isVisible() && caja->windowTitle().startsWith(QStringLiteral("Error en sistema")))
                        << caja->text().toStdString();
                qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
            },
            principal);
        ASSERT_TRUE(modal.EsperarRespuestas(10000));
        EXPECT_EQ(modal.vistos, QStringList{QStringLiteral("Atención|") + kCaido});
        EXPECT_TRUE(chat.txtRecibido->toPlainText().endsWith(antes)) << chat.txtRecibido->toPlainText().toStdString();
        EXPECT_EQ(c.Sesion().lngEstadoCliente, S::Desconectado);
        EXPECT_EQ(c.Principal().StatusBar1(5)->text(), "Desconectado");
    }
}

} // namespace
