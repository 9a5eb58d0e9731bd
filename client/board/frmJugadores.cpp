/*
 * Keeps six rows of widgets in step with the session's players and shows the figures of the chosen
 * one. Rows follow the seats while the session is indexed by colour, so the updates go through
 * colours 1 to 6 and turn each into a row with Fila. A choice comes from an option button, or from
 * a click on a label caught by the event filter, and passes through optDetalle_Click to
 * ActualizarDetalleJugadores. ActualizarRonda decides which rows show; Actualizar only refreshes
 * the names and their greying.
 */
#include "frmJugadores.h"

#include "AyudaVentanas.h"
#include "LineaVisible.h"
#include "Pinturas.h"
#include "RotuloValor.h"
#include "mdlCliente.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const char* const kVentana = "frmJugadores";
const QColor kFondoNombre{0xFF, 0xFF, 0xC0};
const QColor kFondoTurno{0xFF, 0xC0, 0x80};
const QColor kFondoValor{0xFF, 0xC0, 0x80};

} // namespace

frmJugadores::frmJugadores(cliente::mdlCliente& sesion, QWidget* parent)
    : VentanaHija(parent), sesion_(sesion), grupo_(new QButtonGroup(this)),
      logo_(Pinturas::Logo(qApp->devicePixelRatio()))
{
    setObjectName(QStringLiteral("frmJugadores"));
    setWindowTitle(QStringLiteral("Jugadores"));
    setFixedSize(180, 372);
    auto* columna = new QVBoxLayout(this);
    // The top margin of 34 keeps the layout clear of the logo, which paintEvent draws from y = 5.
    columna->setContentsMargins(6, 34, 6, 6);
    columna->setSpacing(6);

    auto* ronda = new QGroupBox(QStringLiteral("Ronda"), this);
    ronda->setObjectName(QStringLiteral("fraRonda"));
    auto* filas = new QGridLayout(ronda);
    filas->setContentsMargins(6, 6, 6, 6);
    filas->setHorizontalSpacing(4);
    filas->setVerticalSpacing(8);
    for (int r = 0; r < 6; ++r) {
        const size_t i = static_cast<size_t>(r);
        LblCol[i] = Rotulo(ronda, "LblCol");
        LblCol[i]->setObjectName(QStringLiteral("LblCol_%1").arg(r));
        LblCol[i]->setAccessibleName(QStringLiteral("Color del asiento %1").arg(r + 1));
        LblCol[i]->setFixedSize(25, 19);
        Pintar(LblCol[i], Qt::white);
        LblNom[i] = new RotuloNombre(ronda, "LblNom", QStringLiteral("Jugador del asiento %1").arg(r + 1));
        LblNom[i]->setObjectName(QStringLiteral("LblNom_%1").arg(r));
        LblNom[i]->setAlignment(Qt::AlignCenter);
        LblNom[i]->setFixedHeight(19);
        Pintar(LblNom[i], kFondoNombre);
        optDetalle[i] = new QRadioButton(ronda);
        optDetalle[i]->setObjectName(QStringLiteral("optDetalle_%1").arg(r));
        optDetalle[i]->setAccessibleName(QStringLiteral("Ver el detalle del asiento %1").arg(r + 1));
        // The row is the button's id in the group, so checkedId() gives a row from 0 to 5, or -1
        // when none is chosen.
        grupo_->addButton(optDetalle[i], r);
        // toggled comes both from the button let go and from the one chosen, and only the second
        // may fill the details. It also comes when code calls setChecked, which ActualizarRonda,
        // eventFilter and RepetirDetalle rely on.
        connect(optDetalle[i], &QRadioButton::toggled, this, [this, r](bool elegido) {
            if (elegido)
                optDetalle_Click(r);
        });
        for (QLabel* l : std::initializer_list<QLabel*>{LblCol[i], LblNom[i]}) {
            // A QLabel has no clicked signal, so eventFilter watches for the mouse release on it.
            l->installEventFilter(this);
            l->hide();
        }
        optDetalle[i]->hide();
        filas->addWidget(LblCol[i], r, 0);
        filas->addWidget(LblNom[i], r, 1);
        filas->addWidget(optDetalle[i], r, 2);
        // Hidden widgets take no room in a layout; the minimum height keeps the place of an empty
        // seat so the other rows do not move up.
        filas->setRowMinimumHeight(r, 19);
    }
    filas->setColumnStretch(1, 1);
    columna->addWidget(ronda);

    fraDetalle = new QGroupBox(QStringLiteral("Detalle"), this);
    fraDetalle->setObjectName(QStringLiteral("fraDetalle"));
    auto* detalle = new QGridLayout(fraDetalle);
    detalle->setContentsMargins(6, 6, 6, 6);
    detalle->setVerticalSpacing(4);
    struct Fila {
        const char* titulo;
        const char* nombre;
        QLabel** valor;
    };
    // Each entry holds the address of a member pointer, so the loop below can store the label it
    // creates in the right member.
    const Fila detalles[] = {{"Países:", "lblCantPaises", &lblCantPaises},
                             {"Tropas:", "lblCantTropas", &lblCantTropas},
                             {"Tropas Disponibles:", "lblTropasDisponibles", &lblTropasDisponibles},
                             {"Tarjetas:", "lblCantTarjetas", &lblCantTarjetas},
                             {"Canjes Realizados:", "lblCanje", &lblCanje}};
    int k = 0;
    for (const Fila& f : detalles) {
        const QString titulo = QString::fromUtf8(f.titulo);
        detalle->addWidget(Rotulo(fraDetalle, "lblTitulo", titulo), k, 0);
        // chopped(1) drops the colon: "Países:" is handed on as "Países".
        QLabel* v = new RotuloValor(fraDetalle, f.nombre, titulo.chopped(1));
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setIndent(3);
        v->setFixedSize(30, 19);
        Pintar(v, kFondoValor);
        detalle->addWidget(v, k++, 1);
        *f.valor = v;
    }
    columna->addWidget(fraDetalle);
    columna->addStretch(1);
    // This comes last because choosing the player's own row can run optDetalle_Click, which writes
    // to the detail labels created above.
    ActualizarRonda();
}

void frmJugadores::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    // The image size is in device pixels and the painter works in logical ones: a logo 240 wide at
    // ratio 2 counts as 120 and starts at x = (180 - 120) / 2 = 30.
    const QSize tamano = logo_.size() / logo_.devicePixelRatio();
    pintor.drawImage((width() - tamano.width()) / 2, 5, logo_);
}

bool frmJugadores::eventFilter(QObject* objeto, QEvent* evento)
{
    // A click on a row's colour or name chooses that row.
    if (evento->type() == QEvent::MouseButtonRelease)
        for (int r = 0; r < 6; ++r)
            if (objeto == LblCol[static_cast<size_t>(r)] || objeto == LblNom[static_cast<size_t>(r)])
                optDetalle[static_cast<size_t>(r)]->setChecked(true);
    // The event is passed on, not consumed, so the label still gets its release.
    return VentanaHija::eventFilter(objeto, evento);
}

// Orden counts seats from 1, so seat 3 is row 2; a value outside 1 to 6 gives -1, which callers
// must test before using it as an index.
int frmJugadores::Fila(std::int16_t color) const
{
    const int asiento = sesion_.vecJugadores(color).Orden;
    return asiento >= 1 && asiento <= 6 ? asiento - 1 : -1;
}

QRadioButton* frmJugadores::Opcion(int fila) const
{
    if (fila < 0 || fila > 5)
        cliente::ErrorSubindice();
    return optDetalle[static_cast<size_t>(fila)];
}

void frmJugadores::ActualizarRonda()
{
    sesion_.Atrapar(
        "ActualizarRonda",
        [this] {
            // All rows are hidden first, because the loop over colours does not reach a seat that
            // no colour holds any more.
            for (int r = 0; r < 6; ++r) {
                LblCol[static_cast<size_t>(r)]->hide();
                LblNom[static_cast<size_t>(r)]->hide();
                optDetalle[static_cast<size_t>(r)]->hide();
            }
            for (std::int16_t c = 1; c <= 6; ++c) {
                const int r = Fila(c);
                // A colour without a seat has no row: it is skipped, the others still show.
                if (r < 0)
                    continue;
                // If the own row was not chosen yet, checking it sends toggled and fills the
                // details at once. This happens before the connection test, so it does not depend
                // on the row being shown.
                if (c == sesion_.intMiColor)
                    optDetalle[static_cast<size_t>(r)]->setChecked(true);
                const cliente::RegistroJugador& j = sesion_.vecJugadores(c);
                if (j.TipoConexion == 0)
                    continue;
                const size_t i = static_cast<size_t>(r);
                LblCol[i]->show();
                LblNom[i]->show();
                optDetalle[i]->show();
                Pintar(LblCol[i], ColorBGR(sesion_.vecColores(c)));
                LblNom[i]->Nombre(cliente::LineaVisible(j.Nombre));
            }
            Actualizar();
        },
        kVentana);
}

void frmJugadores::ActualizarTurno(std::int16_t colorActual)
{
    sesion_.Atrapar(
        "ActualizarTurno",
        [&] {
            // The loop visits each seated colour, not just the current one, so the mark leaves the
            // previous player as it reaches the next. A colour outside 1 to 6 clears them all.
            for (std::int16_t c = 1; c <= 6; ++c) {
                const int r = Fila(c);
                if (r < 0)
                    continue;
                MarcarTurno(LblNom[static_cast<size_t>(r)], c == colorActual);
            }
        },
        kVentana);
}

void frmJugadores::MarcarTurno(QLabel* nombre, bool turno)
{
    Pintar(nombre, turno ? kFondoTurno : kFondoNombre);
    QFont fuente = nombre->font();
    fuente.setBold(turno);
    nombre->setFont(fuente);
}

void frmJugadores::Limpiar()
{
    sesion_.Atrapar(
        "Limpiar",
        [this] {
            // No row stays chosen: a group of option buttons lets go of its choice only when not exclusive.
            grupo_->setExclusive(false);
            for (size_t i = 0; i < 6; ++i) {
                for (QWidget* w : std::initializer_list<QWidget*>{LblCol[i], LblNom[i], optDetalle[i]})
                    w->hide();
                // Unchecking sends toggled with false, which the constructor's handler ignores, so
                // the details are not filled again while they are being cleared.
                optDetalle[i]->setChecked(false);
                LblNom[i]->Nombre(QString());
                LblNom[i]->setEnabled(true);
                MarcarTurno(LblNom[i], false);
            }
            // Exclusive choice comes back only after the loop has released the buttons; from here
            // on, choosing one row lets go of the other.
            grupo_->setExclusive(true);
            fraDetalle->setTitle(QStringLiteral("Detalle"));
            for (QLabel* valor : {lblCantPaises, lblCantTropas, lblTropasDisponibles, lblCantTarjetas, lblCanje})
                valor->clear();
        },
        kVentana);
}

void frmJugadores::Actualizar()
{
    sesion_.Atrapar(
        "Actualizar",
        [this] {
            // Below this state the names and their greying stay as they are. The test relies on
            // the numeric order of the states.
            if (sesion_.lngEstadoCliente < cliente::mdlCliente::EsperandoTurno)
                return;
            for (std::int16_t c = 1; c <= 6; ++c) {
                const int r = Fila(c);
                const cliente::RegistroJugador& j = sesion_.vecJugadores(c);
                if (r < 0 || j.TipoConexion == 0)
                    continue;
                RotuloNombre* nombre = LblNom[static_cast<size_t>(r)];
                // Only TipoConexion 1 leaves the name enabled. 0 was skipped above, so the
                // remaining values show the row greyed.
                nombre->setEnabled(j.TipoConexion == 1);
                nombre->Nombre(cliente::LineaVisible(j.Nombre));
            }
        },
        kVentana);
}

void frmJugadores::optDetalle_Click(int fila)
{
    sesion_.Atrapar(
        "optDetalle_Click",
        [&] {
            // The row is turned back into a colour by asking each colour for its row; a seat
            // without a colour does nothing.
            for (std::int16_t c = 1; c <= 6; ++c)
                if (Fila(c) == fila) {
                    ActualizarDetalleJugadores(c);
                    sesion_.cMostrarTropasDisponibles(c);
                }
        },
        kVentana);
}

void frmJugadores::ActualizarDetalleJugadores(std::int16_t color)
{
    sesion_.Atrapar(
        "ActualizarDetalleJugadores",
        [&] {
            // News of a seated player whose row is not the chosen one must not overwrite the
            // figures on show.
            if (!Opcion(std::max(Fila(color), 0))->isChecked())
                return;
            const cliente::RegistroJugador& j = sesion_.vecJugadores(color);
            // The title keeps within the frame, whose width the window fixes.
            const QString titulo = QStringLiteral("Detalle de ");
            // The nickname gets what the prefix leaves, less 16 pixels: in a frame 168 wide with a
            // prefix of 70, that is 82. The max below keeps the width passed on at 1 or more.
            const int libre = fraDetalle->width() - fraDetalle->fontMetrics().horizontalAdvance(titulo) - 16;
            fraDetalle->setTitle(titulo + SinTeclaDeAcceso(NombreCorto(j.Nombre, fraDetalle, std::max(libre, 1))));
            lblCanje->setText(QString::number(j.Canjes));
            lblCantPaises->setText(QString::number(sesion_.CantidadPaises(color)));
            lblCantTarjetas->setText(QString::number(j.CantTarjetas));
            lblCantTropas->setText(QString::number(sesion_.CantidadTropas(color)));
            lblTropasDisponibles->setText(QString::number(j.TropasDisponibles));
        },
        kVentana);
}

void frmJugadores::ActualizarDetalleJugadorSeleccionado()
{
    // With no row chosen checkedId() is -1 and row 0 is used instead. Its details stay as they
    // are, since its button is not checked, but the session's cMostrarTropasDisponibles is still
    // called if a colour holds that seat.
    sesion_.Atrapar(
        "ActualizarDetalleJugadorSeleccionado",
        [this] { optDetalle_Click(std::max(grupo_->checkedId(), 0)); },
        kVentana);
}

void frmJugadores::RepetirDetalle(int indice)
{
    sesion_.Atrapar(
        "RepetirDetalle",
        [&] {
            // Choosing the row that is chosen already would not run its click.
            QRadioButton* opcion = Opcion(indice);
            // Either branch runs optDetalle_Click once: directly here, or through the toggled
            // signal when the button changes.
            if (opcion->isChecked())
                optDetalle_Click(indice);
            else
                opcion->setChecked(true);
        },
        kVentana);
}

void frmJugadores::RepetirDetalleSeleccionado()
{
    sesion_.Atrapar(
        "RepetirDetalleSeleccionado",
        [this] {
            // With no row chosen nothing happens, where ActualizarDetalleJugadorSeleccionado would
            // fall back to row 0.
            if (grupo_->checkedId() >= 0)
                optDetalle_Click(grupo_->checkedId());
        },
        kVentana);
}
