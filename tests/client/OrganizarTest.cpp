// A game organised, joined, started, saved, handed over and loaded again by
// two whole clients and the real server, driven only through the clients'
// windows, as two players would (both clients live in this one program).
//
// The whole session is one script of the modal driver, run while the test
// waits in EsperarRespuestas, because the clients' modal windows nest: A's
// lobby waits inside A's connection list's handler; B's wizard and B's lobby
// open inside that wait; the game's start closes B's lobby first (the inner
// wait) and then A's, whose wait only returns once B's has. No step waits for
// a window further out than the one it is inside: the script never needs A's
// lobby to return while B's is still open, so it cannot lock itself.
#include "ClienteCompleto.h"
#include "ConductorModal.h"
#include "Manos.h"
#include "AcuerdoDeArranque.h"
#include "RanurasColor.h"
#include "Reglas.h"
#include "ServidorFalso.h"
#include "ServidorPrueba.h"
#include "Sesion.h"
#include "SesionCliente.h"
#include "Soporte.h"
#include "TablasSistema.h"
#include "VentanasPrueba.h"
#include "frmCambioAdm.h"
#include "frmChat.h"
#include "frmMapa.h"
#include "frmMisionCumplida.h"
#include "frmComienzo.h"
#include "frmGuardarPartida.h"
#include "frmOpciones.h"
#include "frmSeleccionColor.h"
#include "CajaNumerica.h"
#include "Captura.h"
#include "ClientePrueba.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>


using namespace soporte;
using S = cliente::mdlCliente;

namespace {

// The row of the list that ends with that name; -1 when none does.
int Fila(const QListWidget* lista, const QString& nombre)
{
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->text().endsWith(QStringLiteral(" - ") + nombre))
            return i;
    return -1;
}

// The lobby shows. After the game's start a connection list still relabels
// it, loaded and hidden, as it relabels every window that lists the players.
bool LobbyAbierto(ClienteCompleto& c)
{
    const frmSeleccionColor* l = c.Dialogo<frmSeleccionColor>();
    return l && l->isVisible();
}

// A game another administrator runs on the server of that port: Ana
// administers it and plays it with Beto, every country dealt with three
// troops, and both end their turns until the first action turn comes.
class OtraPartida {
public:
    explicit OtraPartida(quint16 puerto)
    {
        if (!servidor.Iniciar({QString::number(puerto)})) {
            ADD_FAILURE() << servidor.Errores().toStdString();
            return;
        }
        EXPECT_TRUE(ana.Conectar(puerto));
        EXPECT_TRUE(ana.Esperar(Catalogo::ConfirmarAdm));
        ana.Pedir(Catalogo::TipoPartida, 1);
        ana.Enviar(Catalogo::Armar(Catalogo::Sentido::AlServidor, Catalogo::EnviarOpciones,
                                   {QString::number(Reglas::OpcTropasInicio), QStringLiteral("3")}));
        EXPECT_TRUE(ana.Esperar(Catalogo::EnviarOpciones));
        EXPECT_EQ(Alta(ana, 1, QStringLiteral("Ana")), 0);
        EXPECT_TRUE(beto.Conectar(puerto));
        EXPECT_TRUE(beto.Esperar(Catalogo::ConexionesActuales));
        EXPECT_EQ(Alta(beto, 2, QStringLiteral("Beto")), 0);
        ana.Pedir(Catalogo::IniciarPartida);
        // Ana hears of every turn; the round each belongs to was announced before it.
        for (int turno = 0; turno < 10 && activo == 0; ++turno) {
            const auto inicio = ana.Esperar(Catalogo::InformarInicioTurno, 20000);
            if (!inicio) {
                ADD_FAILURE() << "no turn " << turno;
                return;
            }
            int tipo = -1;
            int inicios = 0;
            for (const Recibido& r : ana.Recibidos()) {
                if (r.codigo == Catalogo::ActualizarTipoRonda)
                    tipo = r.campos.value(0).toInt();
                if (r.codigo == Catalogo::InformarInicioTurno && inicios++ == turno)
                    break;
            }
            const int color = inicio->value(0).toInt();
            if (tipo == 1)
                activo = color;
            else
                Jugador(color).Pedir(Catalogo::FinTurno);
        }
        EXPECT_NE(activo, 0) << "no action turn";
    }

    // The player in the action turn moves one troop between two of his
    // countries that border each other on that map, as a regroup; the
    // country it went to.
    int Reagrupar(const frmMapa& mapa)
    {
        std::map<int, std::pair<int, int>> paises; // country -> owner, troops
        for (const Recibido& r : ana.Recibidos())
            if (r.codigo == Catalogo::ActualizarPais)
                paises[r.campos.value(0).toInt()] = {r.campos.value(1).toInt(), r.campos.value(2).toInt()};
        auto suyo = [&](int pais) {
            const auto p = paises.find(pais);
            return p != paises.end() && p->second.first == activo;
        };
        int desde = 0, hasta = 0;
        for (auto p = paises.begin(); hasta == 0 && p != paises.end(); ++p)
            if (suyo(p->first) && p->second.second > 1)
                for (std::uint8_t vecino : mapa.Limitrofes(static_cast<std::uint8_t>(p->first)))
                    if (hasta == 0 && suyo(vecino)) {
                        desde = p->first;
                        hasta = vecino;
                    }
        EXPECT_NE(hasta, 0) << "no two countries of " << activo << " border each other";
        Jugador(activo).Pedir(Catalogo::Mover, desde, hasta, 1, 1);
        return hasta;
    }

    ServidorPrueba servidor;
    ClientePrueba ana;
    ClientePrueba beto;
    // The colour whose action turn it is.
    int activo = 0;

private:
    ClientePrueba& Jugador(int color) { return color == 1 ? ana : beto; }
};

// The player's mouse and keys as the system delivers them, to the widget's
// window: a window that a modal one blocks never gets them.
void ClicDelJugador(QWidget* w, QPoint punto)
{
    QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, {}, w->mapTo(w->window(), punto));
}

void LineaDelJugador(QWidget* w, const QString& texto)
{
    QWindow* ventana = w->window()->windowHandle();
    for (QChar c : texto)
        QTest::keyClick(ventana, c.toLatin1());
    QTest::keyClick(ventana, Qt::Key_Return);
}

// A menu of the main window's bar, opened by the player's click on its
// title; none when it does not open (the test has failed).
QMenu* AbrirMenu(ClienteCompleto& c, const char* nombre)
{
    QMenuBar* barra = c.Principal().menuBar();
    QMenu* menu = barra->findChild<QMenu*>(QString::fromLatin1(nombre));
    ClicDelJugador(barra, barra->actionGeometry(menu->menuAction()).center());
    const bool abierto = EsperarQue([menu] { return menu->isVisible(); }, 5000);
    EXPECT_TRUE(abierto) << nombre;
    return abierto ? menu : nullptr;
}

class Organizar : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(puerto, 0);
        a.lanzador.iniciarDeVerdad = true;
    }

    // The wizard's first stages: organise (a new or a saved game) on the
    // test's port, with the server started on this machine unless activar is false.
    void Organizar_(frmComienzo* w, bool guardada, bool activar = true)
    {
        Clic(w->optOrganizar);
        Clic(w->cmdSiguiente[0]);
        EXPECT_EQ(w->windowTitle(), "Asistente de Conexión [Organizar Partida]");
        if (guardada)
            Clic(w->optGuardada);
        Clic(w->cmdAvanzado);
        EXPECT_TRUE(w->optLocal->isChecked());
        EXPECT_TRUE(w->chkActivarServidor->isChecked());
        EXPECT_EQ(w->txtServidor->text(), "localhost");
        if (!activar)
            Clic(w->chkActivarServidor);
        Teclear(w->txtPuerto->txt, QString::number(puerto));
        Clic(guardada ? w->cmdSiguiente[1] : w->cmdFinalizar[1]);
    }
    // Answers A's box that shows that text; it comes with the normal pointer,
    // whatever the client waits for.
    // With a name, the screen is taken first.
    void ResponderA(const QString& texto, QMessageBox::StandardButton boton, const QString& captura = {})
    {
        modal.Actuar(
            texto,
            [boton, captura](QWidget* w) {
                EXPECT_FALSE(QApplication::overrideCursor());
                if (!captura.isEmpty())
                    Captura(captura);
                qobject_cast<QMessageBox*>(w)->button(boton)->click();
            },
            &a.Principal());
    }
    void Unirse_(frmComienzo* w)
    {
        Clic(w->optUnirse);
        Clic(w->cmdSiguiente[0]);
        EXPECT_EQ(w->windowTitle(), "Asistente de Conexión [Unirse a Partida]");
        Teclear(w->txtServidorRemoto, QStringLiteral("127.0.0.1"));
        Teclear(w->txtPuertoRemoto->txt, QString::number(puerto));
        Clic(w->cmdFinalizar[2]);
    }

    // The wizard is the window in front; it is in that stage.
    bool AsistenteAlFrente() { return a.Dialogo<frmComienzo>() && QApplication::activeModalWidget() == a.Dialogo<frmComienzo>(); }
    bool AsistenteEnEtapa(long etapa) { return a.Dialogo<frmComienzo>() && a.Dialogo<frmComienzo>()->Etapa() == etapa; }
    // The next steps after Cancelar in the wizard connected for a saved game:
    // the question answered Yes, and the wizard gone.
    void PartidaCancelada()
    {
        ResponderA(QStringLiteral("¿Está seguro que desea cancelar la partida?"), QMessageBox::Yes);
        modal.Cuando("the wizard gone", [&] { return !a.Dialogo<frmComienzo>(); });
    }
    // A starts, his wizard driven by the script, until every step is taken; no box told of an error.
    void Conducir(int msEspera)
    {
        a.Iniciar(ClienteCompleto::Asistente::Conducir);
        ASSERT_TRUE(modal.EsperarRespuestas(msEspera));
        EXPECT_TRUE(modal.vistos.filter(QStringLiteral("Error")).isEmpty()) << modal.vistos.join(u'\n').toStdString();
    }

    const quint16 puerto = PuertoLibreDelAsistente();
    ClienteCompleto a;
    ClienteCompleto b;
    ConductorModal modal;
};

TEST_F(Organizar, DeLaPrimeraConexionALaPartidaCargada)
{
    const QWidget* A = &a.Principal();
    const QWidget* B = &b.Principal();

    // A organises a new game with the server started by his client.
    modal.Actuar("Asistente de Conexión", [&](QWidget* w) { Organizar_(qobject_cast<frmComienzo*>(w), false); }, A);
    modal.Responder("Usted ha sido designado Administrador de la Partida.", QMessageBox::Ok, A);
    modal.Cuando("A's options", [&] { return a.Opciones().isVisible(); }, [&] {
        frmOpciones& o = a.Opciones();
        EXPECT_TRUE(o.cmdAceptar->isVisible());
        EXPECT_EQ(o.cmdCancelar->text(), "&Cancelar");
        EXPECT_EQ(o.TabStrip1->currentIndex(), 0);
        EXPECT_EQ(o.cajas.at(cliente::ControlOpcion::txtDuracion)->txt->text(), "3");
        Teclear(o.cajas.at(cliente::ControlOpcion::txtDuracion)->txt, QStringLiteral("7"));
        Clic(o.cmdAceptar);
    });
    modal.Actuar(
        "Seleccione un Color y un Nombre",
        [&](QWidget* w) {
            auto* l = qobject_cast<frmSeleccionColor*>(w);
            for (int color = 1; color <= 6; ++color)
                EXPECT_EQ(l->fraSeleccionColor->Rotulo(color), "Disponible");
            Clic(l->fraSeleccionColor->optColor(1));
            Teclear(l->txtNickName, QStringLiteral("Ana"));
            Clic(l->cmdAceptar);
        },
        A);
    // A waits in the lobby; B joins by host and port and takes another colour.
    modal.Cuando(
        "A in the waiting room, under his name",
        [&] {
            frmSeleccionColor* l = a.Dialogo<frmSeleccionColor>();
            return l && l->windowTitle() == "Jugadores Conectados" && l->fraSeleccionColor->Rotulo(1) == "@Ana";
        },
        [&] {
            frmSeleccionColor* l = a.Dialogo<frmSeleccionColor>();
            EXPECT_EQ(l->lblEstado->text(), "Esperando Nuevos Jugadores...");
            EXPECT_TRUE(l->cmdIniciarPartida->isVisible());
            b.Iniciar(ClienteCompleto::Asistente::Conducir);
        });
    modal.Actuar("Asistente de Conexión", [&](QWidget* w) { Unirse_(qobject_cast<frmComienzo*>(w)); }, B);
    modal.Actuar(
        "Seleccione un Color y un Nombre",
        [&](QWidget* w) {
            auto* l = qobject_cast<frmSeleccionColor*>(w);
            EXPECT_EQ(l->fraSeleccionColor->Rotulo(1), "@Ana");
            EXPECT_FALSE(l->fraSeleccionColor->optColor(1)->isEnabled());
            Clic(l->fraSeleccionColor->imgFicha(2));
            EXPECT_TRUE(l->fraSeleccionColor->optColor(2)->isChecked());
            Teclear(l->txtNickName, QStringLiteral("Beto"));
            Clic(l->cmdAceptar);
        },
        B);
    // A starts the game: both lobbies close, both boards show every token dealt.
    modal.Cuando(
        "both in the waiting room",
        [&] {
            frmSeleccionColor* la = a.Dialogo<frmSeleccionColor>();
            frmSeleccionColor* lb = b.Dialogo<frmSeleccionColor>();
            return la && lb && lb->windowTitle() == "Jugadores Conectados" && la->fraSeleccionColor->Rotulo(2) == "Beto";
        },
        [&] {
            frmSeleccionColor* lb = b.Dialogo<frmSeleccionColor>();
            EXPECT_EQ(lb->lblEstado->text(), "Esperando Inicio de la Partida...");
            EXPECT_FALSE(lb->cmdIniciarPartida->isVisible());
            Clic(a.Dialogo<frmSeleccionColor>()->cmdIniciarPartida);
        });
    modal.Cuando(
        "the game started on both boards",
        [&] {
            return !LobbyAbierto(a) && !LobbyAbierto(b) && TableroRepartido(a) && TableroRepartido(b) &&
                   b.Opciones().isVisible();
        },
        [&] {
            EXPECT_GE(a.Sesion().lngEstadoCliente, S::EsperandoTurno);
            EXPECT_GE(b.Sesion().lngEstadoCliente, S::EsperandoTurno);
            // B sees A's options, read only.
            frmOpciones& o = b.Opciones();
            EXPECT_EQ(o.cajas.at(cliente::ControlOpcion::txtDuracion)->txt->text(), "7");
            EXPECT_FALSE(o.cmdAceptar->isVisible());
            EXPECT_EQ(o.cmdCancelar->text(), "&Cerrar");
            for (QWidget* pagina : o.fraSolapas)
                EXPECT_FALSE(pagina->isEnabled());
            EXPECT_FALSE(a.Opciones().isVisible());
            Clic(o.cmdCancelar);
            // A saves the game twice, under two names.
            BotonDeLaBarra(a, 4);
        });
    for (const char* nombre : {"Otra", "Final"})
        modal.Actuar(
            "Guardar Partida",
            [&, nombre](QWidget* w) {
                auto* g = qobject_cast<frmGuardarPartida*>(w);
                Teclear(g->txtNombrePartida, QString::fromLatin1(nombre));
                Clic(g->cmdAceptar);
                // The server's confirmation closes it; then the next save opens it again.
                EXPECT_TRUE(EsperarQue([&] { return !a.Dialogo<frmGuardarPartida>(); }));
                BotonDeLaBarra(a, 4);
            },
            A);
    // The list shows both; the other one is deleted.
    modal.Actuar(
        "Guardar Partida",
        [&](QWidget* w) {
            auto* g = qobject_cast<frmGuardarPartida*>(w);
            EXPECT_GE(Fila(g->lstPartidasGuardadas, QStringLiteral("Final")), 0) << Filas(g->lstPartidasGuardadas).join(u',').toStdString();
            const int otra = Fila(g->lstPartidasGuardadas, QStringLiteral("Otra"));
            ASSERT_GE(otra, 0);
            ClicEnFila(g->lstPartidasGuardadas, otra);
            EXPECT_EQ(g->txtNombrePartida->text(), "Otra");
            Clic(g->cmdEliminar);
            EXPECT_TRUE(EsperarQue([&] { return Fila(g->lstPartidasGuardadas, QStringLiteral("Otra")) < 0; }));
            EXPECT_EQ(g->lstPartidasGuardadas->count(), 1);
            EXPECT_GE(Fila(g->lstPartidasGuardadas, QStringLiteral("Final")), 0);
            Clic(g->cmdCancelar);
            // A hands the administrator role to B.
            a.Principal().Menu("MnuCambiarAdministrador")->trigger();
        },
        A);
    modal.Actuar(
        "Cambio de Administrador",
        [&](QWidget* w) {
            auto* d = qobject_cast<frmCambioAdm*>(w);
            EXPECT_EQ(d->fraSeleccionColor->Rotulo(1), "@Ana");
            EXPECT_FALSE(d->fraSeleccionColor->optColor(1)->isEnabled());
            EXPECT_EQ(d->fraSeleccionColor->Rotulo(2), "Beto");
            for (int color = 3; color <= 6; ++color)
                EXPECT_EQ(d->fraSeleccionColor->Rotulo(color), "No Disponible");
            Clic(d->fraSeleccionColor->imgFicha(2));
            Clic(d->cmdAceptar);
        },
        A);
    // Both hear of it, in whatever order their messages come.
    modal.Responder("Administrador", QMessageBox::Ok);
    modal.Responder("Administrador", QMessageBox::Ok);
    // B, the administrator now, shuts the server down.
    modal.Cuando("B administers", [&] { return b.Sesion().blnAdministrador && !a.Sesion().blnAdministrador; }, [&] {
        EXPECT_EQ(a.Principal().StatusBar1(6)->text(), "");
        EXPECT_EQ(b.Principal().StatusBar1(6)->text(), "ADM");
        EXPECT_EQ(a.Opciones().cmdCancelar->text(), "&Cerrar");
        b.Principal().Menu("MnuBajarServidor")->trigger();
    });
    modal.Responder("¿Está seguro que desea bajar el Servidor?", QMessageBox::Yes, B);
    modal.Responder("El Servidor no está disponible.", QMessageBox::Ok);
    modal.Responder("El Servidor no está disponible.", QMessageBox::Ok);
    // A organises again and loads the saved game: the server starts again.
    modal.Cuando(
        "the server gone",
        [&] {
            return a.Sesion().lngEstadoCliente == S::Desconectado && b.Sesion().lngEstadoCliente == S::Desconectado &&
                   !PuertoEscuchando(puerto);
        },
        [&] { BotonDeLaBarra(a, 1); });
    modal.Actuar("Asistente de Conexión", [&](QWidget* w) { Organizar_(qobject_cast<frmComienzo*>(w), true); }, A);
    modal.Responder("Usted ha sido designado Administrador de la Partida.", QMessageBox::Ok, A);
    modal.Cuando(
        "the saved games in the wizard",
        [&] {
            frmComienzo* w = a.Dialogo<frmComienzo>();
            return w && w->Etapa() == 3 && Fila(w->lstPartidasGuardadas, QStringLiteral("Final")) >= 0;
        },
        [&] {
            frmComienzo* w = a.Dialogo<frmComienzo>();
            EXPECT_EQ(w->windowTitle(), "Asistente de Conexión [Partida Guardada]");
            EXPECT_EQ(Fila(w->lstPartidasGuardadas, QStringLiteral("Otra")), -1);
            Clic(w->optVieja);
            ClicEnFila(w->lstPartidasGuardadas, Fila(w->lstPartidasGuardadas, QStringLiteral("Final")));
            Clic(w->cmdFinalizar[3]);
        });
    modal.Cuando("A's options of the loaded game", [&] { return a.Opciones().isVisible(); }, [&] {
        frmOpciones& o = a.Opciones();
        EXPECT_EQ(o.cajas.at(cliente::ControlOpcion::txtDuracion)->txt->text(), "7");
        EXPECT_EQ(o.cmdCancelar->text(), "&Cancelar");
        Clic(o.cmdAceptar);
    });
    // Both come back to their colours through the lobby.
    modal.Actuar(
        "Seleccione un Jugador para reconectarse",
        [&](QWidget* w) {
            auto* l = qobject_cast<frmSeleccionColor*>(w);
            // Nobody holds a colour yet, the administrator neither: no "@" so far.
            EXPECT_EQ(l->fraSeleccionColor->Rotulo(1), "Ana");
            EXPECT_EQ(l->fraSeleccionColor->Rotulo(2), "Beto");
            EXPECT_TRUE(l->fraSeleccionColor->optColor(2)->isEnabled());
            EXPECT_FALSE(l->fraSeleccionColor->optColor(3)->isEnabled());
            EXPECT_FALSE(l->txtNickName->isVisible());
            Clic(l->fraSeleccionColor->optColor(1));
            EXPECT_EQ(l->txtNickName->text(), "Ana");
            Clic(l->cmdAceptar);
        },
        A);
    modal.Cuando(
        "A back in the game, his board dealt again",
        [&] { return a.Sesion().lngEstadoCliente >= S::EsperandoTurno && !LobbyAbierto(a) && TableroRepartido(a); },
        [&] { BotonDeLaBarra(b, 1); });
    modal.Actuar("Asistente de Conexión", [&](QWidget* w) { Unirse_(qobject_cast<frmComienzo*>(w)); }, B);
    modal.Actuar(
        "Seleccione un Jugador para reconectarse",
        [&](QWidget* w) {
            auto* l = qobject_cast<frmSeleccionColor*>(w);
            Clic(l->fraSeleccionColor->optColor(2));
            EXPECT_EQ(l->txtNickName->text(), "Beto");
            Clic(l->cmdAceptar);
        },
        B);
    modal.Cuando("B back in the game, his board dealt again", [&] {
        return b.Sesion().lngEstadoCliente >= S::EsperandoTurno && !LobbyAbierto(b) && TableroRepartido(b);
    });

    a.Iniciar(ClienteCompleto::Asistente::Conducir);
    ASSERT_TRUE(modal.EsperarRespuestas(90000));
    // The client started the server, both times with the port typed and minimised, from its own folder.
    ASSERT_EQ(a.lanzador.iniciados.size(), 2u);
    for (const ProgramaIniciado& p : a.lanzador.iniciados) {
        EXPECT_EQ(p.programa, a.instalacion.Servidor() + QStringLiteral("/ZentarNet_Server"));
        EXPECT_EQ(p.argumentos, (QStringList{QString::number(puerto), mdlInterfase::kArgumentoMinimizado}));
    }
    EXPECT_TRUE(b.lanzador.iniciados.empty());
    EXPECT_EQ(a.Sesion().intMiColor, 1);
    EXPECT_EQ(b.Sesion().intMiColor, 2);
    EXPECT_TRUE(TableroRepartido(a));
    EXPECT_TRUE(TableroRepartido(b));
    EXPECT_TRUE(modal.vistos.contains("Administración|Usted ha dejado de ser Administrador"));
    EXPECT_TRUE(modal.vistos.filter(QStringLiteral("Error")).isEmpty()) << modal.vistos.join(u'\n').toStdString();
}

// The pointer while the client waits for the server it started: the hourglass.
bool RelojDeArena()
{
    return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

// Whether nothing is left of the program the client started that many starts ago.
bool SinRastro(ClienteCompleto& c, size_t inicio)
{
    return inicio < c.lanzador.pids.size() && EsperarQue([&] { return ProcesoTerminado(c.lanzador.pids[inicio]); }, 20000);
}

// The client waits for the server it started with the hourglass, in the
// wizard on the saved-game path and after the wizard has closed for a new
// game. A server that starts later than fifteen seconds is given up on then:
// told as a server that does not answer, with the normal pointer over the
// box, ended by the client, nothing joined, and the wizard back in stage 1;
// the player organises again on the same port, and a server that listens
// within the wait is joined once it does.
TEST_F(Organizar, LaEsperaDelServidorSeVeYTermina)
{
    a.instalacion.InstalarServidorRetenido();
    const QWidget* A = &a.Principal();
    modal.Actuar("Asistente de Conexión", [&](QWidget* w) { Organizar_(qobject_cast<frmComienzo*>(w), true); }, A);
    modal.Cuando(
        "the wait for the server that starts late, in the wizard",
        [&] { return a.Dialogo<frmComienzo>() && a.Sesion().EsperandoServidor(); },
        [&] {
            EXPECT_TRUE(RelojDeArena());
            EXPECT_EQ(a.Dialogo<frmComienzo>()->Etapa(), 1);
            Captura(QStringLiteral("organizar-guardada-esperando-servidor"));
            a.reloj.Avanzar(15000);
        });
    modal.Actuar(
        QStringLiteral("No existe un servidor activo o el puerto es inválido (localhost:%1).").arg(puerto),
        [&](QWidget* w) {
            auto* caja = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(caja, nullptr);
            EXPECT_EQ(caja->windowTitle(), "Error de conexión");
            EXPECT_EQ(caja->icon(), QMessageBox::Critical);
            EXPECT_FALSE(QApplication::overrideCursor());
            // Given up on, it is no longer shown under way.
            EXPECT_EQ(a.Principal().StatusBar1(5)->text(), "Desconectado");
            EXPECT_TRUE(a.Principal().Menu("mnuPartidaConectar")->isEnabled());
            Captura(QStringLiteral("organizar-servidor-sin-respuesta"));
            caja->button(QMessageBox::Ok)->click();
        },
        A);
    modal.Cuando(
        "the wizard in stage 1 again",
        [&] { return a.Dialogo<frmComienzo>() && QApplication::activeModalWidget() == a.Dialogo<frmComienzo>(); },
        [&] {
            frmComienzo* w = a.Dialogo<frmComienzo>();
            EXPECT_EQ(w->Etapa(), 1);
            EXPECT_TRUE(w->cmdSiguiente[1]->isEnabled());
            EXPECT_FALSE(QApplication::overrideCursor());
            EXPECT_FALSE(a.Sesion().SocketActivo());
            EXPECT_EQ(a.Sesion().lngEstadoCliente, S::Desconectado);
            EXPECT_TRUE(SinRastro(a, 0));
            Captura(QStringLiteral("organizar-guardada-tras-espera"));
            // Again on the same port, a new game: the server starts only once the wait has been seen.
            Clic(w->optNueva);
            Clic(w->cmdFinalizar[1]);
        });
    modal.Cuando("the wait for the server, the wizard gone",
                 [&] { return !a.Dialogo<frmComienzo>() && a.Sesion().EsperandoServidor(); }, [&] {
                     EXPECT_TRUE(RelojDeArena());
                     Captura(QStringLiteral("organizar-esperando-servidor"));
                     a.instalacion.SoltarServidor();
                 });
    ResponderA(QStringLiteral("Usted ha sido designado Administrador de la Partida."), QMessageBox::Ok);
    modal.Cuando("A's options", [&] { return a.Opciones().isVisible(); });

    a.Iniciar(ClienteCompleto::Asistente::Conducir);
    ASSERT_TRUE(modal.EsperarRespuestas(90000));
    EXPECT_EQ(a.lanzador.iniciados.size(), 2u);
    EXPECT_TRUE(a.Sesion().blnAdministrador);
    EXPECT_EQ(a.Sesion().lngEstadoCliente, S::Conectado);
    EXPECT_EQ(a.Sesion().intPuerto, puerto);
    EXPECT_TRUE(modal.vistos.filter(QStringLiteral("Error en sistema")).isEmpty()) << modal.vistos.join(u'\n').toStdString();
}

// The player gives up on the server while the client waits for it: with
// Desconectar, by cancelling the wizard of the saved-game path, or by
// closing the client. The hourglass goes, nothing is joined, and nothing of
// that server is left, even once it would have been let go.
TEST_F(Organizar, QuienDejaDeEsperarTerminaElServidor)
{
    a.instalacion.InstalarServidorRetenido();
    const QWidget* A = &a.Principal();
    bool intentado = false;
    QObject::connect(&a.Sesion().Winsock1.Socket(), &QAbstractSocket::stateChanged,
                     [&](QAbstractSocket::SocketState e) { intentado = intentado || e != QAbstractSocket::UnconnectedState; });
    const auto esperando = [&](bool enElAsistente) {
        return [&, enElAsistente] { return a.Sesion().EsperandoServidor() && (a.Dialogo<frmComienzo>() != nullptr) == enElAsistente; };
    };
    const auto dejado = [&](size_t inicio) {
        EXPECT_FALSE(QApplication::overrideCursor());
        EXPECT_FALSE(a.Sesion().SocketActivo());
        EXPECT_EQ(a.Sesion().lngEstadoCliente, S::Desconectado);
        EXPECT_TRUE(SinRastro(a, inicio));
    };
    // Desconectar, the wizard gone.
    modal.Actuar("Asistente de Conexión", [&](QWidget* w) { Organizar_(qobject_cast<frmComienzo*>(w), false); }, A);
    modal.Cuando("the wait after Conectar", esperando(false), [&] {
        EXPECT_TRUE(RelojDeArena());
        // Its toolbar button disconnects while a connection is on its way.
        BotonDeLaBarra(a, 1);
    });
    ResponderA(QStringLiteral("¿Está seguro que desea desconectarse de la partida?"), QMessageBox::Yes);
    modal.Cuando("disconnected", [&] { return !a.Sesion().SocketActivo(); }, [&] {
        dejado(0);
        BotonDeLaBarra(a, 1);
    });
    // Cancelar in the wizard that waits for the saved games.
    modal.Actuar("Asistente de Conexión", [&](QWidget* w) { Organizar_(qobject_cast<frmComienzo*>(w), true); }, A);
    modal.Cuando("the wait after Siguiente", esperando(true), [&] {
        EXPECT_TRUE(RelojDeArena());
        Clic(a.Dialogo<frmComienzo>()->cmdCancelar[1]);
    });
    ResponderA(QStringLiteral("¿Está seguro que desea cancelar la partida?"), QMessageBox::Yes);
    modal.Cuando("the wizard gone", [&] { return !a.Dialogo<frmComienzo>(); }, [&] {
        dejado(1);
        BotonDeLaBarra(a, 1);
    });
    // The client closes while it waits.
    modal.Actuar("Asistente de Conexión", [&](QWidget* w) { Organizar_(qobject_cast<frmComienzo*>(w), false); }, A);
    modal.Cuando("the last wait", esperando(false));

    a.Iniciar(ClienteCompleto::Asistente::Conducir);
    ASSERT_TRUE(modal.EsperarRespuestas(90000));
    a.cliente.reset();
    EXPECT_TRUE(SinRastro(a, 2));
    // Let go now, none of them would find anybody to listen for.
    for (int i = 0; i < 3; ++i)
        a.instalacion.SoltarServidor();
    EXPECT_EQ(a.lanzador.iniciados.size(), 3u);
    EXPECT_FALSE(intentado);
    EXPECT_TRUE(modal.vistos.filter(QStringLiteral("Error")).isEmpty()) << modal.vistos.join(u'\n').toStdString();
}

// A server already listens on the port (one a client started for an earlier
// game, still running after it): organising there with the server to be
// started says so, for a new game and for a saved one, and joins nothing.
// The server started for it ends, as it cannot listen; the client never
// connects, and the server that listens has no peer before the next one.
// After this or any other refusal of the saved-game path, and when the
// server goes while its saved games are listed, the wizard is in stage 1 as
// before Siguiente, and goes on from there. Every box comes with the normal
// pointer.
TEST_F(Organizar, UnPuertoConServidorSeDiceYNoSeUne)
{
    ServidorPrueba yaEscucha;
    ASSERT_TRUE(yaEscucha.Iniciar({QString::number(puerto)})) << yaEscucha.Errores().toStdString();
    const QWidget* A = &a.Principal();
    // Whether the client ever tried the port the other server holds.
    bool intentado = false;
    QObject::connect(&a.Sesion().Winsock1.Socket(), &QAbstractSocket::stateChanged, [&](QAbstractSocket::SocketState e) {
        intentado = intentado || (e != QAbstractSocket::UnconnectedState && a.Sesion().intPuerto == puerto);
    });
    const QString aviso = QStringLiteral("Ya hay un Servidor funcionando en el puerto %1. Para jugar en su partida elija "
                                         "\"Unirse a Partida en red\"; para organizar una partida nueva, elija otro puerto.")
                              .arg(puerto);
    const auto responder = [&](const char* captura) {
        modal.Actuar(
            aviso,
            [captura](QWidget* w) {
                auto* caja = qobject_cast<QMessageBox*>(w);
                ASSERT_NE(caja, nullptr);
                EXPECT_EQ(caja->windowTitle(), "Atención");
                EXPECT_EQ(caja->icon(), QMessageBox::Warning);
                EXPECT_FALSE(QApplication::overrideCursor());
                Captura(QString::fromLatin1(captura));
                caja->button(QMessageBox::Ok)->click();
            },
            A);
    };
    // A new game: the wizard has closed.
    modal.Actuar("Asistente de Conexión", [&](QWidget* w) { Organizar_(qobject_cast<frmComienzo*>(w), false); }, A);
    responder("organizar-puerto-ocupado");
    // A saved game: the wizard is back in stage 1 as before Siguiente.
    modal.Cuando("the notice gone", [] { return !QApplication::activeModalWidget(); }, [&] { BotonDeLaBarra(a, 1); });
    modal.Actuar("Asistente de Conexión", [&](QWidget* w) { Organizar_(qobject_cast<frmComienzo*>(w), true); }, A);
    responder("organizar-guardada-puerto-ocupado");
    const auto enLaPrimeraEtapa = [&](const char* tras, const char* captura, std::function<void(frmComienzo*)> luego) {
        modal.Cuando(
            QStringLiteral("stage 1 again after %1").arg(QLatin1String(tras)),
            [&] { return a.Dialogo<frmComienzo>() && QApplication::activeModalWidget() == a.Dialogo<frmComienzo>(); },
            [&, captura, luego] {
                frmComienzo* w = a.Dialogo<frmComienzo>();
                EXPECT_FALSE(a.Sesion().SocketActivo());
                EXPECT_EQ(w->Etapa(), 1);
                EXPECT_EQ(w->windowTitle(), "Asistente de Conexión [Organizar Partida]");
                EXPECT_FALSE(a.Sesion().EsperandoPartidas());
                EXPECT_TRUE(w->optGuardada->isChecked());
                EXPECT_TRUE(w->cmdSiguiente[1]->isEnabled());
                EXPECT_TRUE(w->cmdSiguiente[1]->isDefault());
                EXPECT_FALSE(w->cmdFinalizar[1]->isEnabled());
                EXPECT_FALSE(QApplication::overrideCursor());
                if (captura)
                    Captura(QString::fromLatin1(captura));
                luego(w);
            });
    };
    // Stage 1 again, its panel open: the server's place and port, then Siguiente.
    const auto pedir = [](frmComienzo* w, const QString& remoto, quint16 enPuerto) {
        Clic(remoto.isEmpty() ? w->optLocal : w->optRemoto);
        if (!remoto.isEmpty())
            Teclear(w->txtServidor, remoto);
        Teclear(w->txtPuerto->txt, QString::number(enPuerto));
        Clic(w->cmdSiguiente[1]);
    };
    const quint16 libre = PuertoLibreDelAsistente();
    enLaPrimeraEtapa("the port taken", "organizar-guardada-tras-rechazo",
                     [&](frmComienzo* w) { pedir(w, QStringLiteral("servidor.invalid"), libre); });
    modal.Responder("No es posible localizar el servidor en: servidor.invalid.", QMessageBox::Ok, A);
    enLaPrimeraEtapa("a host not found", nullptr,
                     [&](frmComienzo* w) { pedir(w, QStringLiteral("127.0.0.1"), libre); });
    modal.Responder(QStringLiteral("No existe un servidor activo o el puerto es inválido (127.0.0.1:%1).").arg(libre),
                    QMessageBox::Ok, A);
    // Nothing is connected: the wizard closes without a question.
    enLaPrimeraEtapa("no server answering", nullptr, [&](frmComienzo* w) {
        Clic(w->cmdCancelar[1]);
        EXPECT_FALSE(w->isVisible());
        BotonDeLaBarra(a, 1);
    });
    // Once more the port taken, then a free one: the saved games come.
    modal.Actuar("Asistente de Conexión", [&](QWidget* w) { Organizar_(qobject_cast<frmComienzo*>(w), true); }, A);
    responder("organizar-guardada-puerto-ocupado");
    enLaPrimeraEtapa("the port taken once more", nullptr, [&](frmComienzo* w) { pedir(w, QString(), libre); });
    // Twice the saved games come, and the wizard still waits for them while the
    // administrator notice is up, with the normal pointer. The first time the
    // server goes while the player chooses; the second time he cancels.
    const auto listadas = [&](std::function<void(frmComienzo*)> luego) {
        ResponderA(QStringLiteral("Usted ha sido designado Administrador de la Partida."), QMessageBox::Ok);
        modal.Cuando(
            "the saved games in the wizard",
            [&] { return a.Dialogo<frmComienzo>() && a.Dialogo<frmComienzo>()->Etapa() == 3; },
            [&, luego] {
                EXPECT_EQ(a.Sesion().intPuerto, libre);
                EXPECT_FALSE(QApplication::overrideCursor());
                luego(a.Dialogo<frmComienzo>());
            });
    };
    listadas([&](frmComienzo*) {
        ASSERT_EQ(a.lanzador.servidores.size(), 4u);
        ASSERT_TRUE(a.lanzador.servidores[3]);
        a.lanzador.servidores[3]->Terminar();
    });
    modal.Responder("El Servidor no está disponible.", QMessageBox::Ok, A);
    enLaPrimeraEtapa("the server gone while the saved games were listed", nullptr,
                     [&](frmComienzo* w) { pedir(w, QString(), libre); });
    listadas([&](frmComienzo* w) { Clic(w->cmdCancelar[3]); });
    modal.Responder("¿Está seguro que desea cancelar la partida?", QMessageBox::Yes, A);

    a.Iniciar(ClienteCompleto::Asistente::Conducir);
    ASSERT_TRUE(modal.EsperarRespuestas(90000));
    EXPECT_EQ(a.Sesion().lngEstadoCliente, S::Desconectado);
    // Each time the port was taken the server was started, and ended without
    // listening; the client never tried that port. The first server on the
    // free port is gone as well.
    ASSERT_EQ(a.lanzador.pids.size(), 5u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(SinRastro(a, i)) << i;
    EXPECT_FALSE(intentado);
    // The first peer the listening server meets is the next one.
    ClientePrueba siguiente;
    ASSERT_TRUE(siguiente.Conectar(puerto));
    EXPECT_TRUE(siguiente.Esperar(Catalogo::ConfirmarAdm, 20000));
    EXPECT_TRUE(modal.vistos.filter(QStringLiteral("Error en sistema")).isEmpty()) << modal.vistos.join(u'\n').toStdString();
}

// Organising a saved game on the port of a game that another administrator
// runs, without starting a server: the server answers with that game's lobby,
// where a player comes back to his colour. No saved games will come, so
// nothing shows the hourglass, neither the lobby, which waits for the player,
// nor the wizard under it. The moves of that game reach this client while it
// has no part in it, and change nothing of its state; Cancelar in the lobby
// asks, disconnects, and the wizard is in stage 1 again.
TEST_F(Organizar, EnElPuertoDeOtraPartidaNadaEspera)
{
    OtraPartida otra(puerto);
    ASSERT_NE(otra.activo, 0);
    const QWidget* A = &a.Principal();
    modal.Actuar(
        "Asistente de Conexión", [&](QWidget* w) { Organizar_(qobject_cast<frmComienzo*>(w), true, false); }, A);
    int hasta = 0;
    modal.Actuar(
        "Seleccione un Jugador para reconectarse",
        [&](QWidget* w) {
            EXPECT_EQ(qobject_cast<frmSeleccionColor*>(w)->fraSeleccionColor->Rotulo(1), "@Ana");
            EXPECT_FALSE(a.Sesion().EsperandoPartidas());
            EXPECT_FALSE(QApplication::overrideCursor());
            hasta = otra.Reagrupar(a.Principal().Mapa());
        },
        A);
    modal.Cuando(
        "the other game's regroup move seen in the lobby",
        [&] { return hasta != 0 && a.Sesion().vecPaises(hasta).Tropas == 4; },
        [&] {
            EXPECT_EQ(a.Sesion().lngEstadoCliente, S::Conectado);
            EXPECT_EQ(a.Principal().StatusBar1(5)->text(), "Conectado");
            EXPECT_FALSE(QApplication::overrideCursor());
            Captura(QStringLiteral("organizar-guardada-sala-de-otra-partida"));
            Clic(a.Dialogo<frmSeleccionColor>()->cmdCancelar);
        });
    ResponderA(QStringLiteral("¿Está seguro que desea cancelar la partida?"), QMessageBox::Yes,
               QStringLiteral("organizar-guardada-sala-de-otra-partida-cancelar"));
    modal.Cuando("the wizard in stage 1 again", [&] { return AsistenteAlFrente(); }, [&] {
        frmComienzo* w = a.Dialogo<frmComienzo>();
        EXPECT_EQ(w->Etapa(), 1);
        EXPECT_FALSE(a.Sesion().EsperandoPartidas());
        EXPECT_FALSE(QApplication::overrideCursor());
        EXPECT_FALSE(a.Sesion().SocketActivo());
        EXPECT_EQ(a.Principal().StatusBar1(5)->text(), "Desconectado");
        // Nothing is connected: it closes without a question.
        Clic(w->cmdCancelar[1]);
    });
    modal.Cuando("the wizard gone", [&] { return !a.Dialogo<frmComienzo>(); });

    Conducir(60000);
    EXPECT_TRUE(a.lanzador.iniciados.empty());
}

// Back in a running game through the saved-game path, on the port of the
// server another administrator runs, into the seat of a player who has left:
// whether that seat's turn is on or not, once he is seated the wizard is gone
// and nothing stands over the game. His own clicks open the menu bar (and
// end his turn when it is his), and a line he types in the chat reaches the
// other player.
class Regreso : public Organizar, public ::testing::WithParamInterface<bool> {};

TEST_P(Regreso, SentadoEnLaPartidaElAsistenteSeVa)
{
    const bool suTurno = GetParam();
    OtraPartida otra(puerto);
    ASSERT_NE(otra.activo, 0);
    const int asiento = suTurno ? otra.activo : 3 - otra.activo;
    ClientePrueba& queda = asiento == 1 ? otra.beto : otra.ana;
    (asiento == 1 ? otra.ana : otra.beto).Cerrar();
    ASSERT_TRUE(queda.EsperarColorSinConexion(asiento));
    const QWidget* A = &a.Principal();
    modal.Actuar(
        "Asistente de Conexión", [&](QWidget* w) { Organizar_(qobject_cast<frmComienzo*>(w), true, false); }, A);
    modal.Actuar(
        "Seleccione un Jugador para reconectarse",
        [&](QWidget* w) {
            auto* l = qobject_cast<frmSeleccionColor*>(w);
            Clic(l->fraSeleccionColor->optColor(asiento));
            Clic(l->cmdAceptar);
        },
        A);
    modal.Cuando(
        "A back in the game",
        // The game's state comes in several messages: his turn is the last.
        [&] {
            return a.Sesion().lngEstadoCliente == (suTurno ? S::Atacando : S::EsperandoTurno) && !LobbyAbierto(a) &&
                   TableroRepartido(a);
        },
        [&] {
            EXPECT_EQ(a.Sesion().intMiColor, asiento);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            Captura(suTurno ? QStringLiteral("regreso-partida-guardada-su-turno")
                            : QStringLiteral("regreso-partida-guardada"));
            auto& chat = VentanaDe<frmChat>(a, "frmChat");
            chat.txtEnviado->setFocus();
            LineaDelJugador(chat.txtEnviado, QStringLiteral("de vuelta"));
            EXPECT_EQ(queda.Esperar(Catalogo::MensajeChatEntrante),
                      (QStringList{QString::number(asiento), QStringLiteral("de vuelta")}));
            queda.Olvidar();
            if (QMenu* menu = AbrirMenu(a, suTurno ? "mnuJuego" : "mnuPartida"); menu && suTurno) {
                // The deal may have met his mission already: ending his turn then wins.
                modal.Actuar(
                    "Misión Cumplida", [](QWidget* w) { Clic(qobject_cast<frmMisionCumplida*>(w)->cmdAceptar); }, A);
                const long turnos = queda.Cuenta(Catalogo::InformarInicioTurno);
                ClicDelJugador(menu, menu->actionGeometry(a.Principal().Menu("mnuJuegoFinalizar")).center());
                EXPECT_TRUE(EsperarQue([&] {
                    return queda.Cuenta(Catalogo::InformarInicioTurno) > turnos ||
                           queda.Cuenta(Catalogo::MisionCumplida) > 0;
                }));
                if (queda.Cuenta(Catalogo::MisionCumplida) == 0)
                    modal.Retirar(QStringLiteral("Misión Cumplida"));
            } else if (menu) {
                QTest::keyClick(menu->windowHandle(), Qt::Key_Escape);
            }
            // A wizard left over fails the test and is put away, so that it holds nothing up.
            if (frmComienzo* w = a.Dialogo<frmComienzo>()) {
                ADD_FAILURE() << "the wizard stays over the game";
                w->blnFinalizando = true;
                w->Cerrar();
            }
        });

    Conducir(60000);
    EXPECT_TRUE(a.lanzador.iniciados.empty());
}

INSTANTIATE_TEST_SUITE_P(, Regreso, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "SuTurno" : "OtroTurno"; });

// While the client waits for the server it has just started, the window shows
// a connection under way: "Conectar..." off and "Desconectar" on, button 1
// with the picture of a connection, the state panel "Conectado". So it is
// after Conectar for a new game (the wizard has closed) and after Siguiente
// for a saved game (the wizard stays, and starts no other connection from
// any of its stages). Nothing the player presses meanwhile is reported as an
// error. A dialog opened meanwhile waits for the player with the normal
// pointer, and the hourglass is back once it closes.
TEST_F(Organizar, LaEsperaMuestraUnaConexionEnCurso)
{
    a.instalacion.InstalarServidorRetenido();
    const QWidget* A = &a.Principal();
    mdifrmPrincipal& p = a.Principal();
    const auto conexion = [&](bool enCurso) {
        EXPECT_EQ(p.Menu("mnuPartidaConectar")->isEnabled(), !enCurso);
        EXPECT_EQ(p.Menu("mnuPartidaDesconectar")->isEnabled(), enCurso);
        EXPECT_TRUE(p.Boton(1)->isEnabled());
        EXPECT_EQ(p.Boton(1)->property("imagen").toInt(), enCurso ? 13 : 12);
        EXPECT_EQ(p.StatusBar1(5)->text(), enCurso ? "Conectado" : "Desconectado");
    };
    modal.Actuar("Asistente de Conexión", [&](QWidget* w) { Organizar_(qobject_cast<frmComienzo*>(w), false); }, A);
    modal.Cuando(
        "the wait after Conectar", [&] { return !a.Dialogo<frmComienzo>() && a.Sesion().EsperandoServidor(); },
        [&] {
            conexion(true);
            EXPECT_TRUE(RelojDeArena());
            Captura(QStringLiteral("organizar-esperando-servidor-conexion-en-curso"));
            // The "Partida" menu open, for the pictures.
            QMenu* partida = p.menuBar()->findChild<QMenu*>(QStringLiteral("mnuPartida"));
            partida->popup(p.menuBar()->mapToGlobal(p.menuBar()->actionGeometry(partida->menuAction()).bottomLeft()));
            Captura(QStringLiteral("organizar-esperando-servidor-menu-partida"));
            partida->hide();
            // "Conectar..." opens nothing now; "Acerca de..." opens its box.
            p.Menu("mnuPartidaConectar")->trigger();
            p.Menu("mnuAcercaDe")->trigger();
        });
    modal.Actuar(
        "Acerca de ZentarNet",
        [&](QWidget* w) {
            EXPECT_FALSE(QApplication::overrideCursor());
            Captura(QStringLiteral("organizar-esperando-servidor-acerca-de"));
            Clic(w->findChild<QPushButton*>(QStringLiteral("cmdAceptar")));
        },
        A);
    modal.Cuando("the about box closed", [] { return !QApplication::activeModalWidget(); }, [&] {
        EXPECT_TRUE(RelojDeArena());
        BotonDeLaBarra(a, 1);
    });
    ResponderA(QStringLiteral("¿Está seguro que desea desconectarse de la partida?"), QMessageBox::Yes,
               QStringLiteral("organizar-esperando-servidor-desconectar"));
    modal.Cuando("disconnected", [&] { return !a.Sesion().SocketActivo(); }, [&] {
        conexion(false);
        BotonDeLaBarra(a, 1);
    });
    modal.Actuar("Asistente de Conexión", [&](QWidget* w) { Organizar_(qobject_cast<frmComienzo*>(w), true); }, A);
    modal.Cuando(
        "the wait after Siguiente", [&] { return a.Dialogo<frmComienzo>() && a.Sesion().EsperandoServidor(); },
        [&] {
            conexion(true);
            EXPECT_TRUE(RelojDeArena());
            frmComienzo* w = a.Dialogo<frmComienzo>();
            EXPECT_FALSE(w->cmdSiguiente[1]->isEnabled());
            Clic(w->optNueva);
            EXPECT_FALSE(w->cmdFinalizar[1]->isEnabled());
            Clic(w->cmdFinalizar[1]);
            Clic(w->cmdAtras[1]);
            Clic(w->optUnirse);
            Clic(w->cmdSiguiente[0]);
            ASSERT_EQ(w->Etapa(), 2);
            EXPECT_FALSE(w->cmdFinalizar[2]->isEnabled());
            Clic(w->cmdFinalizar[2]);
            Clic(w->cmdAtras[2]);
            Clic(w->optOrganizar);
            Clic(w->cmdSiguiente[0]);
            Clic(w->optGuardada);
            EXPECT_FALSE(w->cmdSiguiente[1]->isEnabled());
            EXPECT_TRUE(a.Sesion().EsperandoPartidas());
            EXPECT_TRUE(a.Sesion().EsperandoServidor());
            Captura(QStringLiteral("organizar-guardada-esperando-servidor-conexion-en-curso"));
            a.instalacion.SoltarServidor();
        });
    ResponderA(QStringLiteral("Usted ha sido designado Administrador de la Partida."), QMessageBox::Ok);
    modal.Cuando("the saved games in the wizard", [&] { return AsistenteEnEtapa(3); }, [&] {
        EXPECT_EQ(p.Boton(1)->property("imagen").toInt(), 13);
        EXPECT_FALSE(p.Menu("mnuPartidaConectar")->isEnabled());
        EXPECT_EQ(p.StatusBar1(5)->text(), "Conectado");
        Clic(a.Dialogo<frmComienzo>()->cmdCancelar[3]);
    });
    PartidaCancelada();
    modal.Cuando("disconnected again", [&] { return !a.Sesion().SocketActivo(); }, [&] { conexion(false); });

    Conducir(90000);
    EXPECT_EQ(a.lanzador.iniciados.size(), 2u);
}

// The wizard waits for the list of saved games of the server it has connected
// to with the hourglass; here that server is stopped from the administrator
// notice on, so the list comes only once it goes on. The notice shows the
// normal pointer, and the list, once there, takes the hourglass away.
TEST_F(Organizar, ElAsistenteEsperaLaListaConElRelojDeArena)
{
    ServidorPrueba servidor;
    ASSERT_TRUE(servidor.Iniciar({QString::number(puerto)})) << servidor.Errores().toStdString();
    const QWidget* A = &a.Principal();
    modal.Actuar(
        "Asistente de Conexión", [&](QWidget* w) { Organizar_(qobject_cast<frmComienzo*>(w), true, false); }, A);
    modal.Actuar(
        "Usted ha sido designado Administrador de la Partida.",
        [&](QWidget* w) {
            EXPECT_FALSE(QApplication::overrideCursor());
            ASSERT_TRUE(servidor.Detener());
            qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
        },
        A);
    modal.Cuando("the wizard waits for the list", [&] { return AsistenteAlFrente(); }, [&] {
        frmComienzo* w = a.Dialogo<frmComienzo>();
        EXPECT_EQ(w->Etapa(), 1);
        EXPECT_TRUE(a.Sesion().EsperandoPartidas());
        EXPECT_TRUE(RelojDeArena());
        Captura(QStringLiteral("organizar-guardada-esperando-lista"));
        servidor.Seguir();
    });
    modal.Cuando("the saved games in the wizard", [&] { return AsistenteEnEtapa(3); }, [&] {
        EXPECT_FALSE(QApplication::overrideCursor());
        Clic(a.Dialogo<frmComienzo>()->cmdCancelar[3]);
    });
    PartidaCancelada();

    Conducir(60000);
}

// The options window, once shown and closed (as every administrator's is
// when his game is made), no longer counts as a window that asks: the
// wizard's later wait for the saved games shows the hourglass.
TEST_F(Organizar, TrasLasOpcionesLaEsperaMuestraElRelojDeArena)
{
    ServidorFalso callado(puerto);
    const QWidget* A = &a.Principal();
    modal.Actuar("Asistente de Conexión", [](QWidget* w) { Clic(qobject_cast<frmComienzo*>(w)->cmdCancelar[0]); }, A);
    modal.Cuando("the wizard gone", [&] { return !a.Dialogo<frmComienzo>(); }, [&] {
        RecibirEn(a.Sesion(), QStringLiteral("#303|1|3|0|"));
        ASSERT_TRUE(a.Opciones().isVisible());
        Clic(a.Opciones().cmdCancelar);
        EXPECT_FALSE(a.Opciones().isVisible());
        BotonDeLaBarra(a, 1);
    });
    modal.Actuar(
        "Asistente de Conexión", [&](QWidget* w) { Organizar_(qobject_cast<frmComienzo*>(w), true, false); }, A);
    modal.Cuando(
        "the wizard waits for the saved games", [&] { return AsistenteAlFrente() && a.Sesion().EsperandoPartidas(); },
        [&] {
            EXPECT_TRUE(RelojDeArena());
            Clic(a.Dialogo<frmComienzo>()->cmdCancelar[1]);
        });
    PartidaCancelada();

    Conducir(30000);
}

} // namespace
