// The refusals a person meets in the set-up dialogs, one case each, with the
// real server where one is needed: what he does in the real window, what he
// is told, and that nothing was sent or started that should not be.
#include "CajaNumerica.h"
#include "DialogoConectado.h"
#include "RanurasColor.h"
#include "Sesion.h"
#include "frmComienzo.h"
#include "frmGuardarPartida.h"
#include "frmOpciones.h"
#include "frmSeleccionColor.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace soporte;
using S = cliente::mdlCliente;

namespace {

// Where the person is when he is refused.
enum class Donde {
    // The connection wizard, no server at all.
    Asistente,
    // The lobby of a player who joins the real server, where an administrator
    // (a peer of the test) has registered "Ana" with colour 1.
    Lobby,
    // The client that organises the game on the real server.
    Administrador,
};

class Mesa {
public:
    explicit Mesa(Donde donde) : donde_(donde)
    {
        c.Iniciar();
        if (donde == Donde::Asistente)
            return;
        EXPECT_TRUE(servidor.Iniciar());
        if (donde == Donde::Lobby) {
            EXPECT_TRUE(adm.Conectar(servidor.Puerto()));
            NuevaPartida(adm);
            adm.Pedir(Catalogo::AltaJugador, 1, QStringLiteral("Ana"));
            EXPECT_TRUE(adm.Esperar(Catalogo::ConfirmarAlta));
        }
    }

    // The person's action where he is, and the box he is told when there is one.
    void Preparar(const std::function<void(QWidget*)>& accion, const char* caja)
    {
        if (donde_ == Donde::Asistente) {
            modal.Actuar("Asistente de Conexión", accion, &c.Principal());
        } else if (donde_ == Donde::Lobby) {
            modal.Actuar("Seleccione un Color y un Nombre", accion, &c.Principal());
        } else {
            modal.Responder("Usted ha sido designado Administrador", QMessageBox::Ok, &c.Principal());
            modal.Cuando("the options", [this] { return c.Opciones().isVisible(); },
                         [this, accion] { accion(&c.Opciones()); });
        }
        if (*caja)
            modal.Responder(QString::fromUtf8(caja), QMessageBox::Ok, &c.Principal());
    }

    // Then he closes what is still open, the way a person closes it; the
    // whole script runs from the wait, so a window that waits inside the
    // start is driven as well.
    void Jugar()
    {
        modal.Cuando("the refusal answered", [] { return true; }, [this] {
            if (frmComienzo* w = c.Dialogo<frmComienzo>(); w && w->isVisible())
                Clic(w->cmdCancelar[static_cast<size_t>(w->Etapa())]);
            if (frmSeleccionColor* l = c.Dialogo<frmSeleccionColor>(); l && l->isVisible())
                Clic(l->cmdCancelar);
        });
        if (donde_ == Donde::Lobby)
            modal.Responder("¿Está seguro que desea cancelar la partida?", QMessageBox::Yes, &c.Principal());
        QTimer::singleShot(0, &c.Principal(), [this] {
            if (donde_ == Donde::Asistente) {
                c.Principal().Menu("mnuPartidaConectar")->trigger();
                return;
            }
            c.Sesion().lngTipoPartida = donde_ == Donde::Administrador ? 1 : 0;
            c.Sesion().cConectar(QStringLiteral("127.0.0.1"), servidor.Puerto());
        });
        EXPECT_TRUE(modal.EsperarRespuestas(10000));
    }

    ClienteCompleto c;
    ServidorPrueba servidor;
    ClientePrueba adm;
    ClientePrueba otro;
    ConductorModal modal;

private:
    Donde donde_;
};

frmComienzo* Asistente(QWidget* w)
{
    return qobject_cast<frmComienzo*>(w);
}

frmSeleccionColor* Lobby(QWidget* w)
{
    return qobject_cast<frmSeleccionColor*>(w);
}

// The wizard's stage to join, with a host and a port typed.
void Unirse(QWidget* w, const QString& servidor, const QString& puerto)
{
    Clic(Asistente(w)->optUnirse);
    Clic(Asistente(w)->cmdSiguiente[0]);
    Teclear(Asistente(w)->txtServidorRemoto, servidor);
    Asistente(w)->txtPuertoRemoto->txt->setText(puerto);
    Clic(Asistente(w)->cmdFinalizar[2]);
}

TEST(Rechazos, LoQueSeLeDiceALaPersona)
{
    const quint16 nadie = PuertoLibreDelAsistente();
    struct Caso {
        const char* nombre;
        Donde donde;
        std::function<void(Mesa&, QWidget*)> accion;
        // The box he is told; "" when the refusal is a key that does nothing or a button that stays off.
        const char* caja;
        std::function<void(Mesa&)> luego;
    };
    const Caso casos[] = {
        {"a taken colour", Donde::Lobby,
         [](Mesa& m, QWidget* w) {
             Clic(Lobby(w)->fraSeleccionColor->optColor(3));
             Teclear(Lobby(w)->txtNickName, QStringLiteral("Beto"));
             // Another player takes it first; this lobby has not heard of it
             // yet. He stays: his leaving would free the colour again.
             ClientePrueba& otro = m.otro;
             EXPECT_TRUE(otro.Conectar(m.servidor.Puerto()));
             otro.Pedir(Catalogo::AltaJugador, 3, QStringLiteral("Carla"));
             // Waiting on that socket alone, so this client handles nothing meanwhile.
             QByteArray llegado;
             while (!llegado.contains("#107|") && otro.Socket().waitForReadyRead(5000))
                 llegado += otro.Socket().readAll();
             EXPECT_TRUE(llegado.contains("#107|0|3|"));
             Clic(Lobby(w)->cmdAceptar);
         },
         "El color seleccionado ya ha sido asignado a otro usuario.",
         [](Mesa& m) {
             frmSeleccionColor* l = m.c.Dialogo<frmSeleccionColor>();
             EXPECT_EQ(l->lblEstado->text(), "Seleccione un nuevo color.");
             EXPECT_FALSE(l->fraSeleccionColor->optColor(3)->isChecked());
             EXPECT_TRUE(l->cmdAceptar->isEnabled());
         }},
        {"a taken name", Donde::Lobby,
         [](Mesa&, QWidget* w) {
             Clic(Lobby(w)->fraSeleccionColor->optColor(2));
             Teclear(Lobby(w)->txtNickName, QStringLiteral("Ana"));
             Clic(Lobby(w)->cmdAceptar);
         },
         "El nombre seleccionado ya ha sido asignado a otro usuario.",
         [](Mesa& m) {
             EXPECT_EQ(m.c.Dialogo<frmSeleccionColor>()->lblEstado->text(), "Ingrese un nuevo nombre.");
             EXPECT_EQ(m.c.Sesion().lngEstadoCliente, S::Conectado);
         }},
        {"a name with a forbidden character, typed", Donde::Lobby,
         [](Mesa&, QWidget* w) { Teclear(Lobby(w)->txtNickName, QStringLiteral("Be#to")); }, "",
         [](Mesa& m) { EXPECT_EQ(m.c.Dialogo<frmSeleccionColor>()->txtNickName->text(), "Beto"); }},
        {"a name with a forbidden character, pasted", Donde::Lobby,
         [](Mesa&, QWidget* w) {
             Clic(Lobby(w)->fraSeleccionColor->optColor(2));
             Lobby(w)->txtNickName->setText(QStringLiteral("Be|to"));
             Clic(Lobby(w)->cmdAceptar);
         },
         "El texto ingresado contiene caracteres inválidos o excede el límite de 20 caracteres.",
         [](Mesa& m) { EXPECT_EQ(m.c.Sesion().lngEstadoCliente, S::Conectado); }},
        {"a port out of range", Donde::Asistente,
         [](Mesa&, QWidget* w) { Unirse(w, QStringLiteral("127.0.0.1"), QStringLiteral("9001")); },
         "El número ingresado no es válido.", [](Mesa& m) { EXPECT_FALSE(m.c.Sesion().SocketActivo()); }},
        {"an empty host to organise", Donde::Asistente,
         [](Mesa&, QWidget* w) {
             Clic(Asistente(w)->cmdSiguiente[0]);
             Clic(Asistente(w)->cmdAvanzado);
             Clic(Asistente(w)->optRemoto);
             Teclear(Asistente(w)->txtServidor, QStringLiteral("   "));
             Clic(Asistente(w)->cmdFinalizar[1]);
         },
         "Debe ingresar el nombre o la dirección IP del Servidor donde desea organizar la partida.",
         [](Mesa& m) {
             EXPECT_FALSE(m.c.Sesion().SocketActivo());
             EXPECT_TRUE(m.c.lanzador.iniciados.empty());
         }},
        {"an empty host to join", Donde::Asistente,
         [](Mesa&, QWidget* w) { Unirse(w, QString(), QStringLiteral("5479")); },
         "Debe ingresar el nombre o la dirección IP del Servidor al cual desea conectarse.",
         [](Mesa& m) { EXPECT_FALSE(m.c.Sesion().SocketActivo()); }},
        {"a server that is not running", Donde::Asistente,
         [nadie](Mesa&, QWidget* w) { Unirse(w, QStringLiteral("127.0.0.1"), QString::number(nadie)); },
         "No existe un servidor activo o el puerto es inválido (127.0.0.1:", [](Mesa& m) {
             EXPECT_EQ(m.c.Sesion().lngEstadoCliente, S::Desconectado);
             EXPECT_TRUE(m.c.Principal().Menu("mnuPartidaConectar")->isEnabled());
         }},
        {"options out of range", Donde::Administrador,
         [](Mesa&, QWidget* w) {
             auto* o = qobject_cast<frmOpciones*>(w);
             QLineEdit* ronda = o->cajas.at(cliente::ControlOpcion::txtPrimeraRonda)->txt;
             ronda->selectAll();
             QTest::keyClick(ronda, Qt::Key_Backspace);
             EXPECT_TRUE(ronda->text().isEmpty());
             Clic(o->cmdAceptar);
         },
         "El número ingresado no es válido.",
         [](Mesa& m) {
             EXPECT_TRUE(m.c.Opciones().isVisible());
             EXPECT_EQ(m.c.Opciones().TabStrip1->currentIndex(), 1);
             // Nothing was accepted: the lobby never opened.
             EXPECT_FALSE(m.c.Dialogo<frmSeleccionColor>());
             EXPECT_EQ(m.c.Sesion().lngEstadoCliente, S::Conectado);
         }},
        {"a save name of blanks", Donde::Administrador,
         [](Mesa& m, QWidget*) { m.c.Sesion().cPedirPartidasGuardadas(); }, "", [](Mesa& m) {
             frmGuardarPartida* g = m.c.Dialogo<frmGuardarPartida>();
             ASSERT_TRUE(g);
             Teclear(g->txtNombrePartida, QStringLiteral("    "));
             EXPECT_FALSE(g->cmdAceptar->isEnabled());
             QTest::keyClick(g, Qt::Key_Return);
             EXPECT_TRUE(g->isVisible());
             Clic(g->cmdCancelar);
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Mesa m(caso.donde);
        m.Preparar([&](QWidget* w) { caso.accion(m, w); }, caso.caja);
        // The save dialog opens inside the list's handler: it is where he meets the refusal.
        if (caso.donde == Donde::Administrador && !*caso.caja)
            m.modal.Actuar("Guardar Partida", [&](QWidget*) { caso.luego(m); }, &m.c.Principal());
        else
            m.modal.Cuando("the refusal", [] { return true; }, [&] { caso.luego(m); });
        m.Jugar();
        EXPECT_TRUE(m.modal.vistos.filter(QStringLiteral("Error en sistema")).isEmpty())
            << m.modal.vistos.join(u'\n').toStdString();
    }
}

} // namespace
