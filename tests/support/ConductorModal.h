#pragma once
// Answers the modal windows a test makes appear (message boxes, input boxes,
// any dialog), as a player would, so no test ever waits on one. Each answer is
// expected in order, matched by a piece of the window's title or text (and,
// when it is given, by the main window it belongs to); a modal window nobody
// expected fails the test and is closed. Between the windows a script can
// wait for a condition and then act (Cuando).
//
// Every action runs from a posted call, never inside the driver's own tick:
// an action that opens a modal window, or clicks a button that waits inside
// one, leaves the driver free to answer what shows next. So a whole session
// of nested modal windows (a lobby open inside a message handler, another
// client's lobby open inside that one, a box on top) is driven from one
// script while the test itself waits in EsperarRespuestas.
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>
#include <vector>

namespace soporte {

class ConductorModal {
public:
    ConductorModal();
    // Fails the test for any expected window that never appeared.
    ~ConductorModal();

    // The next modal window that shows "contiene" in its title or text, of
    // the main window dueno when one is given.
    void Responder(const QString& contiene, QMessageBox::StandardButton boton, const QWidget* dueno = nullptr);
    // An input box: types the text, then accepts it (or cancels it).
    void Escribir(const QString& contiene, const QString& texto, bool aceptar = true);
    // Any dialog: runs the action on it (the test clicks its own controls).
    void Actuar(const QString& contiene, std::function<void(QWidget*)> accion, const QWidget* dueno = nullptr);
    // Once the steps before it are done: waits until the condition holds,
    // then runs the action. The description names the step when it never comes.
    void Cuando(const QString& descripcion, std::function<bool()> condicion, std::function<void()> accion = {});

    // Gives up the first step still waiting for a window that shows
    // "contiene": that window is not to come any more.
    void Retirar(const QString& contiene);

    // Handles events until every step has been taken and its action has
    // returned. When the wait runs out inside nested windows, the test fails
    // and every modal window is closed, so the wait always ends.
    bool EsperarRespuestas(int msEspera = 5000);
    // Every modal window seen, as "title|text", in order.
    QStringList vistos;

    // A window's title and text as the matcher reads them.
    static QString Descripcion(QWidget* ventana);

private:
    struct Esperado {
        QString contiene;
        const QWidget* dueno = nullptr;
        std::function<void(QWidget*)> accion;
        // A step that is not a window: its condition.
        std::function<bool()> condicion;
        std::function<void()> alCumplirse;
    };
    void Revisar();
    bool Coincide(const Esperado& e, QWidget* ventana) const;
    // Runs an action from the event loop, counted until it returns.
    void Ejecutar(std::function<void()> accion);
    void Abortar(const QString& motivo);

    QTimer reloj_;
    std::deque<Esperado> esperados_;
    // The modal windows already answered that still show.
    std::vector<QPointer<QWidget>> atendidos_;
    int enCurso_ = 0;
    QDeadlineTimer limite_{QDeadlineTimer::Forever};
    bool abortado_ = false;
};

} // namespace soporte
