/*
 * Watches line edits through event filters, to refuse typed characters or to select the text on
 * entry. The public functions just create a filter, which installs itself and becomes a child of
 * its box, so Qt deletes it with the box and nobody else has to keep it.
 */
#include "Teclado.h"

#include "Validacion.h"
#include "mdlCliente.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <functional>

namespace Teclado {

namespace {

class Filtro : public QObject {
public:
    Filtro(QLineEdit* caja, cliente::mdlCliente& sesion, int largo, std::function<bool(QChar)> admite)
        : QObject(caja), caja_(caja), sesion_(sesion), largo_(largo), admite_(std::move(admite))
    {
        caja->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        const QString texto = tecla->text();
        // Keys without a printable character (Enter, Esc, Backspace, arrows) pass.
        if (texto.size() != 1 || !texto[0].isPrint() || (tecla->modifiers() & Qt::ControlModifier))
            return false;
        // The rule comes before the length: a refused character beeps even in a full box, while
        // one character too many is dropped in silence.
        if (!admite_(texto[0])) {
            sesion_.Vista().Cuadros().Beep();
            return true;
        }
        // The typed character will replace the selection, so selected text does not count. With a
        // limit of 4, "5479" with two characters selected counts as 2 and the key passes. A limit
        // of 0 or less means no limit.
        return largo_ > 0 && caja_->text().size() - caja_->selectedText().size() >= largo_;
    }

private:
    QLineEdit* caja_;
    cliente::mdlCliente& sesion_;
    int largo_;
    std::function<bool(QChar)> admite_;
};

class AlEntrar : public QObject {
public:
    // Passing the box as the timer's context in the handler below cancels the pending selection if
    // the box is destroyed first.
    explicit AlEntrar(QLineEdit* caja) : QObject(caja), caja_(caja) { caja->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        // After the focus has settled, or the click that gave it would clear the selection.
        if (evento->type() == QEvent::FocusIn)
            QTimer::singleShot(0, caja_, [caja = caja_] { caja->selectAll(); });
        // The event goes on, since the box must still handle its own focus.
        return false;
    }

private:
    QLineEdit* caja_;
};

} // namespace

void FiltrarTexto(QLineEdit* caja, cliente::mdlCliente& sesion, int largo)
{
    new Filtro(caja, sesion, largo, [](QChar c) { return mdlInterfase::ValidaTexto(QString(c), 0); });
}

void FiltrarEntero(QLineEdit* caja, cliente::mdlCliente& sesion, int largo)
{
    new Filtro(caja, sesion, largo, [](QChar c) { return mdlInterfase::ValidaEntero(QString(c), 0, 0); });
}

void SeleccionarAlEntrar(QLineEdit* caja)
{
    new AlEntrar(caja);
}

} // namespace Teclado
