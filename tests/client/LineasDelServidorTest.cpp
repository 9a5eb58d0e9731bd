// What a server sends, as a whole client shows it in its real windows: each
// name and text stays on one line (a line break in it shows as a mark and
// starts no line that would look like another player's), a right-to-left
// override in it turns nothing around outside it, and the chat keeps only
// its newest lines.
#include "setup/DialogoConectado.h"
#include "Captura.h"
#include "LineaVisible.h"
#include "RanurasColor.h"
#include "VentanasPrueba.h"
#include "Reglas.h"
#include "frmCambioAdm.h"
#include "frmChat.h"
#include "frmGuardarPartida.h"
#include "frmJugadores.h"
#include "frmMensaje.h"
#include "frmMision.h"
#include "frmMisionCumplida.h"
#include "frmPropiedades.h"
#include "frmSeleccionColor.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextLayout>

using namespace soporte;
using S = cliente::mdlCliente;

namespace {

// A name that would start a line of its own, and one that would turn around what follows it.
const QString kSalto = QStringLiteral("Ana\r\nBeto: hola");
const QString kVuelta = QStringLiteral("Eva\u202E");
const QString kSaltoVisible = QStringLiteral("Ana\u21B5Beto: hola");
const QString kVueltaVisible = QStringLiteral("\u2068Eva\u202E\u2069");
// The connection list with both names, colours 1 and 2 connected.
const QString kLista = QStringLiteral("#105|") + kSalto + u'|' + kVuelta + QStringLiteral("|||||1|1|0|0|0|0|%1|");

// Whether the characters of a laid-out line from desde to its end stand left
// to right in their order, as the line shows them.
bool EnOrden(const QTextLine& linea, int desde, int hasta)
{
    for (int i = desde; i < hasta; ++i)
        if (!(linea.cursorToX(i) < linea.cursorToX(i + 1)))
            return false;
    return true;
}

// The same for a label's text, laid out as a label lays out plain text.
bool EnOrden(const QLabel& rotulo, int desde)
{
    QTextLayout layout(rotulo.text(), rotulo.font());
    QTextOption opcion;
    opcion.setTextDirection(rotulo.layoutDirection());
    layout.setTextOption(opcion);
    layout.beginLayout();
    const QTextLine linea = layout.createLine();
    layout.endLayout();
    return EnOrden(linea, desde, static_cast<int>(rotulo.text().size()));
}

class LineasDelServidor : public DialogoConectado {
protected:
    // The server sends it, and the client has handled it.
    void LlegaYSeAtiende(const QString& texto) { ASSERT_TRUE(par->EnviarYEsperarEco(texto)) << texto.toStdString(); }
    // A game that runs, with both names in the list and both colours seated.
    void EnPartida()
    {
        LlegaYSeAtiende(QStringLiteral("#404||") + kLista.arg(2) + QStringLiteral("#402|1|2|"));
        ASSERT_EQ(S().lngEstadoCliente, S::EsperandoTurno);
    }
    QPlainTextEdit& Chat() { return *VentanaDe<frmChat>(c, "frmChat").txtRecibido; }
};

TEST_F(LineasDelServidor, ElChatGuardaSoloLasLineasMasNuevas)
{
    EnPartida();
    // The oldest lines go a batch at a time, once the batch's room is full too.
    constexpr int kLineas = frmChat::MaximoLineas + frmChat::LoteLineas;
    QTextDocument& documento = *Chat().document();
    for (int i = 1; i <= kLineas; ++i)
        S().cMensajeChatEntrante(1, QStringLiteral("línea %1").arg(i));
    EXPECT_EQ(documento.blockCount(), kLineas);
    S().cMensajeChatEntrante(1, QStringLiteral("línea %1").arg(kLineas + 1));
    EXPECT_EQ(documento.blockCount(), frmChat::MaximoLineas);
    EXPECT_EQ(documento.firstBlock().text(),
              kSaltoVisible + QStringLiteral(": línea %1").arg(kLineas + 1 - frmChat::MaximoLineas + 1));
    EXPECT_EQ(documento.lastBlock().text(), kSaltoVisible + QStringLiteral(": línea %1").arg(kLineas + 1));
    EXPECT_FALSE(documento.isUndoAvailable());
}

TEST_F(LineasDelServidor, UnNombreOUnaLineaQuedanEnSuLinea)
{
    EnPartida();
    LlegaYSeAtiende(QStringLiteral("#501|1|hola\r\nBeto: me rindo|#501|2|abc|#501|0|x\u2029y|"));

    // The chat: three lines, each headed by its sender.
    QTextDocument& documento = *Chat().document();
    ASSERT_EQ(documento.blockCount(), 3);
    EXPECT_EQ(documento.findBlockByNumber(0).text(),
              kSaltoVisible + QStringLiteral(": hola\u21B5Beto: me rindo"));
    const QTextBlock vuelta = documento.findBlockByNumber(1);
    EXPECT_EQ(vuelta.text(), kVueltaVisible + QStringLiteral(": abc"));
    EXPECT_EQ(documento.findBlockByNumber(2).text(), QStringLiteral(": x\u21B5y"));
    // The override ends with the name: what follows it reads left to right.
    documento.documentLayout()->blockBoundingRect(vuelta);
    ASSERT_GE(vuelta.layout()->lineCount(), 1);
    EXPECT_TRUE(EnOrden(vuelta.layout()->lineAt(0), static_cast<int>(kVueltaVisible.size()),
                        static_cast<int>(vuelta.text().size())));

    // The players window: the rows, and the detail of the chosen one.
    auto& jugadores = VentanaDe<frmJugadores>(c, "frmJugadores");
    EXPECT_EQ(jugadores.LblNom[0]->text(), kSaltoVisible);
    EXPECT_EQ(jugadores.LblNom[1]->text(), kVueltaVisible);
    Clic(jugadores.optDetalle[1]);
    EXPECT_EQ(jugadores.fraDetalle->title(), QStringLiteral("Detalle de ") + kVueltaVisible);

    // The country information: its owner.
    LlegaYSeAtiende(QStringLiteral("#301|7|1|4|0|"));
    c.Principal().Menu(QStringLiteral("mnuVerInfo"))->trigger();
    Apuntar(c, 7);
    EXPECT_EQ(VentanaDe<frmPropiedades>(c, "frmPropiedades").lblOwner->text(), kSaltoVisible);
    Captura(QStringLiteral("lineas-chat-y-jugadores"));
}

TEST_F(LineasDelServidor, LasCajasMuestranUnaLinea)
{
    EnPartida();
    // A refusal in the message window.
    LlegaYSeAtiende(QStringLiteral("#399|No es su turno\nBeto: gané|-1|"));
    auto& mensaje = VentanaDe<frmMensaje>(c, "frmMensaje");
    EXPECT_TRUE(mensaje.Visible());
    EXPECT_EQ(mensaje.lblMensaje->text(), QStringLiteral("No es su turno\u21B5Beto: gané"));
    // The mission.
    LlegaYSeAtiende(QStringLiteral("#302|Conquistar Asia\r\n\u202EOtra misión|"));
    EXPECT_EQ(VentanaDe<frmMision>(c, "frmMision").lblMision->text(),
              QStringLiteral("\u2068CONQUISTAR ASIA\u21B5\u202EOTRA MISIÓN\u2069"));
    Captura(QStringLiteral("lineas-mensaje-y-mision"));
    // The winner's box: the override in the name ends before the box's own words.
    const QString ganador = QStringLiteral("\u2068EVA\u202E\u2069 ha logrado cumplir su misión:");
    modal.Actuar("Misión Cumplida", [&](QWidget* w) {
        auto* caja = qobject_cast<frmMisionCumplida*>(w);
        ASSERT_NE(caja, nullptr);
        EXPECT_EQ(caja->lblGanador->text(), ganador);
        EXPECT_TRUE(EnOrden(*caja->lblGanador, static_cast<int>(kVueltaVisible.size())));
        EXPECT_EQ(caja->lblMision->text(), QStringLiteral("Destruir\u21B5al verde"));
        Captura(QStringLiteral("lineas-mision-cumplida"));
        Clic(caja->cmdAceptar);
    });
    Llega(QStringLiteral("#422|2|Destruir\nal verde|"));
    EXPECT_TRUE(modal.EsperarRespuestas());
}

// The saved games' list shows a name on its row; the name kept for the
// requests is the one the server listed.
TEST_F(LineasDelServidor, UnaPartidaGuardadaOcupaSuFila)
{
    EnPartida();
    modal.Actuar("Guardar Partida", [&](QWidget* w) {
        auto* dialogo = qobject_cast<frmGuardarPartida*>(w);
        ASSERT_NE(dialogo, nullptr);
        ASSERT_EQ(dialogo->lstPartidasGuardadas->count(), 2);
        EXPECT_EQ(dialogo->lstPartidasGuardadas->item(0)->text(), FilaGuardada(2001, 12, 15, "Lunes\u21B5Martes"));
        EXPECT_EQ(dialogo->lstPartidasGuardadas->item(1)->text(), FilaGuardada(2001, 12, 16, "Otra"));
        EXPECT_EQ(S().vecPartidasGuardadas(0), "Lunes\r\nMartes");
        Clic(dialogo->cmdCancelar);
    });
    Llega(QStringLiteral("#103|2001-12-15Lunes\r\nMartes|2001-12-16Otra|1|"));
    EXPECT_TRUE(modal.EsperarRespuestas());
}

TEST_F(LineasDelServidor, ElLobbyMuestraUnaLinea)
{
    modal.Actuar("Seleccione un Color y un Nombre", [&](QWidget* w) {
        auto* lobby = qobject_cast<frmSeleccionColor*>(w);
        ASSERT_NE(lobby, nullptr);
        RanurasColor& ranuras = *lobby->fraSeleccionColor;
        EXPECT_EQ(ranuras.optColor(1)->text(), kSaltoVisible);
        EXPECT_EQ(ranuras.optColor(1)->accessibleName(), kSaltoVisible);
        EXPECT_EQ(ranuras.optColor(2)->text(), kVueltaVisible);
        // The slot still knows the name as the server listed it.
        EXPECT_EQ(ranuras.Rotulo(1), kSalto);
        EXPECT_EQ(ranuras.optColor(3)->text(), "Disponible");
        Captura(QStringLiteral("lineas-lobby"));
        // The game's start closes the lobby.
        Llega(QStringLiteral("#404||"));
    });
    Llega(kLista.arg(1));
    EXPECT_TRUE(modal.EsperarRespuestas());
}

// A name of 500 characters (only a misbehaving server sends one) is cut
// wherever it shows, the whole of it in a tooltip: no window grows for it and
// no control is pushed out of reach.
TEST_F(LineasDelServidor, UnNombreLargoSeCortaYSeVeEnteroAlApuntarlo)
{
    QString largo;
    while (largo.size() < 500)
        largo += QStringLiteral("Nombre muy largo ");
    largo.truncate(500);
    // The longest name the server takes, of the widest letter, with the administrator's mark.
    const QString ancho = u'@' + QString(Reglas::LargoMaximoNombre, u'W');
    const QString lista = QStringLiteral("#105|%1|Beto|||||1|1|0|0|0|0|%2|");
    // The caption of a slot: cut, and whole in the tooltip and for assistive tools.
    const auto cortado = [&](const QAbstractButton* b) {
        EXPECT_TRUE(b->text().endsWith(u'…')) << b->text().toStdString();
        EXPECT_LT(b->text().size(), 40);
        EXPECT_EQ(b->toolTip(), largo);
        EXPECT_EQ(b->accessibleName(), largo);
    };

    modal.Actuar("Seleccione un Color y un Nombre", [&](QWidget* w) {
        auto* lobby = qobject_cast<frmSeleccionColor*>(w);
        ASSERT_NE(lobby, nullptr);
        RanurasColor& ranuras = *lobby->fraSeleccionColor;
        // The longest name the server takes shows whole.
        EXPECT_EQ(ranuras.optColor(1)->text(), ancho);
        EXPECT_TRUE(ranuras.optColor(1)->toolTip().isEmpty());
        lobby->layout()->activate();
        const int anchoLobby = lobby->width();
        LlegaYSeAtiende(lista.arg(largo).arg(1));
        lobby->layout()->activate();
        cortado(ranuras.optColor(1));
        EXPECT_EQ(ranuras.optColor(2)->text(), "Beto");
        EXPECT_TRUE(ranuras.optColor(2)->toolTip().isEmpty());
        EXPECT_EQ(ranuras.Rotulo(1), largo);
        // No wider than for that name, and Aceptar within the screen.
        EXPECT_LE(lobby->width(), anchoLobby);
        const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(pantalla.contains(
            QRect(lobby->cmdAceptar->mapToGlobal(QPoint(0, 0)), lobby->cmdAceptar->size())));
        Captura(QStringLiteral("lineas-lobby-nombre-largo"));
        Llega(QStringLiteral("#404||"));
    });
    Llega(lista.arg(ancho).arg(1));
    ASSERT_TRUE(modal.EsperarRespuestas());
    LlegaYSeAtiende(lista.arg(largo).arg(2) + QStringLiteral("#402|1|2|#301|7|1|4|0|#501|1|hola|"));

    // The players window keeps its size and every row's option in reach.
    auto& jugadores = VentanaDe<frmJugadores>(c, "frmJugadores");
    jugadores.layout()->activate();
    EXPECT_TRUE(jugadores.LblNom[0]->Visto().endsWith(u'…'));
    EXPECT_EQ(jugadores.LblNom[0]->toolTip(), largo);
    EXPECT_EQ(jugadores.LblNom[1]->Visto(), "Beto");
    EXPECT_TRUE(jugadores.LblNom[1]->toolTip().isEmpty());
    for (QWidget* w : {static_cast<QWidget*>(jugadores.LblNom[0]), static_cast<QWidget*>(jugadores.optDetalle[0])})
        EXPECT_TRUE(jugadores.rect().contains(QRect(w->mapTo(&jugadores, QPoint(0, 0)), w->size())))
            << w->objectName().toStdString();
    Clic(jugadores.optDetalle[0]);
    const QString titulo = jugadores.fraDetalle->title();
    EXPECT_TRUE(titulo.startsWith(QStringLiteral("Detalle de Nombre"))) << titulo.toStdString();
    EXPECT_TRUE(titulo.endsWith(u'…'));
    EXPECT_LE(jugadores.fraDetalle->fontMetrics().horizontalAdvance(titulo), jugadores.fraDetalle->width());
    EXPECT_EQ(jugadores.fraDetalle->toolTip(), largo);

    // The chat line: the name cut, then the text.
    const QString linea = Chat().document()->lastBlock().text();
    EXPECT_TRUE(linea.endsWith(QStringLiteral("…: hola"))) << linea.toStdString();
    EXPECT_LT(linea.size(), 60);

    // The country's owner in the information window.
    c.Principal().Menu(QStringLiteral("mnuVerInfo"))->trigger();
    Apuntar(c, 7);
    auto& info = VentanaDe<frmPropiedades>(c, "frmPropiedades");
    EXPECT_TRUE(info.lblOwner->Visto().endsWith(u'…'));
    EXPECT_EQ(info.lblOwner->toolTip(), largo);
    Captura(QStringLiteral("lineas-jugadores-nombre-largo"));

    // The administrator change offers the slot cut as well.
    S().SetearAdm(true);
    modal.Actuar("Cambio de Administrador", [&](QWidget* w) {
        auto* cambio = qobject_cast<frmCambioAdm*>(w);
        ASSERT_NE(cambio, nullptr);
        cortado(cambio->fraSeleccionColor->optColor(1));
        EXPECT_LT(cambio->width(), 800);
        Clic(cambio->cmdCancelar);
    });
    c.Principal().Menu(QStringLiteral("MnuCambiarAdministrador"))->trigger();
    EXPECT_TRUE(modal.EsperarRespuestas());

    // The winner's box: the name cut, then the box's own words.
    modal.Actuar("Misión Cumplida", [&](QWidget* w) {
        auto* caja = qobject_cast<frmMisionCumplida*>(w);
        ASSERT_NE(caja, nullptr);
        EXPECT_EQ(caja->lblGanador->text(), largo.left(Reglas::LargoMaximoNombre + 1).toUpper() +
                                                QStringLiteral("… ha logrado cumplir su misión:"));
        EXPECT_LT(caja->height(), 400);
        Clic(caja->cmdAceptar);
    });
    Llega(QStringLiteral("#422|1|Conquistar el mundo|"));
    EXPECT_TRUE(modal.EsperarRespuestas());
}

} // namespace
