/*
 * A request either runs the action at once or sets a flag, which the single-shot timer turns into
 * one later run.
 */
#include "Moderador.h"

namespace mdlInterfase {

Moderador::Moderador(int intervalo, std::function<void()> accion, QObject* padre)
    : QObject(padre), accion_(std::move(accion))
{
    pausa_.setSingleShot(true);
    pausa_.setInterval(intervalo);
    connect(&pausa_, &QTimer::timeout, this, [this] {
        if (pedido_)
            Correr();
    });
}

void Moderador::Pedir()
{
    if (pausa_.isActive())
        pedido_ = true;
    else
        Correr();
}

void Moderador::Correr()
{
    // Flag and timer are set before the action runs, so a request made inside it waits for the
    // next interval.
    pedido_ = false;
    pausa_.start();
    accion_();
}

} // namespace mdlInterfase
