// The computer-player dialog: how it offers the colours in each mode, the
// profile, and the one argument text the started program receives (a stand-in
// program in the computer player's place records it), and what it refuses.
#include "Aleatorio.h"
#include "Captura.h"
#include "ClienteCompleto.h"
#include "ConductorModal.h"
#include "Impresion.h"
#include "Manos.h"
#include "RanurasColor.h"
#include "Reglas.h"
#include "ReglasJugadorVirtual.h"
#include "Soporte.h"
#include "TablasSistema.h"
#include "frmJugadorVirtual.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace soporte;
using namespace ReglasJugadorVirtual;
using S = cliente::mdlCliente;

namespace {

// --- The rules, without a screen -------------------------------------------

TEST(ReglasJugadorVirtual, LosDeslizadoresDanElPerfil)
{
    const int agresividad[] = {0, 17, 33, 50, 67, 83, 100};
    for (int posicion = 0; posicion <= PosicionMaxima; ++posicion) {
        const Perfil p = PerfilDeDeslizadores(posicion, posicion);
        EXPECT_EQ(p.agresividad, agresividad[posicion]) << posicion;
        EXPECT_EQ(p.actitud, 100 - agresividad[posicion]) << posicion;
    }
}

TEST(ReglasJugadorVirtual, ElPerfilAleatorioSeSacaEnOrdenYEnSusRangos)
{
    for (std::uint32_t semilla = 1; semilla <= 200; ++semilla) {
        mdlInterfase::Randomize(semilla);
        const int agresividad = mdlInterfase::Aleatorio(0, 90);
        const int actitud = mdlInterfase::Aleatorio(0, 100);
        mdlInterfase::Randomize(semilla);
        const Perfil p = PerfilAleatorio();
        EXPECT_EQ(p.agresividad, agresividad);
        EXPECT_EQ(p.actitud, actitud);
        EXPECT_GE(p.agresividad, 0);
        EXPECT_LE(p.agresividad, 90);
        EXPECT_GE(p.actitud, 0);
        EXPECT_LE(p.actitud, 100);
    }
}

TEST(ReglasJugadorVirtual, ElModoYElApodoDeUnColor)
{
    EXPECT_EQ(ModoDeEstado(S::Validado), 0);
    EXPECT_EQ(Titulo(0), "Activar Jugador Virtual");
    for (long estado : {S::Conectado, S::EsperandoTurno, S::Atacando, S::PartidaFinalizada})
        EXPECT_EQ(ModoDeEstado(estado), 1) << estado;
    EXPECT_EQ(Titulo(1), "Asignar Jugador Virtual");
    EXPECT_EQ(ApodoDeCaption(QStringLiteral("@Juga4")), "Juga4");
    EXPECT_EQ(ApodoDeCaption(QStringLiteral("Ju@ga")), "Ju@ga");
}

TEST(ReglasJugadorVirtual, ElArgumentoSoloConValoresValidos)
{
    const DatosArgumento bueno{5479, QStringLiteral("localhost"), QStringLiteral("Bot"), 3, {40, 75}};
    QString motivo;
    EXPECT_EQ(Argumento(bueno, motivo), QStringLiteral("|5479|localhost|Bot|3|40|75"));
    // The nickname travels as typed, blanks and markers included.
    DatosArgumento conBlancos = bueno;
    conBlancos.apodo = QStringLiteral(" Bot %1 ");
    EXPECT_EQ(Argumento(conBlancos, motivo), QStringLiteral("|5479|localhost| Bot %1 |3|40|75"));
    for (const char* servidor : {"127.0.0.1", "::1", "mi-servidor.local"}) {
        DatosArgumento d = bueno;
        d.servidor = QString::fromLatin1(servidor);
        EXPECT_TRUE(Argumento(d, motivo)) << servidor;
    }

    struct Rechazo {
        const char* que;
        std::function<void(DatosArgumento&)> cambio;
    } rechazos[] = {
        {"puerto 0", [](DatosArgumento& d) { d.puerto = 0; }},
        {"servidor vacío", [](DatosArgumento& d) { d.servidor.clear(); }},
        {"servidor con blanco", [](DatosArgumento& d) { d.servidor = QStringLiteral("mi servidor"); }},
        {"servidor con |", [](DatosArgumento& d) { d.servidor = QStringLiteral("a|b"); }},
        {"apodo con |", [](DatosArgumento& d) { d.apodo = QStringLiteral("Bo|t"); }},
        {"apodo con #", [](DatosArgumento& d) { d.apodo = QStringLiteral("Bo#t"); }},
        {"apodo con @", [](DatosArgumento& d) { d.apodo = QStringLiteral("@Bot"); }},
        {"apodo en blanco", [](DatosArgumento& d) { d.apodo = QStringLiteral("   "); }},
        {"apodo vacío", [](DatosArgumento& d) { d.apodo.clear(); }},
        {"apodo largo", [](DatosArgumento& d) { d.apodo = QString(21, u'x'); }},
        {"apodo con salto", [](DatosArgumento& d) { d.apodo = QStringLiteral("Bo\nt"); }},
        {"color 0", [](DatosArgumento& d) { d.color = 0; }},
        {"color 7", [](DatosArgumento& d) { d.color = 7; }},
        {"agresividad 101", [](DatosArgumento& d) { d.perfil.agresividad = 101; }},
        {"actitud -1", [](DatosArgumento& d) { d.perfil.actitud = -1; }},
    };
    for (const Rechazo& r : rechazos) {
        DatosArgumento d = bueno;
        r.cambio(d);
        motivo.clear();
        EXPECT_FALSE(Argumento(d, motivo)) << r.que;
        EXPECT_FALSE(motivo.isEmpty()) << r.que;
    }
}

// --- The dialog ------------------------------------------------------------

// A whole client whose computer player is a stand-in that records its
// arguments; the server was reached at localhost:5479.
class Dialogo : public ::testing::Test {
protected:
    Dialogo()
    {
        c.Iniciar();
        c.lanzador.iniciarDeVerdad = true;
        S& s = c.Sesion();
        s.strServidor = QStringLiteral("localhost");
        s.intPuerto = 5479;
        s.SetearAdm(true);
    }

    S& Sesion() { return c.Sesion(); }

    // The lobby of a new game: colour 1 held by Juga1 and 4 by the
    // administrator @Juga4, colour 2 by a player who left.
    void EnLobby()
    {
        Sentar(1, "Juga1", 1);
        Sentar(2, "Juga2", 2);
        Sentar(4, "@Juga4", 1);
        Sesion().lngEstadoCliente = S::Validado;
        Sesion().ActualizarControles();
    }
    // A game under way with the same players.
    void EnPartida()
    {
        EnLobby();
        Sesion().lngEstadoCliente = S::EsperandoTurno;
        Sesion().ActualizarControles();
    }
    void Sentar(int color, const char* nombre, int tipo)
    {
        Sesion().vecJugadores(color).Nombre = QString::fromUtf8(nombre);
        Sesion().vecJugadores(color).TipoConexion = tipo;
    }

    // Opens the dialog as the lobby's button and the administration menu do,
    // and runs the action on it while it shows.
    void Abrir(const std::function<void(frmJugadorVirtual&)>& accion, const char* titulo = "Jugador Virtual")
    {
        ConductorModal modal;
        modal.Actuar(QString::fromUtf8(titulo), [&](QWidget* w) {
            auto* d = qobject_cast<QDialog*>(w);
            ASSERT_NE(d, nullptr);
            ASSERT_EQ(d->objectName(), "frmJugadorVirtual");
            accion(*static_cast<frmJugadorVirtual*>(d));
            // A dialog the action left open is closed as the player would.
            if (d->isVisible())
                Clic(static_cast<frmJugadorVirtual*>(d)->cmdCancelar);
        });
        if (Sesion().lngEstadoCliente == S::Validado) {
            Sesion().MostrarFormulario(c.cliente->Vista().frmJugadorVirtual(), 1);
        } else {
            QAction* menu = c.Principal().Menu(QStringLiteral("mnuAsignarJV"));
            ASSERT_TRUE(menu->isEnabled());
            menu->trigger();
        }
        EXPECT_TRUE(modal.EsperarRespuestas());
        EXPECT_FALSE(c.cliente->Vista().frmJugadorVirtual().Visible());
        EXPECT_EQ(c.Dialogo<frmJugadorVirtual>(), nullptr);
    }

    // The arguments the stand-in program received, once it has written them.
    QStringList Recibidos()
    {
        QFile archivo(c.instalacion.ArgumentosRecibidos());
        EXPECT_TRUE(EsperarQue([&] { return archivo.exists(); }, 5000));
        archivo.open(QIODevice::ReadOnly);
        QStringList lineas = QString::fromUtf8(archivo.readAll()).split(u'\n');
        lineas.removeLast();
        EXPECT_FALSE(lineas.isEmpty());
        EXPECT_EQ(lineas.value(0).toInt(), lineas.size() - 1) << lineas.join(u',');
        QFile::remove(archivo.fileName());
        return lineas.mid(1);
    }

    ClienteCompleto c;
};

TEST_F(Dialogo, EnElLobbyActivaUnJugadorNuevo)
{
    c.instalacion.InstalarGrabadorArgumentos();
    EnLobby();
    Abrir([&](frmJugadorVirtual& d) {
        EXPECT_EQ(d.windowTitle(), "Activar Jugador Virtual");
        EXPECT_TRUE(d.txtNickName->isVisible());
        EXPECT_TRUE(d.lblNickName->isVisible());
        // Typing stops at the server's limit.
        QTest::keyClicks(d.txtNickName, QString(Reglas::LargoMaximoNombre + 1, u'x'));
        EXPECT_EQ(d.txtNickName->text(), QString(Reglas::LargoMaximoNombre, u'x'));
        d.txtNickName->clear();
        EXPECT_EQ(d.txtNickName->toolTip(), "Ingrese su nombre de jugador");
        const char* captions[] = {"", "Juga1", "Disponible", "Disponible", "@Juga4", "Disponible", "Disponible"};
        for (int i = 1; i <= 6; ++i) {
            EXPECT_EQ(d.fraSeleccionColor->optColor(i)->text(), QString::fromUtf8(captions[i])) << i;
            EXPECT_EQ(d.fraSeleccionColor->optColor(i)->isEnabled(), i != 1 && i != 4) << i;
            EXPECT_FALSE(d.fraSeleccionColor->optColor(i)->isChecked()) << i;
            EXPECT_FALSE(d.fraSeleccionColor->imgFicha(i)->pixmap().isNull()) << i;
            EXPECT_FALSE(d.fraSeleccionColor->optColor(i)->accessibleName().isEmpty()) << i;
        }
        // The first page shows; the profile is random and its controls rest.
        EXPECT_EQ(d.TabStrip1->currentIndex(), 0);
        EXPECT_EQ(d.TabStrip1->tabText(0), "General");
        EXPECT_EQ(d.TabStrip1->tabToolTip(0), "Selección de Nombre y Color");
        EXPECT_EQ(d.TabStrip1->tabText(1), "Perfil");
        EXPECT_EQ(d.TabStrip1->tabToolTip(1), "Perfil del Jugador Virtual");
        EXPECT_TRUE(d.fraSolapas[0]->isVisible());
        EXPECT_FALSE(d.fraSolapas[1]->isVisible());
        EXPECT_TRUE(d.chkAleatorio->isChecked());
        for (QWidget* w : std::initializer_list<QWidget*>{d.SldAgresividad, d.SldActitud, d.lblAgresividad,
                                                          d.lblActitud, d.lblMuyAgresivo, d.lblPocoAgresivo,
                                                          d.lblArriesgado, d.lblConservador})
            EXPECT_FALSE(w->isEnabled()) << w->objectName();
        EXPECT_FALSE(d.cmdAceptar->isEnabled());
        EXPECT_TRUE(d.cmdAceptar->isDefault());

        // A colour without a nickname leaves Aceptar off; one character turns
        // it on and deleting it turns it off again. ' | # @ are dropped.
        Clic(d.fraSeleccionColor->optColor(3));
        EXPECT_TRUE(d.fraSeleccionColor->optColor(3)->isChecked());
        EXPECT_FALSE(d.cmdAceptar->isEnabled());
        QTest::keyClicks(d.txtNickName, QStringLiteral("'|#@"));
        EXPECT_EQ(d.txtNickName->text(), "");
        EXPECT_FALSE(d.cmdAceptar->isEnabled());
        QTest::keyClicks(d.txtNickName, QStringLiteral("B"));
        EXPECT_TRUE(d.cmdAceptar->isEnabled());
        QTest::keyClick(d.txtNickName, Qt::Key_Backspace);
        EXPECT_FALSE(d.cmdAceptar->isEnabled());
        QTest::keyClicks(d.txtNickName, QStringLiteral("B|o#t"));
        EXPECT_EQ(d.txtNickName->text(), "Bot");
        EXPECT_TRUE(d.cmdAceptar->isEnabled());
        Captura(QStringLiteral("25-jugador-virtual-activar"));

        // Esc does not close it; the profile page works once the random profile is off.
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        ClicEnSolapa(d.TabStrip1, 2);
        EXPECT_EQ(d.TabStrip1->currentIndex(), 1);
        EXPECT_FALSE(d.fraSolapas[0]->isVisible());
        EXPECT_TRUE(d.fraSolapas[1]->isVisible());
        Clic(d.chkAleatorio);
        EXPECT_TRUE(d.SldAgresividad->isEnabled());
        EXPECT_TRUE(d.lblConservador->isEnabled());
        Captura(QStringLiteral("26-jugador-virtual-perfil"));
        Clic(d.chkAleatorio);
        EXPECT_FALSE(d.SldActitud->isEnabled());
        ClicEnSolapa(d.TabStrip1, 1);
        // Cancelar starts nothing.
        Clic(d.cmdCancelar);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(c.lanzador.iniciados.empty());
}

TEST_F(Dialogo, DuranteLaPartidaAsignaUnColorOcupado)
{
    EnPartida();
    Abrir([&](frmJugadorVirtual& d) {
        EXPECT_EQ(d.windowTitle(), "Asignar Jugador Virtual");
        EXPECT_FALSE(d.txtNickName->isVisible());
        EXPECT_FALSE(d.lblNickName->isVisible());
        const char* captions[] = {"", "Juga1", "Juga2", "No disponible", "@Juga4", "No disponible", "No disponible"};
        for (int i = 1; i <= 6; ++i) {
            EXPECT_EQ(d.fraSeleccionColor->optColor(i)->text(), QString::fromUtf8(captions[i])) << i;
            EXPECT_EQ(d.fraSeleccionColor->optColor(i)->isEnabled(), i == 1 || i == 2 || i == 4) << i;
        }
        Clic(d.fraSeleccionColor->optColor(4));
        EXPECT_EQ(d.txtNickName->text(), "Juga4");
        EXPECT_TRUE(d.cmdAceptar->isEnabled());
        Captura(QStringLiteral("27-jugador-virtual-asignar"));
        // Filled once: a later change of the player table does not reach it.
        Sentar(3, "Nuevo", 1);
        EXPECT_EQ(d.fraSeleccionColor->optColor(3)->text(), "No disponible");
    });
}

// For each mode, profile and nickname, the exact text the program receives,
// as its only argument.
TEST_F(Dialogo, ElProgramaRecibeUnSoloArgumento)
{
    c.instalacion.InstalarGrabadorArgumentos();
    struct Caso {
        bool partida;
        int color;
        const char* apodo; // typed; none in a game
        int agresividad;   // slider positions; -1 for the random profile
        int actitud;
        const char* esperado; // %1 %2: the random draws
    } casos[] = {
        {false, 3, "Bot", -1, -1, "|5479|localhost|Bot|3|%1|%2"},
        {false, 2, " Ana  B ", 3, 3, "|5479|localhost| Ana  B |2|50|50"},
        {false, 6, "Bot Alto", 0, 0, "|5479|localhost|Bot Alto|6|0|100"},
        {false, 5, "Bot Bajo", 6, 6, "|5479|localhost|Bot Bajo|5|100|0"},
        {false, 2, "A&B <b>%1</b>", 1, 5, "|5479|localhost|A&B <b>%1</b>|2|17|17"},
        {true, 4, nullptr, 2, 4, "|5479|localhost|Juga4|4|33|33"},
        {true, 2, nullptr, -1, -1, "|5479|localhost|Juga2|2|%1|%2"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.esperado);
        caso.partida ? EnPartida() : EnLobby();
        // In a game the administrator has left: his colour can be handed over.
        if (caso.partida)
            Sentar(4, "@Juga4", 2);
        const std::uint32_t semilla = 1000u + static_cast<std::uint32_t>(caso.color);
        mdlInterfase::Randomize(semilla);
        const int primero = mdlInterfase::Aleatorio(0, 90);
        const int segundo = mdlInterfase::Aleatorio(0, 100);
        mdlInterfase::Randomize(semilla);
        Abrir([&](frmJugadorVirtual& d) {
            Clic(d.fraSeleccionColor->optColor(caso.color));
            if (caso.apodo)
                QTest::keyClicks(d.txtNickName, QString::fromUtf8(caso.apodo));
            if (caso.agresividad >= 0) {
                ClicEnSolapa(d.TabStrip1, 2);
                Clic(d.chkAleatorio);
                ASSERT_TRUE(Deslizar(d.SldAgresividad, caso.agresividad));
                ASSERT_TRUE(Deslizar(d.SldActitud, caso.actitud));
            }
            ASSERT_TRUE(d.cmdAceptar->isEnabled());
            Clic(d.cmdAceptar);
            EXPECT_FALSE(d.isVisible());
        });
        const QString esperado = caso.agresividad >= 0
                                     ? QString::fromUtf8(caso.esperado)
                                     : QString::fromUtf8(caso.esperado).arg(primero).arg(segundo);
        EXPECT_EQ(Recibidos(), QStringList{esperado});
        ASSERT_FALSE(c.lanzador.iniciados.empty());
        const ProgramaIniciado& p = c.lanzador.iniciados.back();
        EXPECT_EQ(p.programa, c.instalacion.JugadorVirtual() + "/ZentarNet_Virtual_Player");
        EXPECT_EQ(p.carpeta, c.instalacion.JugadorVirtual());
    }
    EXPECT_EQ(c.lanzador.iniciados.size(), std::size(casos));
}

// Each computer player the client started is reaped as it ends, while the
// client runs on: nothing of it is left in the process table.
TEST_F(Dialogo, CadaJugadorQueTerminaSeCosecha)
{
    c.instalacion.InstalarGrabadorArgumentos();
    EnLobby();
    for (int color : {2, 3, 5}) {
        Abrir([&](frmJugadorVirtual& d) {
            Clic(d.fraSeleccionColor->optColor(color));
            QTest::keyClicks(d.txtNickName, QStringLiteral("Bot%1").arg(color));
            Clic(d.cmdAceptar);
        });
        EXPECT_FALSE(Recibidos().isEmpty());
    }
    ASSERT_EQ(c.lanzador.pids.size(), 3u);
    for (qint64 pid : c.lanzador.pids)
        EXPECT_TRUE(EsperarQue([pid] { return ProcesoCosechado(pid); }, 10000)) << pid;
}

// The program starts with nothing of the client: of the client's descriptors
// only the standard ones reach it, also one the client holds open across a
// start (here a socket pair as the client's signal channel once was), and it
// runs in a session and process group of its own, out of reach of the
// client's terminal.
TEST_F(Dialogo, ElProgramaNoHeredaNadaDelCliente)
{
    c.instalacion.InstalarGrabadorArranque();
    int abierto[2] = {-1, -1};
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, abierto), 0);
    EnLobby();
    Abrir([&](frmJugadorVirtual& d) {
        Clic(d.fraSeleccionColor->optColor(3));
        QTest::keyClicks(d.txtNickName, QStringLiteral("Bot"));
        Clic(d.cmdAceptar);
        EXPECT_FALSE(d.isVisible());
    });
    QFile archivo(c.instalacion.ArranqueRecibido());
    ASSERT_TRUE(EsperarQue([&] { return archivo.exists(); }, 10000));
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    QStringList lineas = QString::fromUtf8(archivo.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ::close(abierto[0]);
    ::close(abierto[1]);
    ASSERT_FALSE(lineas.isEmpty());
    const QStringList grupo = lineas.takeLast().split(u' ');
    ASSERT_EQ(grupo.size(), 4) << grupo.join(u' ').toStdString();
    ASSERT_FALSE(c.lanzador.pids.empty());
    const QString pid = QString::number(c.lanzador.pids.back());
    EXPECT_EQ(grupo[1], pid);
    EXPECT_EQ(grupo[3], pid);
    EXPECT_NE(grupo[3].toLongLong(), static_cast<long long>(::getsid(0)));
    const QString guion = c.instalacion.JugadorVirtual() + QStringLiteral("/ZentarNet_Virtual_Player");
    QStringList ajenos;
    bool suGuion = false;
    for (const QString& linea : lineas) {
        const bool propio = linea.section(u' ', 1) == guion;
        suGuion = suGuion || propio;
        if (linea.section(u' ', 0, 0).toInt() > 2 && !propio)
            ajenos << linea;
    }
    EXPECT_TRUE(suGuion) << lineas.join(u'\n').toStdString();
    EXPECT_TRUE(ajenos.isEmpty()) << ajenos.join(u'\n').toStdString();
}

// During a game the dialog offers every seated colour, as a player coming
// back would be offered it; the server refuses a colour whose connection
// still answers, the user's own above all. Aceptar then says so in the dialog
// and starts nothing, instead of a program that would end at once, unseen.
TEST_F(Dialogo, LosColoresQueElServidorRechaza)
{
    c.instalacion.InstalarGrabadorArgumentos();
    EnPartida();
    Sesion().intMiColor = 1;
    struct Caso {
        int color;
        const char* apodo;
        const char* aviso;
    } casos[] = {
        {1, "Juga1", "Atención|Ése es su propio color: el Servidor no lo entrega a un Jugador Virtual mientras usted "
                     "esté conectado."},
        {4, "Juga4", "Atención|Juga4 está conectado: el Servidor no entrega su color a un Jugador Virtual mientras su "
                     "conexión responda."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.color);
        ConductorModal modal;
        QPointer<frmJugadorVirtual> dialogo;
        modal.Actuar(QStringLiteral("Asignar Jugador Virtual"), [&](QWidget* w) {
            dialogo = static_cast<frmJugadorVirtual*>(w);
            EXPECT_TRUE(dialogo->fraSeleccionColor->optColor(caso.color)->isEnabled());
            Clic(dialogo->fraSeleccionColor->optColor(caso.color));
            EXPECT_EQ(dialogo->txtNickName->text(), QString::fromUtf8(caso.apodo));
            ASSERT_TRUE(dialogo->cmdAceptar->isEnabled());
            Clic(dialogo->cmdAceptar);
        });
        QString visto;
        modal.Actuar(QStringLiteral("Atención"), [&](QWidget* caja) {
            visto = ConductorModal::Descripcion(caja);
            if (caso.color == 1)
                Captura(QStringLiteral("27-jugador-virtual-color-propio"));
            qobject_cast<QMessageBox*>(caja)->button(QMessageBox::Ok)->click();
        });
        modal.Cuando(
            QStringLiteral("el diálogo sigue abierto"),
            [&] { return dialogo && QApplication::activeModalWidget() == dialogo; },
            [&] { Clic(dialogo->cmdCancelar); });
        Sesion().MostrarFormulario(c.cliente->Vista().frmJugadorVirtual(), 1);
        EXPECT_TRUE(modal.EsperarRespuestas());
        EXPECT_EQ(visto, QString::fromUtf8(caso.aviso));
    }
    EXPECT_TRUE(c.lanzador.iniciados.empty());
    EXPECT_FALSE(QFile::exists(c.instalacion.ArgumentosRecibidos()));
}

// A nickname with "|" (pasted past the key filter) or of blanks only, and a
// program that is missing, cannot run or does not start: nothing starts and
// the dialog stays open, saying why.
TEST_F(Dialogo, LoQueRechaza)
{
    EnLobby();
    struct Caso {
        const char* que;
        const char* pegado;
        std::function<void()> instalar;
        const char* aviso; // the box that says why; none when Aceptar stays off
    } casos[] = {
        {"apodo con |", "Bo|t", [&] { c.instalacion.InstalarGrabadorArgumentos(); }, "Atención|El nombre del jugador"},
        {"apodo en blanco", "   ", [&] { c.instalacion.InstalarGrabadorArgumentos(); }, nullptr},
        {"sin programa", "Bot", [&] { QFile::remove(c.instalacion.JugadorVirtual() + "/ZentarNet_Virtual_Player"); },
         "Error en sistema #53"},
        {"no ejecutable", "Bot",
         [&] {
             c.instalacion.InstalarGrabadorArgumentos();
             QFile::setPermissions(c.instalacion.JugadorVirtual() + "/ZentarNet_Virtual_Player",
                                   QFile::ReadOwner | QFile::WriteOwner);
         },
         "Error en sistema #75"},
        {"no arranca", "Bot",
         [&] {
             c.instalacion.InstalarGrabadorArgumentos();
             c.lanzador.falla = true;
         },
         "Error en sistema #53"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        caso.instalar();
        const size_t antes = c.lanzador.iniciados.size();
        ConductorModal modal;
        QPointer<frmJugadorVirtual> dialogo;
        bool pulsado = false;
        modal.Actuar(QStringLiteral("Activar Jugador Virtual"), [&](QWidget* w) {
            dialogo = static_cast<frmJugadorVirtual*>(w);
            Clic(dialogo->fraSeleccionColor->optColor(3));
            dialogo->txtNickName->insert(QString::fromUtf8(caso.pegado));
            EXPECT_EQ(dialogo->cmdAceptar->isEnabled(), caso.aviso != nullptr);
            Clic(dialogo->cmdAceptar);
            pulsado = true;
        });
        QString visto;
        if (caso.aviso)
            modal.Actuar(QString::fromUtf8(caso.aviso), [&](QWidget* caja) {
                visto = ConductorModal::Descripcion(caja);
                qobject_cast<QMessageBox*>(caja)->button(QMessageBox::Ok)->click();
            });
        // The dialog is still open as it was, and the player closes it.
        modal.Cuando(
            QStringLiteral("el diálogo sigue abierto"),
            [&] { return pulsado && dialogo && QApplication::activeModalWidget() == dialogo; },
            [&] {
                EXPECT_EQ(dialogo->txtNickName->text(), QString::fromUtf8(caso.pegado));
                Clic(dialogo->cmdCancelar);
            });
        Sesion().MostrarFormulario(c.cliente->Vista().frmJugadorVirtual(), 1);
        EXPECT_TRUE(modal.EsperarRespuestas());
        EXPECT_EQ(c.Dialogo<frmJugadorVirtual>(), nullptr);
        if (visto.startsWith(QStringLiteral("Error en sistema"))) {
            EXPECT_TRUE(visto.contains(QStringLiteral("Rutina: cmdAceptar_Click"))) << visto;
            EXPECT_TRUE(visto.contains(QStringLiteral("Módulo: frmJugadorVirtual"))) << visto;
        }
        EXPECT_FALSE(QFile::exists(c.instalacion.ArgumentosRecibidos()));
        EXPECT_EQ(c.lanzador.iniciados.size(), antes + (QString::fromUtf8(caso.que) == "no arranca"));
    }
}

} // namespace
