// Every box whose text the server bounds takes the server's own limit, on a
// whole client connected to a stand-in server: typing stops at it, a text
// pasted past it is refused whole with a message that names it, nothing is
// sent, and the connection stays up.
#include "DialogoConectado.h"
#include "Reglas.h"
#include "Teclado.h"
#include "VentanasPrueba.h"
#include "frmChat.h"
#include "frmGuardarPartida.h"
#include "frmJugadorVirtual.h"
#include "frmSeleccionColor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>

using namespace soporte;
using S = cliente::mdlCliente;

namespace {

class Limites : public DialogoConectado {
protected:
    // As a player pastes: the text on the clipboard, then Ctrl+V in the box.
    static void Pegar(QLineEdit* caja, const QString& texto)
    {
        QGuiApplication::clipboard()->setText(texto);
        caja->setFocus();
        caja->end(false);
        QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
    }

    // Types past the limit, then pastes a text that would pass it into the
    // box that holds "ab"; the refusal is expected next.
    void TeclearYPegar(QLineEdit* caja, int largo, const QString& pegado)
    {
        Teclear(caja, QString(largo + 1, u'x'));
        EXPECT_EQ(caja->text(), QString(largo, u'x'));
        Teclear(caja, QStringLiteral("ab"));
        Pegar(caja, pegado);
    }

    // After the refusal: the box kept its text, nothing went to the server,
    // and a paste that just fits is taken.
    void TrasElRechazo(QLineEdit* caja, int largo)
    {
        EXPECT_EQ(caja->text(), "ab");
        EXPECT_TRUE(Enviados().isEmpty());
        Pegar(caja, QString(largo - 2, u'y'));
        EXPECT_EQ(caja->text(), QStringLiteral("ab") + QString(largo - 2, u'y'));
    }

    // The refusal of a paste past that limit, answered as a player does.
    void Rechazo(int largo)
    {
        modal.Responder(Teclado::TextoDemasiadoLargo(largo), QMessageBox::Ok, P());
    }
};

TEST_F(Limites, LosDialogosTomanElLimiteDelServidor)
{
    struct Caso {
        const char* titulo;
        int largo;
        std::function<void()> abrir;
        std::function<QLineEdit*(QWidget*)> caja;
        std::function<void(QWidget*)> cerrar;
    };
    const Caso casos[] = {
        {"Seleccione un Color y un Nombre", Reglas::LargoMaximoNombre,
         [&] { Llega(QStringLiteral("#105|||||||0|0|0|0|0|0|1|")); },
         [](QWidget* w) { return qobject_cast<frmSeleccionColor*>(w)->txtNickName; },
         [&](QWidget*) { Llega(QStringLiteral("#404||")); }},
        {"Guardar Partida", Reglas::LargoMaximoNombre, [&] { Llega(QStringLiteral("#103|2001-12-15Final|1|")); },
         [](QWidget* w) { return qobject_cast<frmGuardarPartida*>(w)->txtNombrePartida; },
         [](QWidget* w) { Clic(qobject_cast<frmGuardarPartida*>(w)->cmdCancelar); }},
        {"Activar Jugador Virtual", Reglas::LargoMaximoNombre,
         [&] {
             S().lngEstadoCliente = S::Validado;
             S().MostrarFormulario(S().Vista().frmJugadorVirtual(), 1);
         },
         [](QWidget* w) { return qobject_cast<frmJugadorVirtual*>(w)->txtNickName; },
         [](QWidget* w) { Clic(qobject_cast<frmJugadorVirtual*>(w)->cmdCancelar); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.titulo);
        QWidget* dialogo = nullptr;
        modal.Actuar(QString::fromUtf8(caso.titulo), [&](QWidget* w) {
            dialogo = w;
            TeclearYPegar(caso.caja(w), caso.largo, QString(caso.largo - 1, u'y'));
        });
        Rechazo(caso.largo);
        modal.Cuando("the box after the refusal", [] { return true; }, [&] {
            TrasElRechazo(caso.caja(dialogo), caso.largo);
            caso.cerrar(dialogo);
        });
        caso.abrir();
        ASSERT_TRUE(modal.EsperarRespuestas(10000));
        EXPECT_TRUE(par->EnviarYEsperarEco(QString()));
    }
}

// A chat line longer than the server takes cannot be written, and a pasted
// text of more than the server's 64 KiB for a message never leaves.
TEST_F(Limites, ElChatTomaElLimiteDelServidor)
{
    auto& chat = VentanaDe<frmChat>(c, "frmChat");
    QLineEdit* caja = chat.txtEnviado;
    constexpr int largo = Reglas::LargoMaximoChat;
    for (const QString& pegado : {QString(largo - 1, u'y'), QString(70 * 1024, u'z')}) {
        SCOPED_TRACE(pegado.size());
        Rechazo(largo);
        TeclearYPegar(caja, largo, pegado);
        ASSERT_TRUE(modal.EsperarRespuestas(10000));
        TrasElRechazo(caja, largo);
    }
    // The longest line goes out whole, and the connection is still up.
    Clic(chat.cmdEnviar);
    EXPECT_EQ(Enviados(), QStringList{QStringLiteral("#502|ab") + QString(largo - 2, u'y') + u'|'});
    EXPECT_TRUE(caja->text().isEmpty());
    EXPECT_TRUE(par->EnviarYEsperarEco(QString()));
    EXPECT_TRUE(S().SocketActivo());
    // A text put in the box past the limit is refused when it is sent, and the message names the limit.
    caja->setText(QString(largo + 1, u'x'));
    modal.Responder(QStringLiteral("excede el límite de 255 caracteres"), QMessageBox::Ok, P());
    Clic(chat.cmdEnviar);
    ASSERT_TRUE(modal.EsperarRespuestas(10000));
    EXPECT_TRUE(Enviados().isEmpty());
}

} // namespace
