// The real main window, offscreen, driven through its own menus, toolbar and
// buttons: start-up, the control table on the real items, the status panels,
// the turn countdown on a clock the test moves, the exit question, the
// message window, a start without its map, and two clients in one process.
#include "ClienteCompleto.h"
#include "ConductorModal.h"
#include "Impresion.h"
#include "Manos.h"
#include "Pareja.h"
#include "ReglasControles.h"
#include "Sesion.h"
#include "SesionCliente.h"
#include "frmMisionCumplida.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace soporte;
using E = cliente::ElementoPrincipal;
using Cliente_ = cliente::mdlCliente;

namespace {

class Principal : public ::testing::Test {
protected:
    void SetUp() override { c.Iniciar(); }
    // Registered with colour 2 in a started game.
    void EnPartida()
    {
        Sesion().lngEstadoCliente = Cliente_::EsperandoTurno;
        Sesion().intMiColor = 2;
        Sesion().ActualizarControles();
    }
    cliente::mdlCliente& Sesion() { return c.Sesion(); }
    mdifrmPrincipal& P() { return c.Principal(); }

    ClienteCompleto c;
};

TEST_F(Principal, ArrancaComoUnJugadorLaVe)
{
    EXPECT_EQ(P().windowTitle(), "ZentarNet");
    EXPECT_TRUE(P().isMaximized());
    EXPECT_TRUE(P().Marco("frmMapa")->isVisible());
    EXPECT_FALSE(P().Marco("frmMensaje")->isVisible());
    EXPECT_TRUE(Sesion().blnMapaCargado);
    EXPECT_EQ(Sesion().vecPaises.UBound(), 51);
    EXPECT_FALSE(Sesion().vecPaises(1).Nombre.isEmpty());
    EXPECT_EQ(Sesion().lngEstadoCliente, Cliente_::Desconectado);
    EXPECT_TRUE(P().Menu("mnuPartidaConectar")->isEnabled());
    EXPECT_FALSE(P().Menu("mnuPartidaDesconectar")->isEnabled());
    EXPECT_EQ(P().Boton(1)->property("imagen").toInt(), 12);
    EXPECT_FALSE(P().Accion(E::MnuAdministracion)->isVisible());
    EXPECT_FALSE(P().Boton(4)->isVisible());
    EXPECT_TRUE(P().Menu("mnuVerMapa")->isChecked());
    EXPECT_FALSE(P().Menu("mnuVerTarjetas")->isChecked());
    EXPECT_FALSE(P().Timer1.isActive());
    const char* const tips[] = {"Intercambio de información con el Servidor", "Mi color", "", "Tipo de Ronda",
                                "Estado del Juego", "Administración", "", "Tiempo del turno"};
    for (int p = 1; p <= 8; ++p) {
        EXPECT_EQ(P().StatusBar1(p)->toolTip(), QString::fromUtf8(tips[p - 1]));
        EXPECT_FALSE(P().StatusBar1(p)->accessibleName().isEmpty());
        EXPECT_EQ(P().StatusBar1(p)->textFormat(), Qt::PlainText);
    }
    for (int b : {1, 2, 3, 4, 6, 7, 9, 10, 11, 12, 13})
        EXPECT_FALSE(P().Toolbar1()->widgetForAction(P().Boton(b))->accessibleName().isEmpty()) << b;
}

TEST(Inicio, LaPresentacionSeCierraSolaOAlHacerClic)
{
    for (bool clic : {false, true}) {
        ClienteCompleto c;
        // The wizard opens once the start-up is over; the player closes it.
        ConductorModal modal;
        modal.Actuar("Asistente de Conexión", CancelarAsistente, &c.Principal());
        c.cliente->Iniciar();
        QPointer<frmInicio> inicio = c.Principal().Inicio();
        ASSERT_TRUE(inicio);
        EXPECT_TRUE(inicio->isVisible());
        EXPECT_TRUE(inicio->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(inicio->lblVersion.text(), "Versión 1.0.0");
        if (clic) {
            QMouseEvent pulsar(QEvent::MouseButtonPress, QPointF(20, 20), QPointF(20, 20), Qt::LeftButton,
                               Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(inicio, &pulsar);
        } else {
            for (int tick = 1; tick <= 3; ++tick) {
                EXPECT_TRUE(inicio->isVisible()) << tick;
                QMetaObject::invokeMethod(&inicio->Timer1, "timeout");
            }
        }
        EXPECT_TRUE(EsperarQue([&] { return !inicio; }, 2000));
        EXPECT_TRUE(modal.EsperarRespuestas());
    }
}

// The control table on the real toolbar and menus, for every state, as the
// administrator (every item shows) and as another player (his items hidden).
TEST_F(Principal, LaTablaDeControlesEnLosMenusYLaBarra)
{
    const std::vector<E> soloAdministrador = {E::Boton4, E::mnuPartidaGuardar, E::MnuAdministracion};
    for (bool adm : {true, false}) {
        Sesion().SetearAdm(adm);
        EXPECT_EQ(P().StatusBar1(6)->text(), adm ? "ADM" : "");
        for (long estado = 0; estado < 12; ++estado) {
            SCOPED_TRACE(QStringLiteral("adm %1 estado %2").arg(adm).arg(estado).toStdString());
            Sesion().lngEstadoCliente = estado;
            Sesion().ActualizarControles();
            for (const ReglaControl& r : ReglasControles())
                for (E e : r.elementos) {
                    QAction* a = P().Accion(e);
                    const bool oculto = !adm && std::find(soloAdministrador.begin(), soloAdministrador.end(), e) !=
                                                    soloAdministrador.end();
                    EXPECT_EQ(a->isVisible(), !oculto) << a->objectName().toStdString();
                    if (oculto)
                        continue;
                    EXPECT_EQ(a->isEnabled(), r.habilitado(estado)) << a->objectName().toStdString();
                    if (QWidget* boton = P().Toolbar1()->widgetForAction(a)) {
                        EXPECT_EQ(boton->isEnabled(), r.habilitado(estado)) << a->objectName().toStdString();
                    }
                }
            EXPECT_EQ(P().Accion(E::MnuAdministracion)->isVisible(), adm);
        }
    }
}

TEST_F(Principal, LosPanelesDeLaBarraDeEstado)
{
    Sesion().lngEstadoCliente = Cliente_::Conectado;
    Sesion().cConfirmarAlta(3, QStringLiteral("<b>Ana</b>"), 0);
    Sesion().cActualizarTipoRonda(1);
    Sesion().cActualizarEstadoTurno(5);
    EXPECT_EQ(P().StatusBar1(2)->property("imagen").toInt(), 3);
    EXPECT_EQ(P().StatusBar1(4)->text(), "Ronda de Acción");
    EXPECT_EQ(P().StatusBar1(5)->text(), "Atacando");
    Sesion().cDesconectar();
    EXPECT_EQ(P().StatusBar1(2)->property("imagen").toInt(), 0);
    EXPECT_EQ(P().StatusBar1(4)->text(), "");
    EXPECT_EQ(P().StatusBar1(5)->text(), "Desconectado");
    EXPECT_EQ(P().StatusBar1(8)->text(), "");
}

// The toolbar's window buttons, clicked as a player clicks them: each shows
// its own window, and hides it again, with its "Ver" item's check, leaving
// the other one as it was.
TEST_F(Principal, LosBotonesDeVentanaMuestranLaSuya)
{
    struct Caso {
        int boton;
        const char* ventana;
        const char* titulo;
        const char* item;
        const char* otra;
    };
    const Caso casos[] = {
        {6, "frmMision", "Misión", "mnuVerMision", "frmTarjetas"},
        {7, "frmTarjetas", "Mis Tarjetas", "mnuVerTarjetas", "frmMision"},
    };
    EnPartida();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.boton);
        QMdiSubWindow* marco = P().Marco(QString::fromLatin1(caso.ventana));
        QMdiSubWindow* otra = P().Marco(QString::fromLatin1(caso.otra));
        ASSERT_FALSE(marco->isVisible());
        ASSERT_FALSE(otra->isVisible());
        QWidget* boton = P().Toolbar1()->widgetForAction(P().Boton(caso.boton));
        QTest::mouseClick(boton, Qt::LeftButton);
        EXPECT_TRUE(marco->isVisible());
        EXPECT_EQ(marco->windowTitle(), QString::fromUtf8(caso.titulo));
        EXPECT_TRUE(P().Menu(caso.item)->isChecked());
        EXPECT_FALSE(otra->isVisible());
        QTest::mouseClick(boton, Qt::LeftButton);
        EXPECT_FALSE(marco->isVisible());
        EXPECT_FALSE(P().Menu(caso.item)->isChecked());
    }
}

// The countdown ticks on the real Timer1, with the time given by the test.
TEST_F(Principal, LaCuentaAtrasDelTurno)
{
    EnPartida();
    c.reloj.segundos = 5000.0f;
    Sesion().cInicioTurno(2, 90);
    EXPECT_TRUE(P().Timer1.isActive());
    EXPECT_EQ(P().Timer1.interval(), 1000);
    EXPECT_TRUE(P().tmrSysTray.isActive());
    EXPECT_EQ(P().StatusBar1(8)->text(), "90");
    QStringList vistos;
    for (float paso : {1.0f, 1.0f, 86.0f, 3.0f}) {
        c.reloj.segundos += paso;
        QMetaObject::invokeMethod(&P().Timer1, "timeout");
        vistos.append(P().StatusBar1(8)->text());
    }
    EXPECT_EQ(vistos, (QStringList{"89", "88", "2", "-1"}));
    Sesion().cInicioTurno(4, 9999);
    EXPECT_EQ(P().StatusBar1(8)->text(), "-");
    EXPECT_FALSE(P().Timer1.isActive());
    Sesion().cConfirmarFinTurno(false);
    EXPECT_FALSE(P().tmrSysTray.isActive());
}

// A won game stays won on every client, whatever state it was in when the
// win came and whatever the game's last messages bring after it (a move
// another player sent just before, a card and its collection of the own
// turn): "Partida Finalizada", no countdown running or on show, the tray no
// longer blinking. A client with no part in the game (in the lobby or the
// seat dialog) keeps its state through the moves it hears, and a win it hears
// leaves it lost, as the transition table has it.
TEST_F(Principal, TrasLaVictoriaNadaSigue)
{
    PartidaEnCurso(c);
    const QString ultimas = QStringLiteral("#414|2|3|4|6|3|2|1|#417|12|2|N|#419|12|1|6|");
    ConductorModal modal;
    const auto victoria = [&] {
        modal.Actuar("Misión Cumplida", [](QWidget* w) { Clic(qobject_cast<frmMisionCumplida*>(w)->cmdAceptar); });
    };
    for (long estado = Cliente_::EsperandoTurno; estado <= Cliente_::TarjetaTomadaYCobrada; ++estado) {
        SCOPED_TRACE(estado);
        // The turn of another player while the own one is awaited, the own one otherwise, its count run past 0.
        const int turno = estado == Cliente_::EsperandoTurno ? 2 : 1;
        RecibirEn(Sesion(), QStringLiteral("#405|%1|90|#307|%2|").arg(turno).arg(estado));
        ASSERT_EQ(Sesion().lngEstadoCliente, estado);
        c.reloj.segundos += 101.0f;
        QMetaObject::invokeMethod(&P().Timer1, "timeout");
        EXPECT_EQ(P().StatusBar1(8)->text(), "-11");
        victoria();
        RecibirEn(Sesion(), QStringLiteral("#422|3|Conquistar 26 países|") + ultimas);
        ASSERT_TRUE(modal.EsperarRespuestas());
        EXPECT_EQ(Sesion().lngEstadoCliente, Cliente_::PartidaFinalizada);
        EXPECT_EQ(P().StatusBar1(5)->text(), "Partida Finalizada");
        EXPECT_EQ(P().StatusBar1(8)->text(), "");
        EXPECT_FALSE(P().Timer1.isActive());
        EXPECT_FALSE(P().tmrSysTray.isActive());
    }
    for (long estado : {Cliente_::Conectado, Cliente_::Validado}) {
        SCOPED_TRACE(estado);
        RecibirEn(Sesion(), QStringLiteral("#307|%1|#414|2|3|4|6|3|2|1|").arg(estado));
        EXPECT_EQ(Sesion().lngEstadoCliente, estado);
        victoria();
        RecibirEn(Sesion(), QStringLiteral("#422|3|Conquistar 26 países|"));
        ASSERT_TRUE(modal.EsperarRespuestas());
        EXPECT_EQ(P().StatusBar1(5)->text(), "Estado Inconsistente");
    }
}

TEST_F(Principal, LaPreguntaDeSalida)
{
    EnPartida();
    {
        ConductorModal modal;
        modal.Responder("¿Está seguro que desea abandonar el juego?", QMessageBox::No);
        P().Menu("mnuPartidaSalir")->trigger();
        EXPECT_TRUE(modal.EsperarRespuestas());
        EXPECT_TRUE(P().isVisible());
        EXPECT_EQ(modal.vistos, QStringList{"Salir|¿Está seguro que desea abandonar el juego?"});
        EXPECT_FALSE(Sesion().blnCerrandoAplicacion);
    }
    ConductorModal modal;
    modal.Responder("¿Está seguro que desea abandonar el juego?", QMessageBox::Yes);
    P().close();
    EXPECT_TRUE(modal.EsperarRespuestas());
    EXPECT_FALSE(P().isVisible());
    EXPECT_TRUE(Sesion().blnCerrandoAplicacion);
}

TEST_F(Principal, SinConexionSaleSinPreguntar)
{
    ConductorModal modal;
    P().close();
    EXPECT_FALSE(P().isVisible());
    EXPECT_TRUE(modal.vistos.isEmpty());
}

// The message window takes the board's clicks away while it shows and gives
// them back however it closes; its text is shown as it came.
TEST_F(Principal, LaVentanaDeMensaje)
{
    frmMensaje& mensaje = P().Mensaje();
    QMdiSubWindow* marco = P().Marco("frmMensaje");
    Sesion().cMostrarError(QStringLiteral("Primero"));
    Sesion().cMostrarError(QStringLiteral("<b>No</b> es su turno & <i>nada</i>"));
    EXPECT_TRUE(marco->isVisible());
    EXPECT_EQ(marco->windowTitle(), "Mensaje del Servidor");
    EXPECT_EQ(mensaje.lblMensaje->text(), "<b>No</b> es su turno & <i>nada</i>");
    EXPECT_EQ(mensaje.lblMensaje->textFormat(), Qt::PlainText);
    EXPECT_FALSE(P().Mapa().isEnabled());
    const QRect area = P().Area().viewport()->rect();
    EXPECT_NEAR(marco->geometry().center().x(), area.center().x(), 2);
    EXPECT_NEAR(marco->geometry().center().y(), area.center().y(), 2);
    // It stays where it was put.
    marco->move(0, 0);
    EXPECT_NEAR(marco->geometry().center().x(), area.center().x(), 2);
    mensaje.cmdAceptar->click();
    EXPECT_FALSE(marco->isVisible());
    EXPECT_TRUE(P().Mapa().isEnabled());
    // The close box only hides it, and gives the board back as well.
    Sesion().lngEstadoCliente = Cliente_::Atacando;
    Sesion().cConfirmarFinTurno(true);
    EXPECT_EQ(mensaje.lblMensaje->text(), "El tiempo del turno ha expirado");
    EXPECT_EQ(marco->windowTitle(), "Fin del Turno");
    EXPECT_FALSE(P().Mapa().isEnabled());
    marco->close();
    EXPECT_FALSE(marco->isVisible());
    EXPECT_TRUE(P().Mapa().isEnabled());
    EXPECT_TRUE(mensaje.cmdAceptar->isDefault());
}

TEST_F(Principal, ElMenuVerMuestraYOcultaLasVentanas)
{
    QAction* mapa = P().Menu("mnuVerMapa");
    mapa->trigger();
    EXPECT_FALSE(P().Marco("frmMapa")->isVisible());
    EXPECT_FALSE(mapa->isChecked());
    mapa->trigger();
    EXPECT_TRUE(P().Marco("frmMapa")->isVisible());
    EXPECT_TRUE(mapa->isChecked());
    // The board's own close box hides it and clears the check.
    P().Marco("frmMapa")->close();
    EXPECT_FALSE(P().Marco("frmMapa")->isVisible());
    EXPECT_FALSE(mapa->isChecked());
}

// The client connected to a real server as its administrator.
class Administrando : public Principal {
protected:
    void SetUp() override
    {
        Principal::SetUp();
        ASSERT_TRUE(servidor.Iniciar());
        modal.Responder("Usted ha sido designado Administrador", QMessageBox::Ok);
        ASSERT_TRUE(c.Unirse(servidor.Puerto()));
        ASSERT_TRUE(modal.EsperarRespuestas());
    }
    ServidorPrueba servidor;
    ConductorModal modal;
};

TEST_F(Administrando, ElBotonUnoSigueAlSocket)
{
    EXPECT_EQ(P().Boton(1)->property("imagen").toInt(), 13);
    EXPECT_TRUE(P().Menu("mnuPartidaDesconectar")->isEnabled());
    EXPECT_FALSE(P().Menu("mnuPartidaConectar")->isEnabled());
    modal.Responder("¿Está seguro que desea desconectarse de la partida?", QMessageBox::No);
    P().Boton(1)->trigger();
    ASSERT_TRUE(modal.EsperarRespuestas());
    EXPECT_TRUE(Sesion().SocketActivo());
    modal.Responder("¿Está seguro que desea desconectarse de la partida?", QMessageBox::Yes);
    P().Boton(1)->trigger();
    ASSERT_TRUE(modal.EsperarRespuestas());
    EXPECT_FALSE(Sesion().SocketActivo());
    EXPECT_EQ(P().Boton(1)->property("imagen").toInt(), 12);
    EXPECT_EQ(Sesion().lngEstadoCliente, Cliente_::Desconectado);
}

TEST_F(Administrando, BajarElServidorSePreguntaAntes)
{
    ASSERT_TRUE(P().Menu("MnuBajarServidor")->isEnabled());
    modal.Responder("¿Está seguro que desea bajar el Servidor?", QMessageBox::No);
    P().Menu("MnuBajarServidor")->trigger();
    ASSERT_TRUE(modal.EsperarRespuestas());
    EXPECT_TRUE(servidor.Corriendo());
    modal.Responder("¿Está seguro que desea bajar el Servidor?", QMessageBox::Yes);
    modal.Responder("El Servidor no está disponible.", QMessageBox::Ok);
    P().Menu("MnuBajarServidor")->trigger();
    ASSERT_TRUE(modal.EsperarRespuestas(10000));
    EXPECT_TRUE(servidor.EsperarFin(5000));
    EXPECT_EQ(Sesion().lngEstadoCliente, Cliente_::Desconectado);
}

// Without its map the client says so once, creates no file, stays up and
// cannot connect.
TEST(SinMapa, SeInformaUnaVezYNoSeConecta)
{
    struct Caso {
        const char* nombre;
        QByteArray contenido;
        const char* error;
    };
    const Caso casos[] = {
        {"sin archivo", {}, "Error en sistema #3024|"},
        {"archivo roto", "esto no es una base de datos", "Error en sistema #3146|"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ClienteCompleto c(false);
        const QString ruta = c.instalacion.Cliente() + QStringLiteral("/Cliente.zorv");
        if (!caso.contenido.isEmpty()) {
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(caso.contenido);
        }
        ConductorModal modal;
        modal.Responder(QString::fromLatin1(caso.error), QMessageBox::Ok);
        // The report's box shows the latest report once start-up is over: it
        // is the first one, so nothing was reported after it.
        c.Iniciar();
        EXPECT_TRUE(modal.EsperarRespuestas());
        EXPECT_EQ(modal.vistos.size(), 1);
        EXPECT_EQ(QFile::exists(ruta), !caso.contenido.isEmpty());
        EXPECT_TRUE(c.Principal().isVisible());
        EXPECT_FALSE(c.Sesion().blnMapaCargado);
        EXPECT_FALSE(c.Principal().Menu("mnuPartidaConectar")->isEnabled());
        EXPECT_FALSE(c.Principal().Boton(1)->isEnabled());
        // Nothing the session does enables them again.
        c.Sesion().ActualizarControles();
        EXPECT_FALSE(c.Principal().Boton(1)->isEnabled());
    }
}

// Two whole clients in one test against the real server: one administers and
// registers, the other joins and sees him in the connection list. The
// lobbies open inside the connection lists' handlers (the second one inside
// the first one's wait); the game's start closes both.
TEST(DosClientes, UnoAdministraYElOtroSeUne)
{
    Pareja p;
    ClienteCompleto& a = p.a;
    ClienteCompleto& b = p.b;
    p.OrganizaA(QStringLiteral("Ana"), [&] {
        EXPECT_EQ(a.Sesion().lngEstadoCliente, Cliente_::Validado);
        EXPECT_TRUE(b.Unirse(p.servidor.Puerto()));
    });
    p.modal.Actuar("Seleccione un Color y un Nombre", [](QWidget*) {}, &b.Principal());
    p.modal.Cuando("B sees A", [&] { return b.Sesion().vecJugadores(1).Nombre == "@Ana"; }, [&] {
        EXPECT_EQ(b.Sesion().lngEstadoCliente, Cliente_::Conectado);
        EXPECT_FALSE(b.Sesion().blnAdministrador);
        EXPECT_EQ(a.Principal().StatusBar1(6)->text(), "ADM");
        EXPECT_EQ(b.Principal().StatusBar1(6)->text(), "");
        EXPECT_EQ(a.Principal().StatusBar1(2)->property("imagen").toInt(), 1);
        b.Sesion().cAltaJugador(2, QStringLiteral("Beto"));
    });
    p.modal.Cuando("B registered", [&] { return b.Sesion().lngEstadoCliente == Cliente_::Validado; },
                   [&] { a.Sesion().cIniciarPartida(); });
    ASSERT_TRUE(p.Jugar());
    EXPECT_GE(a.Sesion().lngEstadoCliente, Cliente_::EsperandoTurno);
    EXPECT_GE(b.Sesion().lngEstadoCliente, Cliente_::EsperandoTurno);
}

} // namespace
