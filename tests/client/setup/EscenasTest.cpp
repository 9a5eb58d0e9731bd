// The set-up dialogs as a player sees them, shown by the session as the
// server's messages would show them. Each checks what it shows; under the
// screenshot script (ZN_CAPTURAS set, a real X server) each also leaves a
// picture of the whole screen.
#include "Captura.h"
#include "ClienteCompleto.h"
#include "ConductorModal.h"
#include "RanurasColor.h"
#include "SesionCliente.h"
#include "frmCambioAdm.h"
#include "frmComienzo.h"
#include "frmGuardarPartida.h"
#include "frmOpciones.h"
#include "frmSeleccionColor.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace soporte;
using S = cliente::mdlCliente;

namespace {

const QString kOpciones = QStringLiteral("1|3|2|10|10|5|11|3|12|R|20|2|21|6|22|5|23|4|24|8|25|5|26|2|30|S|31|M|32|30|"
                                         "40|1|50|4|51|7|52|10|53|5|");

class Escena : public ::testing::Test {
protected:
    void SetUp() override { c.Iniciar(); }
    void Recibir(const QString& texto) { RecibirEn(c.Sesion(), texto); }
    QWidget* P() { return &c.Principal(); }

    ClienteCompleto c;
    ConductorModal modal;
};

TEST_F(Escena, LasEtapasDelAsistente)
{
    modal.Actuar(
        "Asistente de Conexión",
        [&](QWidget* w) {
            auto* a = qobject_cast<frmComienzo*>(w);
            Captura(QStringLiteral("10-asistente-bienvenida"));
            a->cmdSiguiente[0]->click();
            EXPECT_EQ(a->windowTitle(), "Asistente de Conexión [Organizar Partida]");
            Captura(QStringLiteral("11-asistente-organizar"));
            a->cmdAvanzado->click();
            EXPECT_TRUE(a->fraAvanzado->isVisible());
            Captura(QStringLiteral("12-asistente-avanzado"));
            a->optGuardada->click();
            a->optRemoto->click();
            QTest::keyClicks(a->txtServidor, QStringLiteral("servidor.casa"));
            Captura(QStringLiteral("13-asistente-remoto"));
            a->cmdAtras[1]->click();
            a->optUnirse->click();
            a->cmdSiguiente[0]->click();
            QTest::keyClicks(a->txtServidorRemoto, QStringLiteral("192.168.0.10"));
            EXPECT_EQ(a->windowTitle(), "Asistente de Conexión [Unirse a Partida]");
            Captura(QStringLiteral("14-asistente-unirse"));
            // The list of saved games, as the server sends it to an organiser who waits.
            Recibir(QStringLiteral("#103|2001-12-15Final del mundo|2002-03-02Revancha|2002-03-04@ACTUAL@|"
                                   "2002-04-20Torneo de Abril|0|"));
            EXPECT_EQ(a->Etapa(), 3);
            EXPECT_EQ(a->lstPartidasGuardadas->count(), 3);
            Captura(QStringLiteral("15-asistente-guardada"));
            a->optVieja->click();
            a->lstPartidasGuardadas->setCurrentRow(1);
            Captura(QStringLiteral("16-asistente-guardada-elegida"));
            a->cmdCancelar[3]->click();
        },
        P());
    c.Principal().Menu("mnuPartidaConectar")->trigger();
    EXPECT_TRUE(modal.EsperarRespuestas());
}

TEST_F(Escena, ElLobbyConTresJugadores)
{
    c.Sesion().lngEstadoCliente = S::Conectado;
    modal.Actuar(
        "Seleccione un Color y un Nombre",
        [&](QWidget* w) {
            auto* l = qobject_cast<frmSeleccionColor*>(w);
            EXPECT_EQ(l->fraSeleccionColor->Rotulo(3), "<b>x</b>&y");
            l->fraSeleccionColor->optColor(4)->click();
            QTest::keyClicks(l->txtNickName, QStringLiteral("Dani"));
            Captura(QStringLiteral("20-lobby-elegir"));
            // Registered, the waiting room of a player who does not administer.
            Recibir(QStringLiteral("#107|0|4|Dani|#105|@Ana|Beto|<b>x</b>&y|Dani|||1|1|1|1|0|0|1|"));
            EXPECT_EQ(l->windowTitle(), "Jugadores Conectados");
            Captura(QStringLiteral("21-lobby-esperando"));
            // The administrator's waiting room.
            c.Sesion().SetearAdm(true);
            l->CambiarEstadoPantalla(1);
            Captura(QStringLiteral("22-lobby-administrador"));
            Recibir(QStringLiteral("#404||"));
        },
        P());
    Recibir(QStringLiteral("#105|@Ana|Beto|<b>x</b>&y||||1|1|1|0|0|0|1|"));
    EXPECT_TRUE(modal.EsperarRespuestas());
}

TEST_F(Escena, LasSeisSolapasDeLasOpciones)
{
    c.Sesion().lngEstadoCliente = S::Conectado;
    c.Sesion().SetearAdm(true);
    Recibir(QStringLiteral("#304|") + kOpciones + QStringLiteral("#303|") + kOpciones + QStringLiteral("-1|"));
    frmOpciones& o = c.Opciones();
    ASSERT_TRUE(o.isVisible());
    const char* const nombres[] = {"30-opciones-turno", "31-opciones-ronda", "32-opciones-bonus",
                                   "33-opciones-canje", "34-opciones-mision", "35-opciones-otras"};
    for (int solapa = 1; solapa <= 6; ++solapa) {
        o.TabStrip1->setCurrentIndex(solapa - 1);
        EXPECT_TRUE(o.fraSolapas[static_cast<size_t>(solapa - 1)]->isVisible());
        Captura(QString::fromLatin1(nombres[solapa - 1]));
    }
    // What another player sees.
    c.Sesion().SetearAdm(false);
    o.TabStrip1->setCurrentIndex(2);
    EXPECT_EQ(o.cmdCancelar->text(), "&Cerrar");
    Captura(QStringLiteral("36-opciones-solo-lectura"));
    c.Sesion().lngEstadoCliente = S::EsperandoTurno;
    o.cmdCancelar->click();
    EXPECT_FALSE(o.isVisible());
}

TEST_F(Escena, ElCambioDeAdministrador)
{
    Recibir(QStringLiteral("#107|0|1|@Ana|#404||#105|@Ana|Beto|<b>x</b>&y|Dani|||1|1|1|2|0|0|2|"));
    c.Sesion().SetearAdm(true);
    modal.Actuar(
        "Cambio de Administrador",
        [&](QWidget* w) {
            auto* d = qobject_cast<frmCambioAdm*>(w);
            EXPECT_FALSE(d->fraSeleccionColor->optColor(1)->isEnabled());
            EXPECT_FALSE(d->fraSeleccionColor->optColor(4)->isEnabled());
            QTest::mouseClick(d->fraSeleccionColor->imgFicha(3), Qt::LeftButton);
            EXPECT_TRUE(d->fraSeleccionColor->optColor(3)->isChecked());
            Captura(QStringLiteral("40-cambio-administrador"));
            d->cmdCancelar->click();
        },
        P());
    c.Principal().Menu("MnuCambiarAdministrador")->trigger();
    EXPECT_TRUE(modal.EsperarRespuestas());
}

TEST_F(Escena, ElDialogoDeGuardar)
{
    Recibir(QStringLiteral("#107|0|1|@Ana|#404||"));
    modal.Actuar(
        "Guardar Partida",
        [&](QWidget* w) {
            auto* g = qobject_cast<frmGuardarPartida*>(w);
            EXPECT_EQ(g->lstPartidasGuardadas->count(), 3);
            QTest::mouseClick(g->lstPartidasGuardadas->viewport(), Qt::LeftButton, {},
                              g->lstPartidasGuardadas->visualItemRect(g->lstPartidasGuardadas->item(1)).center());
            EXPECT_EQ(g->txtNombrePartida->text(), "Revancha");
            Captura(QStringLiteral("50-guardar"));
            g->cmdCancelar->click();
        },
        P());
    Recibir(QStringLiteral("#103|2001-12-15Final del mundo|2002-03-02Revancha|2002-03-04@ACTUAL@|"
                           "2002-04-20Torneo de Abril|1|"));
    EXPECT_TRUE(modal.EsperarRespuestas());
}

} // namespace
