#include "RotuloValor.h"

#include <QAccessibleWidget>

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
        if (tipo == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return valor;
        return QAccessibleWidget::text(tipo);
    }
};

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
