#pragma once
// Starting another program of the game. The session decides which program and
// with which arguments; a Lanzador only starts it, so tests can watch it.
#include <QString>
#include <QStringList>
#include <optional>

namespace cliente {

class Lanzador {
public:
    virtual ~Lanzador() = default;
    // Starts the program with that argument vector in that folder, without a
    // shell and without waiting for it; its process id, or none when it failed.
    virtual std::optional<qint64> Iniciar(const QString& programa, const QStringList& argumentos,
                                          const QString& carpeta) = 0;
};

class LanzadorSistema : public Lanzador {
public:
    std::optional<qint64> Iniciar(const QString& programa, const QStringList& argumentos,
                                  const QString& carpeta) override;
};

} // namespace cliente
