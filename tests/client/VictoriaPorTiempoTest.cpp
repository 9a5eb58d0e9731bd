// A person and a computer player against the real server, the person's whole
// client driven through its windows and doing nothing once in the game: each
// holds the common objective from the deal, turns last three seconds and there
// is nothing to place, so the clock ends the first action turn and its player
// wins. The person's client tells the win once and, the box closed, shows the
// game finished: "Partida Finalizada", no countdown running or left on show,
// the tray not blinking.
#include "ClienteCompleto.h"
#include "ConductorModal.h"
#include "Captura.h"
#include "Manos.h"
#include "RanurasColor.h"
#include "Reglas.h"
#include "ServidorPrueba.h"
#include "Sesion.h"
#include "Soporte.h"
#include "VentanasPrueba.h"
#include "frmMisionCumplida.h"
#include "frmOpciones.h"
#include "frmSeleccionColor.h"

#include <QApplication>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

using namespace soporte;
using S = cliente::mdlCliente;

namespace {

bool EnLaSala(ClienteCompleto& c, const char* titulo)
{
    const frmSeleccionColor* l = c.Dialogo<frmSeleccionColor>();
    return l && l->isVisible() && l->windowTitle() == QString::fromUtf8(titulo);
}

TEST(VictoriaPorTiempo, ElRelojTerminaElTurnoQueGanaYLaPartidaQuedaFinalizada)
{
    // A step of the computer player is shorter than a turn.
    qputenv("ZENTARNET_VP_PAUSE_SCALE", "0.25");
    qputenv("ZENTARNET_SEED", "49");
    const quint16 puerto = PuertoLibreDelAsistente();
    ServidorPrueba servidor;
    ASSERT_TRUE(servidor.Iniciar({QString::number(puerto)})) << servidor.Errores().toStdString();
    // Ana makes the game and takes colour 1; she leaves it to the computer player once it has started.
    ClientePrueba ana;
    ASSERT_TRUE(ana.Conectar(puerto));
    ASSERT_TRUE(ana.Esperar(Catalogo::ConfirmarAdm));
    ana.Pedir(Catalogo::TipoPartida, 1);
    using namespace Reglas;
    const auto opcion = [](int id, const char* valor) { return QStringList{QString::number(id), QString::fromLatin1(valor)}; };
    ana.Enviar(Catalogo::Armar(Catalogo::Sentido::AlServidor, Catalogo::EnviarOpciones,
                               opcion(OpcDuracion, "0") + opcion(OpcTolerancia, "3") + opcion(OpcPrimeraRonda, "0") +
                                   opcion(OpcSegundaRonda, "0") + opcion(OpcTropasInicio, "10") +
                                   opcion(OpcModoJuego, "M") + opcion(OpcObjetivoComun, "25")));
    ASSERT_TRUE(ana.Esperar(Catalogo::EnviarOpciones));
    ASSERT_EQ(Alta(ana, 1, QStringLiteral("Ana")), 0);

    ClienteCompleto c;
    ConductorModal modal;
    const QWidget* P = &c.Principal();
    std::unique_ptr<Proceso> virtual_;
    modal.Actuar("Asistente de Conexión", [&](QWidget* w) { UnirseConElAsistente(w, puerto); }, P);
    modal.Actuar(
        "Seleccione un Color y un Nombre",
        [](QWidget* w) {
            auto* l = qobject_cast<frmSeleccionColor*>(w);
            Clic(l->fraSeleccionColor->optColor(2));
            Teclear(l->txtNickName, QStringLiteral("Beto"));
            Clic(l->cmdAceptar);
        },
        P);
    modal.Cuando("Beto in the waiting room", [&] { return EnLaSala(c, "Jugadores Conectados"); },
                 [&] { ana.Pedir(Catalogo::IniciarPartida); });
    modal.Cuando(
        "the game dealt", [&] { return !EnLaSala(c, "Jugadores Conectados") && TableroRepartido(c); },
        [&] {
            // The options come to look at; he closes them.
            if (c.Dialogo<frmOpciones>() && c.Opciones().isVisible())
                Clic(c.Opciones().cmdCancelar);
            ana.Cerrar();
            // The highest bar for an attack: the computer player regroups and attacks nothing.
            virtual_ = std::make_unique<Proceso>(
                RutaPrograma(QStringLiteral("ZentarNet VP"), QStringLiteral("ZentarNet_Virtual_Player")),
                QStringList{QStringLiteral("|%1|127.0.0.1|Bot1|1|100|50").arg(puerto)});
        });
    // With Ana gone, the game is his to administer.
    modal.Responder("Usted ha sido designado Administrador de la Partida.", QMessageBox::Ok, P);
    modal.Actuar(
        "Misión Cumplida",
        [&](QWidget* w) {
            EXPECT_EQ(c.Sesion().lngEstadoCliente, S::PartidaFinalizada);
            Captura(QStringLiteral("victoria-por-tiempo-mision-cumplida"));
            Clic(qobject_cast<frmMisionCumplida*>(w)->cmdAceptar);
        },
        P);
    modal.Cuando("the win told", [] { return !QApplication::activeModalWidget(); }, [&] {
        mdifrmPrincipal& p = c.Principal();
        EXPECT_EQ(c.Sesion().lngEstadoCliente, S::PartidaFinalizada);
        EXPECT_EQ(p.StatusBar1(5)->text(), "Partida Finalizada");
        EXPECT_EQ(p.StatusBar1(8)->text(), "");
        EXPECT_FALSE(p.Timer1.isActive());
        EXPECT_FALSE(p.tmrSysTray.isActive());
        Captura(QStringLiteral("victoria-por-tiempo-fin"));
        EXPECT_EQ(servidor.Terminar(), 0);
    });
    modal.Responder("El Servidor no está disponible.", QMessageBox::Ok, P);

    c.Iniciar(ClienteCompleto::Asistente::Conducir);
    ASSERT_TRUE(modal.EsperarRespuestas(120000)) << modal.vistos.join(u'\n').toStdString();
    EXPECT_EQ(modal.vistos.filter(QStringLiteral("Misión Cumplida")).size(), 1);
    EXPECT_TRUE(modal.vistos.filter(QStringLiteral("Error")).isEmpty()) << modal.vistos.join(u'\n').toStdString();
    ASSERT_TRUE(virtual_);
    EXPECT_TRUE(EsperarQue([&] { return !virtual_->Corriendo(); }, 10000));
    EXPECT_EQ(virtual_->q().exitCode(), 0);
}

} // namespace
