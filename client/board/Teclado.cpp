#include "Teclado.h"

#include "Validacion.h"
#include "mdlCliente.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QValidator>
#include <functional>
#include <limits>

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
        if (!admite_(texto[0])) {
            sesion_.Vista().Cuadros().Beep();
            return true;
        }
        return largo_ > 0 && caja_->text().size() - caja_->selectedText().size() >= largo_;
    }

private:
    QLineEdit* caja_;
    cliente::mdlCliente& sesion_;
    int largo_;
    std::function<bool(QChar)> admite_;
};

// An edit that would make the text longer than the limit is not made. The
// box refuses it before it changes; a text the program puts in is kept.
class Limite : public QValidator {
public:
    Limite(int largo, QObject* padre) : QValidator(padre), largo_(largo) {}
    State validate(QString& texto, int&) const override { return texto.size() > largo_ ? Invalid : Acceptable; }

private:
    int largo_;
};

// A paste or a drop past the limit: refused whole, and the player is told
// why. Typing never gets here (the key filter stops it at the limit), and a
// text the program puts in stays, so only an edit the box took back is told.
void RechazarLargos(QLineEdit* caja, cliente::mdlCliente& sesion, int largo)
{
    // Only the limit decides how long the text may grow: the box's own would
    // cut a paste instead of refusing it.
    caja->setMaxLength(std::numeric_limits<int>::max());
    caja->setValidator(new Limite(largo, caja));
    QObject::connect(caja, &QLineEdit::inputRejected, caja, [caja, &sesion, largo] {
        // The box takes the edit back after it says so; the message waits for
        // that, so that it can tell a refused edit from a text put in.
        QTimer::singleShot(0, caja, [caja, &sesion, largo, rechazado = caja->text()] {
            if (caja->text() != rechazado)
                sesion.Vista().Cuadros().MsgBox(TextoDemasiadoLargo(largo), cliente::EstiloMsg::vbExclamation,
                                                QStringLiteral("Atención"));
        });
    });
}

class AlEntrar : public QObject {
public:
    explicit AlEntrar(QLineEdit* caja) : QObject(caja), caja_(caja) { caja->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        // After the focus has settled, or the click that gave it would clear the selection.
        if (evento->type() == QEvent::FocusIn)
            QTimer::singleShot(0, caja_, [caja = caja_] { caja->selectAll(); });
        return false;
    }

private:
    QLineEdit* caja_;
};

} // namespace

void FiltrarTexto(QLineEdit* caja, cliente::mdlCliente& sesion, int largo)
{
    new Filtro(caja, sesion, largo, [](QChar c) { return mdlInterfase::ValidaTexto(QString(c), 0); });
    RechazarLargos(caja, sesion, largo);
}

void FiltrarEntero(QLineEdit* caja, cliente::mdlCliente& sesion, int largo)
{
    new Filtro(caja, sesion, largo, [](QChar c) { return mdlInterfase::ValidaEntero(QString(c), 0, 0); });
}

void SeleccionarAlEntrar(QLineEdit* caja)
{
    new AlEntrar(caja);
}

QString TextoNoValido(int largo)
{
    return QStringLiteral("El texto ingresado contiene caracteres inválidos o excede el límite de %1 caracteres.")
        .arg(largo);
}

QString TextoDemasiadoLargo(int largo)
{
    return QStringLiteral("El texto no se agregó: este cuadro admite hasta %1 caracteres.").arg(largo);
}

} // namespace Teclado
