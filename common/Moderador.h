#pragma once
// Runs an action at most once per interval: at once when it last ran longer
// ago than that, else once when the interval is over, for all that asked
// meanwhile. A window that shows the latest of a stream of values (the error
// box during a flood) stays cheap however fast they come.
#include <QObject>
#include <QTimer>
#include <functional>

namespace mdlInterfase {

class Moderador : public QObject {
public:
    Moderador(int intervalo, std::function<void()> accion, QObject* padre = nullptr);
    void Pedir();

private:
    void Correr();

    std::function<void()> accion_;
    QTimer pausa_; // runs for the interval after each run
    bool pedido_ = false;
};

} // namespace mdlInterfase
