// The save dialog on a whole client, opened by the saved-game lists a
// stand-in server sends: its rows, the name box, what Guardar and Eliminar
// send, the server's answers, and a list that refreshes the open dialog.
#include "DialogoConectado.h"
#include "frmGuardarPartida.h"

#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>

using namespace soporte;

namespace {

const QString kLista = QStringLiteral("#103|2001-12-15@ACTUAL@|2001-12-10Final||1|");

class Guardar : public DialogoConectado {
protected:
    frmGuardarPartida* G() { return Dialogo<frmGuardarPartida>(); }
    // The dialog as the server's list opens it; the action runs inside it.
    void Abrir(std::function<void(frmGuardarPartida*)> accion, const std::function<void()>& luego = {})
    {
        modal.Actuar("Guardar Partida", [accion](QWidget* w) { accion(qobject_cast<frmGuardarPartida*>(w)); }, P());
        if (luego)
            luego();
        Llega(kLista);
        EXPECT_TRUE(modal.EsperarRespuestas());
    }
};

TEST_F(Guardar, LaListaYElNombre)
{
    Abrir([&](frmGuardarPartida* g) {
        EXPECT_EQ(Filas(g->lstPartidasGuardadas),
                  QStringList{FilaGuardada(2001, 12, 10, "Final")});
        EXPECT_FALSE(g->cmdEliminar->isEnabled());
        EXPECT_FALSE(g->cmdAceptar->isEnabled());
        EXPECT_TRUE(g->cmdAceptar->isDefault());
        ClicEnFila(g->lstPartidasGuardadas, 0);
        EXPECT_EQ(g->txtNombrePartida->text(), "Final");
        EXPECT_TRUE(g->cmdEliminar->isEnabled());
        EXPECT_TRUE(g->cmdAceptar->isEnabled());
        // ' | # @ cannot be typed; a name of blanks cannot be saved.
        Teclear(g->txtNombrePartida, QStringLiteral("a|b#c@d'e"));
        EXPECT_EQ(g->txtNombrePartida->text(), "abcde");
        Teclear(g->txtNombrePartida, QStringLiteral("   "));
        EXPECT_FALSE(g->cmdAceptar->isEnabled());
        QTest::keyClick(g, Qt::Key_Return);
        EXPECT_TRUE(Enviados().isEmpty());
        // Esc cancels: nothing is sent.
        QTest::keyClick(g, Qt::Key_Escape);
        EXPECT_FALSE(g->isVisible());
    });
    EXPECT_EQ(G(), nullptr);
    EXPECT_TRUE(Enviados().isEmpty());
}

// The list works with the keyboard as with the mouse: the arrow keys choose a
// row, which fills the name and enables Eliminar. Its dates are in Spanish,
// whatever the regional settings say.
TEST_F(Guardar, LaListaConElTeclado)
{
    const IdiomaPorDefecto ingles(QLocale(QLocale::English, QLocale::UnitedStates));
    modal.Actuar(
        "Guardar Partida",
        [&](QWidget* w) {
            auto* g = qobject_cast<frmGuardarPartida*>(w);
            EXPECT_EQ(Filas(g->lstPartidasGuardadas), (QStringList{"10 dic 2001 - Final", "2 feb 2002 - Otra"}));
            QListWidget* lista = g->lstPartidasGuardadas;
            lista->setFocus(Qt::TabFocusReason);
            QTest::keyClick(lista, Qt::Key_End);
            EXPECT_EQ(g->txtNombrePartida->text(), "Otra");
            EXPECT_TRUE(g->cmdEliminar->isEnabled());
            EXPECT_TRUE(g->cmdAceptar->isEnabled());
            QTest::keyClick(lista, Qt::Key_Up);
            EXPECT_EQ(g->txtNombrePartida->text(), "Final");
            Clic(g->cmdEliminar);
            EXPECT_EQ(Enviados(), QStringList{"#311|Final|"});
            QTest::keyClick(lista, Qt::Key_Down);
            EXPECT_EQ(g->txtNombrePartida->text(), "Otra");
            Clic(g->cmdCancelar);
        },
        P());
    Llega(QStringLiteral("#103|2001-12-15@ACTUAL@|2001-12-10Final|2002-02-02Otra|1|"));
    EXPECT_TRUE(modal.EsperarRespuestas());
}

// Guardar sends the trimmed name and waits: a refusal keeps the dialog open
// behind its box, a result out of range is reported as an error and changes
// nothing, the confirmation closes it.
TEST_F(Guardar, GuardarYLasRespuestas)
{
    Abrir(
        [&](frmGuardarPartida* g) {
            Teclear(g->txtNombrePartida, QStringLiteral("  Nueva  "));
            Clic(g->cmdAceptar);
            EXPECT_EQ(Enviado(Catalogo::GuardarPartida), "#312|Nueva|");
            Llega(QStringLiteral("#313|-1|"));
        },
        [&] {
            modal.Responder("Imposible guardar partida. Usted no es Administrador.", QMessageBox::Ok, P());
            modal.Cuando("after the first refusal", [] { return true; }, [&] {
                EXPECT_TRUE(G()->isVisible());
                Llega(QStringLiteral("#313|-99|"));
            });
            modal.Responder("Imposible guardar partida. Error desconocido.", QMessageBox::Ok, P());
            modal.Cuando("after the second refusal", [] { return true; }, [&] {
                EXPECT_TRUE(G()->isVisible());
                Llega(QStringLiteral("#313|7|#313|0|"));
            });
            modal.Responder("313 AckGuardarPartida.resultado: fuera de rango", QMessageBox::Ok, P());
        });
    EXPECT_EQ(G(), nullptr);
    EXPECT_TRUE(modal.vistos.contains("Guardar Partida|Imposible guardar partida. Error desconocido."));
}

// Eliminar sends the row's name; the server's new list refreshes the open
// dialog (no second one opens): the selection goes, the name box stays, and
// Eliminar without a row sends nothing.
TEST_F(Guardar, EliminarYLaListaNueva)
{
    Abrir([&](frmGuardarPartida* g) {
        ClicEnFila(g->lstPartidasGuardadas, 0);
        Clic(g->cmdEliminar);
        EXPECT_EQ(Enviados(), QStringList{"#311|Final|"});
        Llega(QStringLiteral("#103|2001-12-15@ACTUAL@|2002-02-02Otra|2002-03-03Tercera|1|"));
        EXPECT_TRUE(EsperarQue([&] { return g->lstPartidasGuardadas->count() == 2; }));
        EXPECT_TRUE(g->lstPartidasGuardadas->selectedItems().isEmpty());
        EXPECT_EQ(g->txtNombrePartida->text(), "Final");
        EXPECT_TRUE(g->cmdEliminar->isEnabled());
        Clic(g->cmdEliminar);
        EXPECT_TRUE(Enviados().isEmpty());
        // Row k and the name of row k go together.
        ClicEnFila(g->lstPartidasGuardadas, 1);
        EXPECT_EQ(g->txtNombrePartida->text(), "Tercera");
        Clic(g->cmdCancelar);
    });
    EXPECT_EQ(modal.vistos.filter(QStringLiteral("Guardar Partida")).size(), 1);
}

// A name pasted with a reserved character, or too long, is refused on Guardar.
TEST_F(Guardar, UnNombrePegadoSeRechaza)
{
    for (const char* pegado : {"a@b", "veintiun caracteres.."}) {
        SCOPED_TRACE(pegado);
        Abrir(
            [&](frmGuardarPartida* g) {
                g->txtNombrePartida->setText(QString::fromLatin1(pegado));
                Clic(g->cmdAceptar);
            },
            [&] {
                modal.Responder("El texto ingresado contiene caracteres inválidos o excede el límite de 20 caracteres.",
                                QMessageBox::Ok, P());
                modal.Cuando("refused", [] { return true; }, [&] {
                    EXPECT_TRUE(Enviados().isEmpty());
                    G()->cmdCancelar->click();
                });
            });
    }
}

} // namespace
