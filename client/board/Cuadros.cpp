/*
 * Shows the client's boxes and keeps the wait pointer in step with them. MsgBox and InputBox block
 * in exec and count themselves in preguntas_ while open. ErrorSistema only stores its text and
 * asks the moderator, which calls MostrarError to open a box that does not block. The session's
 * wait flag, that count and the error box all feed AplicarPuntero, which works out the pointer
 * afresh from the three.
 */
#include "Cuadros.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <algorithm>

using namespace cliente::EstiloMsg;

namespace {

// The program's title stands in for a box that names none.
QString Titulo(const QString& titulo)
{
    return titulo.isEmpty() ? QStringLiteral("ZentarNet") : titulo;
}

QMessageBox::Icon Icono(int estilo)
{
    // The icon is one value held in these bits, not a set of flags, so the masked field is
    // compared whole.
    switch (estilo & 0x70) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

// Ties the count to a scope: the destructor takes the box off again even if exec leaves by an
// exception, and copying is barred because a copy would take it off twice.
class Cuadros::CajaAbierta {
public:
    explicit CajaAbierta(Cuadros& cuadros) : cuadros_(cuadros) { cuadros_.VentanaQuePregunta(true); }
    ~CajaAbierta() { cuadros_.VentanaQuePregunta(false); }
    CajaAbierta(const CajaAbierta&) = delete;
    CajaAbierta& operator=(const CajaAbierta&) = delete;

private:
    Cuadros& cuadros_;
};

int Cuadros::MsgBox(const QString& texto, int estilo, const QString& titulo)
{
    const bool siNo = (estilo & 0x7) == vbYesNo;
    QMessageBox caja(Icono(estilo), Titulo(titulo), texto, siNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                     principal_);
    caja.setTextFormat(Qt::PlainText);
    if (siNo)
        caja.setDefaultButton((estilo & vbDefaultButton2) ? QMessageBox::No : QMessageBox::Yes);
    const int respuesta = [&] {
        const CajaAbierta abierta(*this);
        return caja.exec();
    }();
    switch (respuesta) {
    case QMessageBox::Yes:
        return vbYes;
    case QMessageBox::No:
        return vbNo;
    default:
        return vbOK;
    }
}

std::optional<QString> Cuadros::InputBox(const QString& pregunta, const QString& titulo, const QString& defecto)
{
    QInputDialog caja(principal_);
    // One opened inside another's wait is the one to cancel until it closes.
    const QPointer<QInputDialog> anterior = entrada_;
    entrada_ = &caja;
    caja.setWindowTitle(Titulo(titulo));
    caja.setLabelText(pregunta);
    caja.setTextValue(defecto);
    caja.setInputMode(QInputDialog::TextInput);
    const bool aceptada = [&] {
        const CajaAbierta abierta(*this);
        return caja.exec() == QDialog::Accepted;
    }();
    entrada_ = anterior;
    // An accepted empty text is still a value; only a cancelled box gives nullopt.
    if (!aceptada)
        return std::nullopt;
    return caja.textValue();
}

// Ends the wait in InputBox's exec as a cancel, so that call returns nullopt; with no input box
// open it does nothing.
void Cuadros::CancelarInputBox()
{
    if (entrada_)
        entrada_->reject();
}

void Cuadros::ErrorSistema(const QString& titulo, const QString& texto)
{
    tituloError_ = titulo;
    textoError_ = texto;
    moderadorError_.Pedir();
}

void Cuadros::MostrarError()
{
    // One box shows the latest report; it does not wait, so a burst of
    // reports from a peer cannot stack windows.
    if (!error_) {
        error_ = new QMessageBox(QMessageBox::Critical, QString(), QString(), QMessageBox::Ok, principal_);
        error_->setTextFormat(Qt::PlainText);
        error_->setAttribute(Qt::WA_DeleteOnClose);
        // finished arrives once the box is hidden, so the wait pointer can come back.
        // WA_DeleteOnClose then leaves error_ null, and the next report builds a new box.
        QObject::connect(error_, &QDialog::finished, error_, [this] { AplicarPuntero(); });
    }
    error_->setWindowTitle(tituloError_);
    error_->setText(textoError_);
    error_->open();
    AplicarPuntero();
}

void Cuadros::PunteroEspera()
{
    espera_ = true;
    AplicarPuntero();
}

void Cuadros::PunteroNormal()
{
    espera_ = false;
    AplicarPuntero();
}

void Cuadros::VentanaQuePregunta(bool abierta)
{
    // A closing without its opening stops at 0; a count of -1 would let the next question show the
    // wait pointer.
    preguntas_ = std::max(0, preguntas_ + (abierta ? 1 : -1));
    AplicarPuntero();
}

void Cuadros::AplicarPuntero()
{
    const bool reloj = espera_ && preguntas_ == 0 && !(error_ && error_->isVisible());
    // Qt's override cursors stack: one at a time, so the pointer goes back in one step.
    if (reloj && !QApplication::overrideCursor())
        QApplication::setOverrideCursor(Qt::WaitCursor);
    while (!reloj && QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void Cuadros::Beep()
{
    QApplication::beep();
}
