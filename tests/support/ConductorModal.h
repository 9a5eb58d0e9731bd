#pragma once
// Answers the modal windows a test makes appear (message boxes, input boxes,
// any dialog), as a player would, so no test ever waits on one. Each answer is
// expected in order, matched by a piece of the window's title or text; a modal
// window nobody expected fails the test and is closed.
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>

namespace soporte {

class ConductorModal {
public:
    ConductorModal();
    // Fails the test for any expected window that never appeared.
    ~ConductorModal();

    // The next modal window that shows "contiene" in its title or text.
    void Responder(const QString& contiene, QMessageBox::StandardButton boton);
    // An input box: types the text, then accepts it (or cancels it).
    void Escribir(const QString& contiene, const QString& texto, bool aceptar = true);
    // Any dialog: runs the action on it (the test clicks its own controls).
    void Actuar(const QString& contiene, std::function<void(QWidget*)> accion);

    // Handles events until every expected window has been answered.
    bool EsperarRespuestas(int msEspera = 5000);
    bool Pendientes() const { return !esperados_.empty(); }
    // Every modal window seen, as "title|text", in order.
    QStringList vistos;

    // A window's title and text as the matcher reads them.
    static QString Descripcion(QWidget* ventana);

private:
    struct Esperado {
        QString contiene;
        std::function<void(QWidget*)> accion;
    };
    void Revisar();

    QTimer reloj_;
    std::deque<Esperado> esperados_;
    QPointer<QWidget> atendido_;
};

} // namespace soporte
