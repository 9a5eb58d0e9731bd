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
    // shell, without waiting for it and keeping no link to it; its process
    // id, or none when it failed.
    virtual std::optional<qint64> Iniciar(const QString& programa, const QStringList& argumentos,
                                          const QString& carpeta) = 0;
    // Starts the server program the same way, handing it the channel on
    // which it tells that it listens; null when it failed. The launcher keeps
    // it while it runs.
    virtual ServidorIniciado* IniciarServidor(const QString& programa, const QStringList& argumentos,
                                              const QString& carpeta) = 0;
};

class LanzadorSistema : public Lanzador {
public:
    std::optional<qint64> Iniciar(const QString& programa, const QStringList& argumentos,
                                  const QString& carpeta) override;
    ProcesoServidor* IniciarServidor(const QString& programa, const QStringList& argumentos,
                                     const QString& carpeta) override;

private:
    // The servers started that still run; those it was ending end with it.
    QObject servidores_;
};

} // namespace cliente
