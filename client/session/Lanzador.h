#pragma once
// Starting another program of the game. The session decides which program and
// with which arguments; a Lanzador only starts it and, for the server of the
// client's game, tells what that program says of itself, so tests can watch
// and stand in for it.
#include "ProcesoServidor.h"
#include "ServidorIniciado.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace cliente {

class Lanzador {
public:
    virtual ~Lanzador() = default;
    // Starts the program with that argument vector in that folder, without a
    // shell and without waiting for it; the client never ends it. Its process
    // id, or none when it failed.
    virtual std::optional<qint64> Iniciar(const QString& programa, const QStringList& argumentos,
                                          const QString& carpeta) = 0;
    // Starts the server program the same way, handing it the channel on
    // which it tells that it listens; null when it failed. The launcher keeps
    // it while it runs.
    virtual ServidorIniciado* IniciarServidor(const QString& programa, const QStringList& argumentos,
                                              const QString& carpeta) = 0;
};

// Both as every program of the game is started (ProcesoIniciado).
class LanzadorSistema : public Lanzador {
public:
    std::optional<qint64> Iniciar(const QString& programa, const QStringList& argumentos,
                                  const QString& carpeta) override;
    ProcesoServidor* IniciarServidor(const QString& programa, const QStringList& argumentos,
                                     const QString& carpeta) override;

private:
    // The programs started that still run, each reaped when it ends; a
    // server it was ending ends with it, the others outlive it.
    QObject iniciados_;
};

} // namespace cliente
