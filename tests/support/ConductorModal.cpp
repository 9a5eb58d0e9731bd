#include "ConductorModal.h"

#include "Soporte.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace soporte {

ConductorModal::ConductorModal()
{
    reloj_.setInterval(5);
    QObject::connect(&reloj_, &QTimer::timeout, [this] { Revisar(); });
    reloj_.start();
}

ConductorModal::~ConductorModal()
{
    for (const Esperado& e : esperados_)
        ADD_FAILURE() << "the modal window '" << e.contiene.toStdString() << "' never appeared";
}

QString ConductorModal::Descripcion(QWidget* ventana)
{
    QString texto;
    if (auto* caja = qobject_cast<QMessageBox*>(ventana))
        texto = caja->text();
    else if (auto* entrada = qobject_cast<QInputDialog*>(ventana))
        texto = entrada->labelText();
    return ventana->windowTitle() + u'|' + texto;
}

void ConductorModal::Responder(const QString& contiene, QMessageBox::StandardButton boton)
{
    esperados_.push_back({contiene, [boton](QWidget* ventana) {
                              auto* caja = qobject_cast<QMessageBox*>(ventana);
                              QAbstractButton* b = caja ? caja->button(boton) : nullptr;
                              if (!b) {
                                  ADD_FAILURE() << "no such button on " << Descripcion(ventana).toStdString();
                                  return;
                              }
                              b->click();
                          }});
}

void ConductorModal::Escribir(const QString& contiene, const QString& texto, bool aceptar)
{
    esperados_.push_back({contiene, [texto, aceptar](QWidget* ventana) {
                              if (auto* linea = ventana->findChild<QLineEdit*>())
                                  linea->setText(texto);
                              auto* botones = ventana->findChild<QDialogButtonBox*>();
                              QPushButton* b = botones ? botones->button(aceptar ? QDialogButtonBox::Ok
                                                                                 : QDialogButtonBox::Cancel)
                                                       : nullptr;
                              if (!b) {
                                  ADD_FAILURE() << "no buttons on " << Descripcion(ventana).toStdString();
                                  return;
                              }
                              b->click();
                          }});
}

void ConductorModal::Actuar(const QString& contiene, std::function<void(QWidget*)> accion)
{
    esperados_.push_back({contiene, std::move(accion)});
}

bool ConductorModal::EsperarRespuestas(int msEspera)
{
    return EsperarQue([this] { return esperados_.empty(); }, msEspera);
}

void ConductorModal::Revisar()
{
    QWidget* ventana = QApplication::activeModalWidget();
    if (!ventana || ventana == atendido_ || !ventana->isVisible())
        return;
    atendido_ = ventana;
    const QString descripcion = Descripcion(ventana);
    vistos.append(descripcion);
    if (esperados_.empty() || !descripcion.contains(esperados_.front().contiene)) {
        ADD_FAILURE() << "unexpected modal window: " << descripcion.toStdString();
        if (auto* dialogo = qobject_cast<QDialog*>(ventana))
            dialogo->reject();
        else
            ventana->close();
        return;
    }
    const Esperado esperado = esperados_.front();
    esperados_.pop_front();
    esperado.accion(ventana);
}

} // namespace soporte
