#pragma once
// The server program the client starts for its game, started as every
// program of the game is (ProcesoIniciado): a child of the client, in a
// session of its own, so that once it runs a game it outlives the client and
// the client's terminal. That it listens it says itself, on the channel it is
// handed; that it ended, its process tells.
#include "CanalEscucha.h"
#include "ProcesoIniciado.h"
#include "ServidorIniciado.h"

#include <QStringList>
#include <memory>

namespace cliente {

class ProcesoServidor : public ServidorIniciado {
public:
    // Starts programa with those arguments in carpeta, handing it the
    // channel. Null when it could not start.
    static ProcesoServidor* Iniciar(const QString& programa, const QStringList& argumentos, const QString& carpeta,
                                    QObject* padre);

    void Terminar() override;
    qint64 Pid() const { return proceso_->Pid(); }

private:
    ProcesoServidor(std::unique_ptr<CanalEscucha> canal, QObject* padre);

    std::unique_ptr<CanalEscucha> canal_;
    // A child of this object, there for all its life; one being ended is
    // ended with it.
    ProcesoIniciado* proceso_ = nullptr;
};

} // namespace cliente
