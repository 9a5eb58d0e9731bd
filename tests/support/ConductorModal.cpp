/*
 * Answers modal windows from a timer while the test, or a nested event loop, keeps running.
 * Responder, Escribir, Actuar and Cuando queue steps; each tick of Revisar looks at the front of
 * the queue, takes the step when its window shows or its condition holds, and posts its action
 * through Ejecutar. EsperarRespuestas ends when the queue is empty and no action is pending or
 * running. If its time runs out, Abortar drops the steps and later ticks close whatever modal
 * window is active.
 */
#include "ConductorModal.h"

#include "Soporte.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <gtest/gtest.h>

namespace soporte {

namespace {

// A modal window closed without answering it: a dialog is rejected.
void Cerrar(QWidget* ventana)
{
    if (auto* dialogo = qobject_cast<QDialog*>(ventana))
        dialogo->done(QDialog::Rejected);
    else
        ventana->close();
}

} // namespace

ConductorModal::ConductorModal()
{
    reloj_.setInterval(5);
    QObject::connect(&reloj_, &QTimer::timeout, [this] { Revisar(); });
    reloj_.start();
}

ConductorModal::~ConductorModal()
{
    // After an abort the queue is already empty, so its steps are not reported a second time here.
    for (const Esperado& e : esperados_)
        ADD_FAILURE() << "the step '" << e.contiene.toStdString() << "' never came";
}

QString ConductorModal::Descripcion(QWidget* ventana)
{
    QString texto;
    if (auto* caja = qobject_cast<QMessageBox*>(ventana))
        texto = caja->text();
    else if (auto* entrada = qobject_cast<QInputDialog*>(ventana))
        texto = entrada->labelText();
    // A box titled "A" with text "B" gives "A|B"; any other dialog gives just "A|".
    return ventana->windowTitle() + u'|' + texto;
}

void ConductorModal::Responder(const QString& contiene, QMessageBox::StandardButton boton, const QWidget* dueno)
{
    Actuar(
        contiene,
        [boton](QWidget* ventana) {
            auto* caja = qobject_cast<QMessageBox*>(ventana);
            QAbstractButton* b = caja ? caja->button(boton) : nullptr;
            if (!b) {
                ADD_FAILURE() << "no such button on " << Descripcion(ventana).toStdString();
                return;
            }
            b->click();
        },
        dueno);
}

void ConductorModal::Escribir(const QString& contiene, const QString& texto, bool aceptar)
{
    Actuar(contiene, [texto, aceptar](QWidget* ventana) {
        if (auto* linea = ventana->findChild<QLineEdit*>())
            linea->setText(texto);
        auto* botones = ventana->findChild<QDialogButtonBox*>();
        QPushButton* b =
            botones ? botones->button(aceptar ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel) : nullptr;
        if (!b) {
            ADD_FAILURE() << "no buttons on " << Descripcion(ventana).toStdString();
            return;
        }
        b->click();
    });
}

void ConductorModal::Actuar(const QString& contiene, std::function<void(QWidget*)> accion, const QWidget* dueno)
{
    // An empty condition is what marks a step as a window step; Coincide and Retirar rely on it.
    esperados_.push_back({contiene, dueno, std::move(accion), {}, {}});
}

void ConductorModal::Cuando(const QString& descripcion, std::function<bool()> condicion, std::function<void()> accion)
{
    esperados_.push_back({descripcion, nullptr, {}, std::move(condicion), std::move(accion)});
}

void ConductorModal::Retirar(const QString& contiene)
{
    const auto paso = std::find_if(esperados_.begin(), esperados_.end(),
                                   [&](const Esperado& e) { return !e.condicion && e.contiene == contiene; });
    if (paso != esperados_.end())
        esperados_.erase(paso);
}

bool ConductorModal::EsperarRespuestas(int msEspera)
{
    // The driver's limit runs out 2 s before the wait below: with 5000 ms it aborts at about 5000,
    // and the wait has until 7000 for the nested windows to close and unwind.
    limite_ = QDeadlineTimer(msEspera);
    const bool hecho = EsperarQue([this] { return (esperados_.empty() && enCurso_ == 0) || abortado_; }, msEspera + 2000);
    // Without this, steps queued after the wait would be aborted by the old limit on the next
    // tick.
    limite_ = QDeadlineTimer(QDeadlineTimer::Forever);
    return hecho && !abortado_;
}

bool ConductorModal::Coincide(const Esperado& e, QWidget* ventana) const
{
    return !e.condicion && (!e.dueno || ventana->parentWidget() == e.dueno) &&
           Descripcion(ventana).contains(e.contiene);
}

void ConductorModal::Ejecutar(std::function<void()> accion)
{
    // Counted before it is posted: with the last step already off the queue, the wait would
    // otherwise end before the action had run. The timer is the context object, so a call still
    // pending when the driver is destroyed is dropped.
    ++enCurso_;
    QTimer::singleShot(0, &reloj_, [this, accion = std::move(accion)] {
        accion();
        --enCurso_;
    });
}

void ConductorModal::Abortar(const QString& motivo)
{
    ADD_FAILURE() << motivo.toStdString();
    abortado_ = true;
    esperados_.clear();
}

void ConductorModal::Revisar()
{
    if (!abortado_ && limite_.hasExpired() && !esperados_.empty())
        Abortar(QStringLiteral("the wait ran out before the step '%1'").arg(esperados_.front().contiene));
    QWidget* ventana = QApplication::activeModalWidget();
    if (abortado_) {
        // Every window closes without its own rule, so every nested wait ends.
        if (ventana)
            Cerrar(ventana);
        // One window is closed per tick, the active one first, until no nested wait is left.
        return;
    }
    // Conditions that hold are taken first: the window their action opens is the next step.
    while (!esperados_.empty() && esperados_.front().condicion && esperados_.front().condicion()) {
        // Conditions that hold in a row are all taken in one tick; the first that doesn't hold
        // keeps every later step waiting.
        Esperado esperado = std::move(esperados_.front());
        esperados_.pop_front();
        if (esperado.alCumplirse)
            Ejecutar(std::move(esperado.alCumplirse));
    }
    // A window that was hidden or destroyed is forgotten, so the same dialog shown again counts as
    // new and needs its own step.
    std::erase_if(atendidos_, [](const QPointer<QWidget>& v) { return !v || !v->isVisible(); });
    const bool nueva = ventana && ventana->isVisible() &&
                       std::find(atendidos_.begin(), atendidos_.end(), ventana) == atendidos_.end();
    if (nueva) {
        atendidos_.emplace_back(ventana);
        const QString descripcion = Descripcion(ventana);
        vistos.append(descripcion);
        // Only the front step is compared. A window meant for a later step fails the test, and so
        // does one that shows while a condition is still at the front; the front step stays
        // queued.
        if (esperados_.empty() || !Coincide(esperados_.front(), ventana)) {
            ADD_FAILURE() << "unexpected modal window: " << descripcion.toStdString()
                          << (esperados_.empty() ? std::string()
                                                 : " (waiting for '" + esperados_.front().contiene.toStdString() + "')");
            Cerrar(ventana);
            return;
        }
        Esperado esperado = std::move(esperados_.front());
        esperados_.pop_front();
        // The window may be destroyed before the posted call runs; the action is then skipped.
        const QPointer<QWidget> objetivo(ventana);
        Ejecutar([objetivo, accion = std::move(esperado.accion)] {
            if (objetivo)
                accion(objetivo);
        });
    }
}

} // namespace soporte
