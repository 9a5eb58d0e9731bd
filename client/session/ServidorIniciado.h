#pragma once
// The server program started for the client's game, as the client learns of
// it from the program itself: still starting, listening, or ended.
#include <QObject>

namespace cliente {

class ServidorIniciado : public QObject {
    Q_OBJECT
public:
    enum class Estado { Arrancando, Escuchando, Terminado };

    using QObject::QObject;
    Estado EstadoActual() const { return estado_; }
    // Asks the program to end and kills it when it has not ended within a
    // short grace; nothing waits for it meanwhile.
    virtual void Terminar() = 0;

signals:
    // It has begun to listen, or it has ended: told from the event loop,
    // never from inside its start.
    void Cambio(cliente::ServidorIniciado::Estado estado);

protected:
    // Each state is told once; an ended program stays ended.
    void Fijar(Estado estado)
    {
        if (estado == estado_ || estado_ == Estado::Terminado)
            return;
        estado_ = estado;
        emit Cambio(estado);
    }

private:
    Estado estado_ = Estado::Arrancando;
};

} // namespace cliente
