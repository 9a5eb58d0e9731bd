/*
 * Shows the player's five card slots and turns clicks and pointer moves on them into a selection
 * and an effect on the board. The labels send their mouse events through eventFilter, which finds
 * the slot and calls the click or move handler. The selection has no variable of its own: a slot
 * is selected while its selection frame is not hidden. Slots count from 0 here and from 1 in the
 * session's vecTarjetas, and a card whose Pais is 0 is an empty slot. Session work runs inside
 * sesion_.Atrapar, labelled with the handler's name.
 */
#include "frmTarjetas.h"

#include "AyudaVentanas.h"
#include "RotuloValor.h"
#include "frmMapa.h"
#include "mdlCliente.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

namespace {

const char* const kVentana = "frmTarjetas";
const QColor kSeleccion{0xC0, 0x40, 0x00};

// Makes a hidden border frame to lay over a card. It lets mouse events through, so the labels
// below still get them, and the style names the frame's own object name, so the border applies to
// that frame alone. With shpTarjeta_0, width 2 and its blue the rule reads "QFrame#shpTarjeta_0 {
// border: 2px solid #3060b0; ...".
QFrame* Recuadro(QWidget* padre, const QString& nombre, const QColor& color, int ancho)
{
    auto* f = new QFrame(padre);
    f->setObjectName(nombre);
    f->setAttribute(Qt::WA_TransparentForMouseEvents);
    f->setStyleSheet(QStringLiteral("QFrame#%1 { border: %2px solid %3; background: transparent; }")
                         .arg(nombre)
                         .arg(ancho)
                         .arg(color.name()));
    f->hide();
    return f;
}

} // namespace

// Works out the selection after a click on slot k, which must be 0 to 4, without touching any
// widget. The state sets how many cards may be selected: three while adding troops, one after
// taking a card, none otherwise. A click on an empty slot, or in a state with limit 0, gives the
// selection back unchanged.
std::array<bool, 5> SeleccionTrasClic(long estado, std::array<bool, 5> seleccion, int k, bool conCarta)
{
    const int limite = estado == cliente::mdlCliente::AgregandoTropas ? 3
                       : (estado == cliente::mdlCliente::TarjetaTomada ||
                          estado == cliente::mdlCliente::TarjetaTomadaYCobrada)
                           ? 1
                           : 0;
    if (limite == 0 || !conCarta)
        return seleccion;
    // Counts the selected slots other than k, so the clicked card's own state does not use up the
    // limit.
    int otras = 0;
    for (int i = 0; i < 5; ++i)
        otras += i != k && seleccion[static_cast<size_t>(i)];
    bool& esta = seleccion[static_cast<size_t>(k)];
    // A selected card can be switched off even at the limit. With 0, 1 and 2 selected and limit 3,
    // a click on 1 leaves 0 and 2.
    if (otras < limite || esta) {
        esta = !esta;
    } else {
        // The limit is already full, so the click starts a new selection: with 0, 1 and 2
        // selected, a click on 3 leaves only 3. With limit 1 this moves the selection from card to
        // card.
        seleccion.fill(false);
        esta = true;
    }
    return seleccion;
}

frmTarjetas::frmTarjetas(cliente::mdlCliente& sesion, frmMapa& mapa, QWidget* parent)
    : VentanaHija(parent), sesion_(sesion), mapa_(mapa), ImageList1(Pinturas::ListaFiguras(qApp->devicePixelRatio())),
      vacia_(Pinturas::TarjetaVacia(qApp->devicePixelRatio()))
{
    setObjectName(QStringLiteral("frmTarjetas"));
    setWindowTitle(QStringLiteral("Mis Tarjetas"));
    setFixedSize(528, 204);
    auto* Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setGeometry(2, 2, 524, 172);
    const QSize carta = vacia_.size() / vacia_.devicePixelRatio();
    // Two lines of a narrow face fit the longest name in the card's lower band.
    QFont nombre(QStringLiteral("DejaVu Serif Condensed"));
    nombre.setPixelSize(10);
    nombre.setBold(true);
    QFont cobrada(QStringLiteral("DejaVu Sans"));
    cobrada.setPixelSize(11);
    cobrada.setWeight(QFont::Black);
    int x = 90;
    for (int k = 0; k < 5; ++k) {
        const size_t i = static_cast<size_t>(k);
        // x is in twips, 15 to a pixel, and is divided anew for each slot so that rounding does
        // not add up: the left edges are 6, 109, 213, 317 and 420.
        const int izquierda = x / 15;
        imgTarjeta[i] = Rotulo(Frame1, "imgTarjeta");
        imgTarjeta[i]->setObjectName(QStringLiteral("imgTarjeta_%1").arg(k));
        imgTarjeta[i]->setAccessibleName(QStringLiteral("Tarjeta %1").arg(k + 1));
        imgTarjeta[i]->setGeometry(izquierda, 12, carta.width(), carta.height());
        lblTarjeta[i] = new RotuloValor(Frame1, "lblTarjeta", QStringLiteral("País de la tarjeta %1").arg(k + 1));
        lblTarjeta[i]->setObjectName(QStringLiteral("lblTarjeta_%1").arg(k));
        lblTarjeta[i]->setAlignment(Qt::AlignCenter);
        lblTarjeta[i]->setWordWrap(true);
        lblTarjeta[i]->setFont(nombre);
        ColorDeTexto(lblTarjeta[i], Pinturas::TextoVentanas);
        lblTarjeta[i]->setGeometry(izquierda + 10, 12 + 110, carta.width() - 20, 30);
        lblCobrada[i] = Rotulo(Frame1, "lblCobrada", QStringLiteral("COBRADA"));
        lblCobrada[i]->setObjectName(QStringLiteral("lblCobrada_%1").arg(k));
        lblCobrada[i]->setAlignment(Qt::AlignCenter);
        lblCobrada[i]->setFont(cobrada);
        Pintar(lblCobrada[i], QColor(0xFF, 0xFF, 0xC0), Pinturas::TextoVentanas, false);
        lblCobrada[i]->setGeometry(izquierda + 4, 12 + 6, carta.width() - 8, 16);
        lblCobrada[i]->hide();
        // Created after the labels, the frames lie above them, and the selection frame lies above
        // the pointer's.
        shpTarjeta[i] = Recuadro(Frame1, QStringLiteral("shpTarjeta_%1").arg(k), QColor(0x30, 0x60, 0xB0), 2);
        shpTarjetaSel[i] = Recuadro(Frame1, QStringLiteral("shpTarjetaSel_%1").arg(k), kSeleccion, 3);
        for (QFrame* f : {shpTarjeta[i], shpTarjetaSel[i]})
            f->setGeometry(imgTarjeta[i]->geometry().adjusted(-3, -3, 3, 3));
        for (QLabel* l : {imgTarjeta[i], lblTarjeta[i], lblCobrada[i]}) {
            // Without tracking, Qt sends moves only while a button is held. All three labels are
            // watched because the name and the COBRADA band cover parts of the picture and take
            // the mouse there.
            l->setMouseTracking(true);
            l->installEventFilter(this);
        }
        x += 1455 + 100;
    }
    cmdCobrar_ = new QPushButton(QStringLiteral("Cobrar"), this);
    cmdCobrar_->setObjectName(QStringLiteral("cmdCobrar"));
    cmdCanjear_ = new QPushButton(QStringLiteral("Canjear"), this);
    cmdCanjear_->setObjectName(QStringLiteral("cmdCanjear"));
    int izquierda = 176;
    for (QPushButton* b : {cmdCobrar_, cmdCanjear_}) {
        b->setAccessibleName(b->text());
        b->setGeometry(izquierda, 178, 84, 24);
        izquierda += 96;
    }
    connect(cmdCobrar_, &QPushButton::clicked, this,
            [this] { sesion_.Atrapar("cmdCobrar_Click", [this] { sesion_.cCobrarTarjeta(); }, kVentana); });
    connect(cmdCanjear_, &QPushButton::clicked, this,
            [this] { sesion_.Atrapar("cmdCanjear_Click", [this] { sesion_.cCanjearTarjeta(); }, kVentana); });
    // Comes last because it writes into the labels made above.
    Actualizar();
}

// Checks the slot while it is still an int; converted first, -1 would become a huge index.
size_t frmTarjetas::Ranura(int k)
{
    if (k < 0 || k > 4)
        cliente::ErrorSubindice();
    return static_cast<size_t>(k);
}

// Takes the window's frame, which must not be null, so that eventFilter can tell its events from
// the labels'.
void frmTarjetas::Vigilar(QWidget* marco)
{
    marco_ = marco;
    marco->installEventFilter(this);
}

bool frmTarjetas::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == marco_) {
        // Closing the card window clears the board's marks; the false below lets the close go on.
        if (evento->type() == QEvent::Close)
            sesion_.Atrapar("Form_QueryUnload", [this] { mapa_.LimpiarMapa(); }, kVentana);
        return false;
    }
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::MouseButtonRelease || tipo == QEvent::MouseMove)
        for (int k = 0; k < 5; ++k) {
            const size_t i = static_cast<size_t>(k);
            if (objeto != imgTarjeta[i] && objeto != lblTarjeta[i] && objeto != lblCobrada[i])
                continue;
            if (tipo == QEvent::MouseButtonRelease)
                imgTarjeta_Click(k);
            else
                imgTarjeta_MouseMove(k);
        }
    return VentanaHija::eventFilter(objeto, evento);
}

// Rewrites the picture, name and COBRADA band of all five slots from the session. Both branches
// set the same parts, so nothing of an earlier card stays behind. The selection frames are left as
// they are; they are cleared through DeseleccionarTarjetas or OcultarSeleccion.
void frmTarjetas::Actualizar()
{
    sesion_.Atrapar(
        "Actualizar",
        [this] {
            for (int k = 0; k < 5; ++k) {
                const size_t i = static_cast<size_t>(k);
                const cliente::RegistroTarjeta& t = sesion_.vecTarjetas(k + 1);
                if (t.Pais != 0) {
                    imgTarjeta[i]->setPixmap(QPixmap::fromImage(ImageList1.Imagen(t.Figura)));
                    const QString nombre = sesion_.vecPaises(t.Pais).Nombre.toUpper();
                    lblTarjeta[i]->setText(nombre);
                    imgTarjeta[i]->setAccessibleDescription(nombre);
                    lblCobrada[i]->setVisible(t.Cobrada);
                } else {
                    imgTarjeta[i]->setPixmap(QPixmap::fromImage(vacia_));
                    lblTarjeta[i]->clear();
                    imgTarjeta[i]->setAccessibleDescription(QStringLiteral("Vacía"));
                    lblCobrada[i]->hide();
                }
            }
        },
        kVentana);
}

// Reads the selection back from the frames, lets SeleccionTrasClic decide, and writes all five
// frames, since one click can also deselect other cards.
void frmTarjetas::imgTarjeta_Click(int k)
{
    sesion_.Atrapar(
        "imgTarjeta_Click",
        [&] {
            std::array<bool, 5> seleccion{};
            for (int i = 0; i < 5; ++i)
                seleccion[static_cast<size_t>(i)] = Seleccionada(i);
            seleccion = SeleccionTrasClic(sesion_.lngEstadoCliente, seleccion, k, sesion_.vecTarjetas(k + 1).Pais != 0);
            for (int i = 0; i < 5; ++i)
                shpTarjetaSel[static_cast<size_t>(i)]->setVisible(seleccion[static_cast<size_t>(i)]);
        },
        kVentana);
}

// Shares byPaisActual and byPaisAnterior with the board, so a move over a card counts as the
// pointer moving to that country. Does nothing while the board is not visible.
void frmTarjetas::imgTarjeta_MouseMove(int k)
{
    sesion_.Atrapar(
        "imgTarjeta_MouseMove",
        [&] {
            if (!mapa_.Visible())
                return;
            const std::uint8_t candidato = sesion_.vecTarjetas(k + 1).Pais;
            // Moves come in streams; only a change of country runs the effect.
            if (candidato == mapa_.byPaisAnterior)
                return;
            // The card's country gets the board's full pointer effect, in any state.
            mapa_.byPaisActual = candidato;
            mapa_.EjecutarOnMouseOver(mapa_.byPaisActual, mapa_.byPaisAnterior, true);
            // Updated after the call, which needs the old country. Going from country 4 to a card
            // of 9 runs the effect with 9 and 4, and the next move over that card returns early.
            mapa_.byPaisAnterior = candidato;
            for (QFrame* f : shpTarjeta)
                f->hide();
            // An empty slot has no country: the effect still runs with 0 and the earlier frame
            // goes, but no new one shows.
            if (candidato != 0)
                shpTarjeta[Ranura(k)]->show();
        },
        kVentana);
}

void frmTarjetas::DeseleccionarTarjetas()
{
    for (QFrame* f : shpTarjetaSel)
        f->hide();
}

bool frmTarjetas::Seleccionada(int marco) const
{
    // isHidden() tells whether the frame itself was hidden, while isVisible() would also be false
    // whenever the card window is not on screen, and the selection would seem lost.
    return !shpTarjetaSel[Ranura(marco)]->isHidden();
}

void frmTarjetas::OcultarSeleccion(int marco)
{
    shpTarjetaSel[Ranura(marco)]->hide();
}

// A disabled button sends no clicked signal for the mouse or keyboard, so this also decides
// whether the player can reach cCanjearTarjeta; cmdCobrar does the same for cCobrarTarjeta.
void frmTarjetas::cmdCanjear(bool habilitado)
{
    cmdCanjear_->setEnabled(habilitado);
}

void frmTarjetas::cmdCobrar(bool habilitado)
{
    cmdCobrar_->setEnabled(habilitado);
}
