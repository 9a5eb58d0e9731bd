/*
 * Shows six colour slots, each a chip beside a radio button, and reports which one is chosen.
 * Callers label and enable the slots through Rotular, often with a rule such as RanuraLobby or
 * RanuraCambioAdm, which turn a player's record into a text and an enabled flag. A click on a chip
 * is passed to its radio button, so both ways of choosing reach alElegir. Colours run from 1 to 6
 * and serve as index into the arrays and as button id; 0 means no choice.
 */
#include "RanurasColor.h"

#include "AyudaVentanas.h"
#include "LineaVisible.h"
#include "Pinturas.h"
#include "Registros.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>

namespace {

// A chip keeps its colour when its slot cannot be chosen: the colour tells whose slot it is.
class Ficha : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // QLabel would grey the picture of a disabled label, so it is drawn directly, centred. Sizes
    // are in device-independent units, like width() and height(): an image 32 pixels wide at ratio
    // 2 counts as 16, and in a label 20 wide starts at x = 2.
    void paintEvent(QPaintEvent*) override
    {
        const QPixmap imagen = pixmap();
        const QSizeF tamano = imagen.deviceIndependentSize();
        QPainter(this).drawPixmap(QPointF((width() - tamano.width()) / 2, (height() - tamano.height()) / 2), imagen);
    }
};

} // namespace

RanurasColor::RanurasColor(const QString& titulo, QWidget* padre)
    : QGroupBox(titulo, padre), grupo_(new QButtonGroup(this)), rejilla_(new QGridLayout(this))
{
    setObjectName(QStringLiteral("fraSeleccionColor"));
    const Pinturas::ListaImagenes chips = Pinturas::ListaFichas(qApp->devicePixelRatio());
    rejilla_->setHorizontalSpacing(6);
    rejilla_->setVerticalSpacing(6);
    rejilla_->setColumnStretch(1, 1);
    rejilla_->setColumnStretch(3, 1);
    rejilla_->setColumnMinimumWidth(1, 130);
    rejilla_->setColumnMinimumWidth(3, 130);
    for (int c = 1; c <= 6; ++c) {
        auto* ficha = new Ficha(this);
        ficha->setObjectName(QStringLiteral("imgFicha%1").arg(c));
        ficha->setPixmap(QPixmap::fromImage(chips.Imagen(c)));
        ficha->setAccessibleName(QStringLiteral("Ficha del color %1").arg(c));
        ficha->installEventFilter(this);
        auto* opcion = new QRadioButton(this);
        opcion->setObjectName(QStringLiteral("optColor%1").arg(c));
        // Until the players' list labels it.
        opcion->setAccessibleName(QStringLiteral("Color %1").arg(c));
        // Nothing can be chosen until Rotular enables the slot.
        opcion->setEnabled(false);
        grupo_->addButton(opcion, c);
        // Colours 1 to 3 fill the left pair of columns and 4 to 6 the right. Colour 5 gets row 1,
        // with its chip in column 2 and its button in column 3.
        const int fila = (c - 1) % 3;
        const int columna = c <= 3 ? 0 : 2;
        rejilla_->addWidget(ficha, fila, columna);
        rejilla_->addWidget(opcion, fila, columna + 1);
        fichas_[static_cast<size_t>(c)] = ficha;
        opciones_[static_cast<size_t>(c)] = opcion;
        // The clicked signal follows a user's click or click(), not setChecked, so Desmarcar
        // clears a slot without calling alElegir.
        connect(opcion, &QRadioButton::clicked, this, [this, c] {
            if (alElegir)
                alElegir(c);
        });
    }
}

QRadioButton* RanurasColor::optColor(int color) const
{
    return color >= 1 && color <= 6 ? opciones_[static_cast<size_t>(color)] : nullptr;
}

QLabel* RanurasColor::imgFicha(int color) const
{
    return color >= 1 && color <= 6 ? fichas_[static_cast<size_t>(color)] : nullptr;
}

void RanurasColor::Rotular(int color, const QString& texto, bool habilitado)
{
    QRadioButton* opcion = optColor(color);
    if (!opcion)
        return;
    // The full text is kept because the button may show a shortened one; Rotulo returns this copy.
    rotulos_[static_cast<size_t>(color)] = texto;
    opcion->setText(SinTeclaDeAcceso(NombreCorto(texto, opcion)));
    opcion->setAccessibleName(cliente::LineaVisible(texto));
    opcion->setEnabled(habilitado);
}

void RanurasColor::Rotular(const std::function<RotuloRanura(int color)>& regla)
{
    for (int c = 1; c <= 6; ++c) {
        const RotuloRanura r = regla(c);
        Rotular(c, r.texto, r.habilitado);
    }
}

QString RanurasColor::Rotulo(int color) const
{
    return optColor(color) ? rotulos_[static_cast<size_t>(color)] : QString();
}

void RanurasColor::Desmarcar(int color)
{
    QRadioButton* opcion = optColor(color);
    if (!opcion || !opcion->isChecked())
        return;
    // A chosen option of a group can only be cleared with the group open.
    grupo_->setExclusive(false);
    opcion->setChecked(false);
    grupo_->setExclusive(true);
}

// A checked slot that has since been disabled does not count, so the result can be 0 while a
// button still looks chosen.
int RanurasColor::Elegido() const
{
    for (int c = 6; c >= 1; --c) {
        const QRadioButton* opcion = opciones_[static_cast<size_t>(c)];
        if (opcion->isEnabled() && opcion->isChecked())
            return c;
    }
    return 0;
}

void RanurasColor::AgregarFila(QWidget* etiqueta, QWidget* campo)
{
    // Rows are added below those in use: the chips take rows 0 to 2, so the first extra row is 3.
    // The label spans the left pair of columns and the field the right.
    const int fila = rejilla_->rowCount();
    rejilla_->addWidget(etiqueta, fila, 0, 1, 2, Qt::AlignRight | Qt::AlignVCenter);
    rejilla_->addWidget(campo, fila, 2, 1, 2);
}

bool RanurasColor::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonRelease)
        for (int c = 1; c <= 6; ++c)
            if (objeto == fichas_[static_cast<size_t>(c)]) {
                QRadioButton* opcion = opciones_[static_cast<size_t>(c)];
                if (opcion->isEnabled())
                    opcion->click();
                // A release on a chip is consumed even when its slot is disabled.
                return true;
            }
    return QGroupBox::eventFilter(objeto, evento);
}

// In mode 1 a slot is taken only if it has a name and TipoConexion 1; a named player with
// TipoConexion 2 still gives "Disponible". In other modes the test turns round: a slot can be
// chosen when TipoConexion is not 0.
RotuloRanura RanuraLobby(long modo, const cliente::RegistroJugador& jugador)
{
    if (modo == 1) {
        if (!jugador.Nombre.isEmpty() && jugador.TipoConexion == 1)
            return {jugador.Nombre, false};
        return {QStringLiteral("Disponible"), true};
    }
    if (jugador.TipoConexion != 0)
        return {jugador.Nombre, true};
    return {QStringLiteral("No disponible"), false};
}

// A named player is always shown, but can be chosen only with TipoConexion 1 and a colour other
// than miColor. If miColor is 3, slot 3 shows its name disabled.
RotuloRanura RanuraCambioAdm(int color, int miColor, const cliente::RegistroJugador& jugador)
{
    if (jugador.Nombre.isEmpty())
        return {QStringLiteral("No Disponible"), false};
    return {jugador.Nombre, color != miColor && jugador.TipoConexion == 1};
}
