#pragma once
// The messages a connection has framed and not handed on yet. They are worked
// through in slices, one per turn of the event loop: one peer's burst never
// keeps a program from its other connections, its timers and its windows.
#include "Mensajes.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

namespace mdlInterfase {

// How long one turn of the event loop hands on one connection's messages at
// most (a handler that takes longer still ends).
constexpr int DespachoPorVuelta = 10; // ms

class ColaMensajes {
public:
    void Agregar(int codigo, const QStringList& campos);
    bool Vacia() const { return cola_.empty(); }
    // What the queue holds: the length of the messages' text in UTF-16 units
    // (a byte each for the wire's ASCII, fewer for accented letters).
    qsizetype Unidades() const { return unidades_; }
    void Vaciar()
    {
        cola_.clear();
        unidades_ = 0;
    }
    // What framing hands on goes into the queue.
    Distribuidor Encolador()
    {
        return [this](int codigo, const QStringList& campos) { Agregar(codigo, campos); };
    }

    // Hands on messages, oldest first, for one slice at most (at least one
    // message) and while `seguir` holds. A run-time error of a handler is
    // reported under the routine and module named, and the next message goes
    // on. A handler may wait in a nested loop that hands on the next ones.
    void Despachar(const Distribuidor& distribuir, const QString& rutina, const QString& modulo,
                   const std::function<bool()>& seguir);

private:
    struct Mensaje {
        int codigo;
        QStringList campos;
        qsizetype unidades;
    };
    std::deque<Mensaje> cola_;
    qsizetype unidades_ = 0;
};

} // namespace mdlInterfase
