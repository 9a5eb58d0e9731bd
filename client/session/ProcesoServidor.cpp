/*
 * Joins a started process and its listening channel into one server state. The channel's notice
 * sets Escuchando and the end of the process sets Terminado, after which the object deletes itself
 * from the event loop.
 */
#include "ProcesoServidor.h"

namespace cliente {

ProcesoServidor* ProcesoServidor::Iniciar(const QString& programa, const QStringList& argumentos,
                                          const QString& carpeta, QObject* padre)
{
    auto canal = std::make_unique<CanalEscucha>();
    if (!canal->Abierto())
        return nullptr;
    auto* servidor = new ProcesoServidor(std::move(canal), padre);
    servidor->proceso_ =
        ProcesoIniciado::Iniciar(programa, argumentos, carpeta, servidor->canal_->ExtremoDelServidor(), servidor);
    // The child holds its own copy by now, so the client gives up this one, also when the start
    // failed.
    servidor->canal_->SoltarExtremoDelServidor();
    if (!servidor->proceso_) {
        delete servidor;
        return nullptr;
    }
    connect(servidor->proceso_, &ProcesoIniciado::Terminado, servidor, [servidor] {
        servidor->Fijar(Estado::Terminado);
        // Deletion is deferred because this runs inside a signal of proceso_, a child of servidor.
        servidor->deleteLater();
    });
    return servidor;
}

ProcesoServidor::ProcesoServidor(std::unique_ptr<CanalEscucha> canal, QObject* padre)
    : ServidorIniciado(padre), canal_(std::move(canal))
{
    connect(canal_.get(), &CanalEscucha::Escucha, this, [this] { Fijar(Estado::Escuchando); });
}

void ProcesoServidor::Terminar()
{
    proceso_->Terminar();
}

} // namespace cliente
