/*
 * Shows plain-text values and gives assistive tools their current text. The first RotuloValor
 * built installs a factory that wraps such labels in AccesibleValor, which reads the label anew at
 * each query. RotuloNombre keeps the full name as the label's text and cuts it only in Visto,
 * which both the painting and the tooltip use, so a change of name, width or font has to end in
 * AjustarAyuda.
 */
#include "RotuloValor.h"

#include "AyudaVentanas.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QStyle>

namespace {

// What assistive tools read of a value label: its caption as its name, and
// its text, as it is at that moment, as its value and its description.
class AccesibleValor : public QAccessibleWidget {
public:
    explicit AccesibleValor(RotuloValor* rotulo) : QAccessibleWidget(rotulo, QAccessible::StaticText) {}

    QString text(QAccessible::Text tipo) const override
    {
        const QString valor = static_cast<const QLabel*>(widget())->text();
        if (tipo == QAccessible::Value)
            return valor;
        // A description set on the widget itself wins over the value.
        if (tipo == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return valor;
        return QAccessibleWidget::text(tipo);
    }
};

// RotuloNombre declares no Q_OBJECT, so Qt knows it by its base's class name and it gets this
// interface too; nullptr leaves the object to Qt's other factories.
QAccessibleInterface* FabricaValores(const QString& clase, QObject* objeto)
{
    if (clase == QLatin1String("RotuloValor"))
        if (auto* rotulo = qobject_cast<RotuloValor*>(objeto))
            return new AccesibleValor(rotulo);
    return nullptr;
}

} // namespace

RotuloValor::RotuloValor(QWidget* padre, const char* nombre, const QString& titulo) : QLabel(padre)
{
    static const bool fabricaInstalada = [] {
        QAccessible::installFactory(&FabricaValores);
        return true;
    }();
    Q_UNUSED(fabricaInstalada);
    setObjectName(QString::fromLatin1(nombre));
    setTextFormat(Qt::PlainText);
    setAccessibleName(titulo);
}

void RotuloNombre::Nombre(const QString& visible)
{
    setText(visible);
    AjustarAyuda();
}

QRect RotuloNombre::Dentro() const
{
    QRect dentro = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    if (indent() > 0 && (alignment() & Qt::AlignLeft))
        dentro.setLeft(dentro.left() + indent());
    else if (indent() > 0 && (alignment() & Qt::AlignRight))
        dentro.setRight(dentro.right() - indent());
    return dentro;
}

QString RotuloNombre::Visto() const
{
    return CortarLinea(text(), fontMetrics(), Dentro().width());
}

QSize RotuloNombre::minimumSizeHint() const
{
    // The width measures a fixed sample, not the name, so what the layout is asked for stays the
    // same however long the name is.
    return {frameWidth() * 2 + fontMetrics().horizontalAdvance(QStringLiteral("W…")), RotuloValor::minimumSizeHint().height()};
}

QSize RotuloNombre::sizeHint() const
{
    return minimumSizeHint();
}

void RotuloNombre::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    drawFrame(&pintor);
    style()->drawItemText(&pintor, Dentro(), static_cast<int>(alignment()), palette(), isEnabled(), Visto(),
                          foregroundRole());
}

void RotuloNombre::resizeEvent(QResizeEvent* evento)
{
    RotuloValor::resizeEvent(evento);
    AjustarAyuda();
}

void RotuloNombre::changeEvent(QEvent* evento)
{
    RotuloValor::changeEvent(evento);
    if (evento->type() == QEvent::FontChange)
        AjustarAyuda();
}

void RotuloNombre::AjustarAyuda()
{
    // An empty tooltip removes the one left from a time when the name was cut.
    setToolTip(Visto() == text() ? QString() : text());
}
