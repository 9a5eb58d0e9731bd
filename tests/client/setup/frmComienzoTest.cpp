// The connection wizard on a whole client: its stages and their buttons, the
// choices and the panel of the server's place, the ports it takes, the
// connections it makes, the saved-game stage the server's list fills, the
// load request, and the question of its closing while it waits.
#include "AcuerdoDeArranque.h"
#include "CajaNumerica.h"
#include "DialogoConectado.h"
#include "frmComienzo.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

using namespace soporte;
using S = cliente::mdlCliente;

namespace {

class Asistente : public ::testing::Test {
protected:
    void SetUp() override { c.Iniciar(); }
    // The wizard as "&Conectar..." opens it; the action runs inside it.
    // luego: the windows the action makes appear, after the wizard.
    void Abrir(std::function<void(frmComienzo*)> accion, const std::function<void()>& luego = {})
    {
        modal.Actuar(
            "Asistente de Conexión", [accion](QWidget* w) { accion(qobject_cast<frmComienzo*>(w)); }, &c.Principal());
        if (luego)
            luego();
        c.Principal().Menu("mnuPartidaConectar")->trigger();
        EXPECT_TRUE(modal.EsperarRespuestas());
    }
    frmComienzo* W() { return c.Dialogo<frmComienzo>(); }

    ClienteCompleto c;
    ConductorModal modal;
};

TEST_F(Asistente, LasEtapasYSusBotones)
{
    Abrir([&](frmComienzo* w) {
        struct Etapa {
            const char* titulo;
            bool atras, siguiente, conectar;
        };
        const Etapa etapas[] = {
            {"Asistente de Conexión", false, true, false},
            {"Asistente de Conexión [Organizar Partida]", true, false, true},
            {"Asistente de Conexión [Unirse a Partida]", true, false, true},
        };
        EXPECT_EQ(w->Etapa(), 0);
        EXPECT_TRUE(w->optOrganizar->isChecked());
        for (int e : {0, 1, 0, 2}) {
            if (e == 0 && w->Etapa() != 0)
                Clic(w->cmdAtras[static_cast<size_t>(w->Etapa())]);
            else if (e != 0) {
                Clic(e == 1 ? w->optOrganizar : w->optUnirse);
                Clic(w->cmdSiguiente[0]);
            }
            SCOPED_TRACE(e);
            const auto i = static_cast<size_t>(e);
            EXPECT_EQ(w->Etapa(), e);
            EXPECT_EQ(w->windowTitle(), QString::fromUtf8(etapas[i].titulo));
            EXPECT_EQ(w->cmdAtras[i]->isEnabled(), etapas[i].atras);
            EXPECT_EQ(w->cmdSiguiente[i]->isEnabled(), etapas[i].siguiente);
            EXPECT_EQ(w->cmdFinalizar[i]->isEnabled(), etapas[i].conectar);
            // Enter: Siguiente in the first stage, Conectar in the others.
            EXPECT_TRUE((e == 0 ? w->cmdSiguiente[0] : w->cmdFinalizar[i])->isDefault());
        }
        EXPECT_EQ(w->txtPuertoRemoto->txt->text(), "5479");
        EXPECT_TRUE(w->txtServidorRemoto->text().isEmpty());
        // A letter in a port box is dropped; the fifth digit cannot be typed.
        Teclear(w->txtPuertoRemoto->txt, QStringLiteral("12a345"));
        EXPECT_EQ(w->txtPuertoRemoto->txt->text(), "1234");
        // The up-down steps within 1000..9000.
        w->txtPuertoRemoto->txt->setText(QStringLiteral("9000"));
        Clic(w->txtPuertoRemoto->upd->arriba);
        EXPECT_EQ(w->txtPuertoRemoto->txt->text(), "9000");
        w->txtPuertoRemoto->txt->clear();
        Clic(w->txtPuertoRemoto->upd->abajo);
        EXPECT_EQ(w->txtPuertoRemoto->txt->text(), "9000");
        // Esc presses the stage's Cancelar: nothing waits, the wizard closes at once.
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(W(), nullptr);
}

TEST_F(Asistente, LaPartidaNuevaOGuardadaYElPanelDelServidor)
{
    Abrir([&](frmComienzo* w) {
        Clic(w->cmdSiguiente[0]);
        // Conectar for a new game, Siguiente for a saved one; the one enabled takes Enter.
        Clic(w->optGuardada);
        EXPECT_FALSE(w->cmdFinalizar[1]->isEnabled());
        EXPECT_TRUE(w->cmdSiguiente[1]->isEnabled());
        EXPECT_TRUE(w->cmdSiguiente[1]->isDefault());
        Clic(w->optNueva);
        EXPECT_TRUE(w->cmdFinalizar[1]->isEnabled());
        EXPECT_FALSE(w->cmdSiguiente[1]->isEnabled());
        EXPECT_TRUE(w->cmdFinalizar[1]->isDefault());
        // The panel: the game options move up to make room.
        const int arriba = w->optNueva->y();
        EXPECT_FALSE(w->fraAvanzado->isVisible());
        Clic(w->cmdAvanzado);
        EXPECT_TRUE(w->fraAvanzado->isVisible());
        EXPECT_EQ(w->cmdAvanzado->text(), "Oc&ultar");
        EXPECT_LT(w->optNueva->y(), arriba);
        EXPECT_TRUE(w->optLocal->isChecked());
        EXPECT_FALSE(w->txtServidor->isEnabled());
        EXPECT_EQ(w->txtServidor->text(), "localhost");
        EXPECT_TRUE(w->chkActivarServidor->isChecked());
        Clic(w->optRemoto);
        EXPECT_TRUE(w->txtServidor->isEnabled());
        EXPECT_TRUE(w->lblServidor->isEnabled());
        EXPECT_TRUE(w->txtServidor->text().isEmpty());
        EXPECT_FALSE(w->chkActivarServidor->isChecked());
        EXPECT_FALSE(w->chkActivarServidor->isEnabled());
        Clic(w->optLocal);
        EXPECT_EQ(w->txtServidor->text(), "localhost");
        EXPECT_TRUE(w->chkActivarServidor->isChecked());
        Clic(w->cmdAvanzado);
        EXPECT_FALSE(w->fraAvanzado->isVisible());
        EXPECT_EQ(w->optNueva->y(), arriba);
        Clic(w->cmdCancelar[1]);
    });
}

// The two game options are one choice: whatever the player clicks, in any
// order and through any stages, one of them is chosen, and Conectar and
// Siguiente follow it. The panel's own options choose apart from them.
TEST_F(Asistente, LaEleccionDeLaPartidaNoSePierde)
{
    struct Paso {
        const char* clic;
        bool nueva; // the option chosen after it: "Iniciar Nueva Partida" or not
    };
    struct Camino {
        const char* nombre;
        std::vector<const char*> hastaLaEtapa;
        std::vector<Paso> pasos;
    };
    const Camino caminos[] = {
        {"the chosen option clicked again",
         {"cmdSiguiente0"},
         {{"optNueva", true}, {"optNueva", true}, {"optGuardada", false}, {"optGuardada", false}, {"optNueva", true}}},
        {"through joining and back",
         {"optUnirse", "cmdSiguiente0", "cmdAtras2", "optOrganizar", "cmdSiguiente0"},
         {{"optNueva", true}, {"optGuardada", false}, {"cmdAtras1", false}, {"cmdSiguiente0", false}, {"optNueva", true}}},
        {"the panel's options between",
         {"cmdSiguiente0", "cmdAvanzado"},
         {{"optRemoto", true}, {"optNueva", true}, {"optLocal", true}, {"optGuardada", false}, {"optRemoto", false},
          {"optLocal", false}, {"optGuardada", false}}},
    };
    for (const Camino& camino : caminos) {
        SCOPED_TRACE(camino.nombre);
        Abrir([&](frmComienzo* w) {
            const auto control = [w](const char* nombre) -> QAbstractButton* {
                const QString n = QString::fromLatin1(nombre);
                if (n.startsWith(QLatin1String("cmdSiguiente")))
                    return w->cmdSiguiente[n.back().digitValue()];
                if (n.startsWith(QLatin1String("cmdAtras")))
                    return w->cmdAtras[n.back().digitValue()];
                return w->findChild<QAbstractButton*>(n);
            };
            for (const char* clic : camino.hastaLaEtapa)
                Clic(control(clic));
            ASSERT_EQ(w->Etapa(), 1);
            EXPECT_TRUE(w->optNueva->isChecked());
            for (const Paso& paso : camino.pasos) {
                SCOPED_TRACE(paso.clic);
                Clic(control(paso.clic));
                EXPECT_NE(w->optNueva->isChecked(), w->optGuardada->isChecked());
                EXPECT_EQ(w->optNueva->isChecked(), paso.nueva);
                if (w->Etapa() != 1)
                    continue;
                EXPECT_EQ(w->cmdFinalizar[1]->isEnabled(), paso.nueva);
                EXPECT_EQ(w->cmdSiguiente[1]->isEnabled(), !paso.nueva);
                // A click on a game option leaves Enter on the button it enables.
                if (QByteArray(paso.clic) == "optNueva" || QByteArray(paso.clic) == "optGuardada") {
                    EXPECT_TRUE((paso.nueva ? w->cmdFinalizar[1] : w->cmdSiguiente[1])->isDefault());
                }
                // The server's place is a choice of its own.
                EXPECT_NE(w->optLocal->isChecked(), w->optRemoto->isChecked());
            }
            Clic(w->cmdCancelar[static_cast<size_t>(w->Etapa())]);
        });
    }
}

// The ports the wizard takes (1000 to 9000) and where each way connects: a
// port refused keeps the wizard in its stage; one taken closes it connecting.
TEST_F(Asistente, LosPuertosYAdondeSeConecta)
{
    struct Caso {
        const char* puerto;
        bool aceptado;
    };
    for (const Caso caso : {Caso{"999", false}, Caso{"9001", false}, Caso{"", false}, Caso{"1000", true},
                            Caso{"5479", true}, Caso{"9000", true}}) {
        SCOPED_TRACE(caso.puerto);
        Abrir(
            [&](frmComienzo* w) {
            Clic(w->optUnirse);
            Clic(w->cmdSiguiente[0]);
            Teclear(w->txtServidorRemoto, QStringLiteral("127.0.0.1"));
            w->txtPuertoRemoto->txt->setText(QString::fromLatin1(caso.puerto));
            Clic(w->cmdFinalizar[2]);
            EXPECT_EQ(w->isVisible(), !caso.aceptado);
            if (!caso.aceptado) {
                EXPECT_FALSE(c.Sesion().SocketActivo());
                Clic(w->cmdCancelar[2]);
                return;
            }
            EXPECT_TRUE(c.Sesion().SocketActivo());
            EXPECT_EQ(c.Sesion().strServidor, "127.0.0.1");
            EXPECT_EQ(c.Sesion().intPuerto, QString::fromLatin1(caso.puerto).toUShort());
            EXPECT_EQ(c.Sesion().lngTipoPartida, 1);
            c.Sesion().cDesconectar();
            },
            [&] {
                if (!caso.aceptado)
                    modal.Responder("El número ingresado no es válido.", QMessageBox::Ok, &c.Principal());
            });
    }
    // Organising: "Local" with "Activar Servidor" starts the server beside
    // the client with the port; unticked it starts nothing; "Remoto" never.
    struct Lugar {
        bool remoto;
        bool activar;
        const char* servidor;
    };
    for (const Lugar lugar : {Lugar{false, true, "localhost"}, Lugar{false, false, "localhost"},
                              Lugar{true, false, "otra.maquina"}}) {
        SCOPED_TRACE(lugar.servidor);
        c.lanzador.iniciados.clear();
        Abrir([&](frmComienzo* w) {
            Clic(w->cmdSiguiente[0]);
            Clic(w->cmdAvanzado);
            if (lugar.remoto) {
                Clic(w->optRemoto);
                Teclear(w->txtServidor, QString::fromLatin1(lugar.servidor));
            } else if (!lugar.activar) {
                Clic(w->chkActivarServidor);
            }
            Teclear(w->txtPuerto->txt, QStringLiteral("2345"));
            Clic(w->cmdFinalizar[1]);
            EXPECT_FALSE(w->isVisible());
            EXPECT_EQ(c.Sesion().strServidor, QString::fromLatin1(lugar.servidor));
            c.Sesion().cDesconectar();
        });
        ASSERT_EQ(c.lanzador.iniciados.size(), lugar.activar ? 1u : 0u);
        if (lugar.activar) {
            EXPECT_EQ(c.lanzador.iniciados[0].programa, c.instalacion.Servidor() + QStringLiteral("/ZentarNet_Server"));
            EXPECT_EQ(c.lanzador.iniciados[0].argumentos, (QStringList{"2345", mdlInterfase::kArgumentoMinimizado}));
        }
    }
}

// Organising a saved game on a server that connects and stays silent: the
// wizard waits in stage 1 and its closing asks first; Yes disconnects even
// before the server has said a word, so no later list brings it back.
TEST(AsistenteEspera, ElCierreMientrasEsperaLasPartidas)
{
    const quint16 puerto = PuertoLibreDelAsistente();
    ServidorFalso callado(puerto);
    ClienteCompleto c;
    c.Iniciar();
    ConductorModal modal;
    ParServidor* par = nullptr;
    modal.Actuar(
        "Asistente de Conexión",
        [&](QWidget* v) {
            auto* w = qobject_cast<frmComienzo*>(v);
            Clic(w->cmdSiguiente[0]);
            Clic(w->cmdAvanzado);
            Clic(w->optRemoto);
            Teclear(w->txtServidor, QStringLiteral("127.0.0.1"));
            Teclear(w->txtPuerto->txt, QString::number(puerto));
            // A Conectar a check refused leaves the closing question in place.
            w->txtPuerto->txt->setText(QStringLiteral("99"));
            Clic(w->cmdFinalizar[1]);
        },
        &c.Principal());
    modal.Responder("El número ingresado no es válido.", QMessageBox::Ok);
    modal.Cuando("the refusal", [] { return true; }, [&] {
        frmComienzo* w = c.Dialogo<frmComienzo>();
        EXPECT_FALSE(w->blnFinalizando);
        Teclear(w->txtPuerto->txt, QString::number(puerto));
        Clic(w->optGuardada);
        Clic(w->cmdSiguiente[1]);
        par = callado.Aceptar();
        ASSERT_NE(par, nullptr);
        EXPECT_FALSE(w->cmdSiguiente[1]->isEnabled());
        EXPECT_EQ(c.Sesion().lngTipoPartida, 2);
        EXPECT_EQ(c.Sesion().lngEstadoCliente, S::Desconectado);
        // Back to the first stage: the question is asked there too.
        Clic(w->cmdAtras[1]);
        Clic(w->cmdCancelar[0]);
    });
    modal.Responder("¿Está seguro que desea cancelar la partida?", QMessageBox::No);
    modal.Cuando("still waiting", [] { return true; }, [&] {
        frmComienzo* w = c.Dialogo<frmComienzo>();
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(c.Sesion().SocketActivo());
        w->close();
    });
    modal.Responder("¿Está seguro que desea cancelar la partida?", QMessageBox::Yes);
    c.Principal().Menu("mnuPartidaConectar")->trigger();
    ASSERT_TRUE(modal.EsperarRespuestas());
    EXPECT_EQ(c.Dialogo<frmComienzo>(), nullptr);
    EXPECT_FALSE(c.Sesion().SocketActivo());
    EXPECT_TRUE(par->Socket().waitForDisconnected(2000) || par->Socket().state() != QAbstractSocket::ConnectedState);
    // A saved-game list that still comes for no wizard is nobody's.
    RecibirEn(c.Sesion(), QStringLiteral("#103|2001-12-15Final|0|"));
    EXPECT_EQ(c.Dialogo<frmComienzo>(), nullptr);
    EXPECT_TRUE(modal.vistos.filter(QStringLiteral("Error")).isEmpty());
}

class AsistenteGuardada : public DialogoConectado {
protected:
    // The wizard waiting for the list as the organiser of a saved game; the list arrives.
    void ConLista(const QString& lista, std::function<void(frmComienzo*)> accion)
    {
        modal.Actuar("Asistente de Conexión", [](QWidget*) {}, P());
        modal.Cuando("the saved-game stage", [this] { return Dialogo<frmComienzo>() && Dialogo<frmComienzo>()->Etapa() == 3; },
                     [this, accion] {
                         frmComienzo* w = Dialogo<frmComienzo>();
                         EXPECT_EQ(w->windowTitle(), "Asistente de Conexión [Partida Guardada]");
                         accion(w);
                     });
        QTimer::singleShot(0, &c.Principal(), [this, lista] { Llega(QStringLiteral("#103|") + lista + QStringLiteral("0|")); });
        S().MostrarFormulario(S().Vista().frmComienzo(), 1);
        EXPECT_TRUE(modal.EsperarRespuestas());
    }
};

TEST_F(AsistenteGuardada, LasFormasDeLaLista)
{
    struct Caso {
        const char* lista;
        QStringList filas;
        bool ultima;
        bool conectar;
    };
    const Caso casos[] = {
        {"2001-12-15Partida1|2001-12-16@ACTUAL@|", {FilaGuardada(2001, 12, 15, "Partida1")}, true, true},
        {"2001-12-15@ACTUAL@|", {}, true, true},
        // Neither rows nor the last game: only cancelling leads out.
        {"|", {}, false, false},
        // An entry whose date cannot be read keeps its own text; the list goes on.
        {"2001-13-45Rara|2002-01-02Buena|", {"2001-13-45 - Rara", FilaGuardada(2002, 1, 2, "Buena")}, false, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.lista);
        ConLista(QString::fromLatin1(caso.lista), [&](frmComienzo* w) {
            EXPECT_EQ(Filas(w->lstPartidasGuardadas), caso.filas);
            EXPECT_EQ(!w->optUltima->isHidden(), caso.ultima);
            EXPECT_EQ(w->optUltima->isChecked(), caso.ultima);
            EXPECT_EQ(!w->optVieja->isHidden(), caso.ultima);
            EXPECT_EQ(w->optVieja->isChecked(), !caso.ultima);
            EXPECT_EQ(!w->lblPartidasGuardadas->isHidden(), !caso.ultima);
            EXPECT_EQ(w->lstPartidasGuardadas->isEnabled(), !caso.ultima);
            EXPECT_EQ(w->cmdFinalizar[3]->isEnabled(), caso.conectar);
            EXPECT_FALSE(QApplication::overrideCursor());
            Clic(w->cmdCancelar[3]);
        });
    }
}

// Conectar in the last stage asks the server to load the last game or the
// chosen one, by the name the list gave for that row.
TEST_F(AsistenteGuardada, ConectarPideLaPartida)
{
    for (bool ultima : {true, false}) {
        ConLista(QStringLiteral("2001-12-15Partida1|2001-12-16@ACTUAL@|2002-05-01Otra vez|"), [&](frmComienzo* w) {
            if (!ultima) {
                Clic(w->optVieja);
                EXPECT_TRUE(w->lstPartidasGuardadas->isEnabled());
                EXPECT_FALSE(w->cmdFinalizar[3]->isEnabled());
                ClicEnFila(w->lstPartidasGuardadas, 1);
                EXPECT_TRUE(w->cmdFinalizar[3]->isEnabled());
            }
            QTest::keyClick(w, Qt::Key_Return);
            EXPECT_FALSE(w->isVisible());
            EXPECT_EQ(Enviado(Catalogo::PartidaGuardada), ultima ? "#104|@ACTUAL@|" : "#104|Otra vez|");
        });
    }
}

} // namespace
