#include "Lanzador.h"

#include <QProcess>

namespace cliente {

std::optional<qint64> LanzadorSistema::Iniciar(const QString& programa, const QStringList& argumentos,
                                               const QString& carpeta)
{
    qint64 pid = 0;
    if (!QProcess::startDetached(programa, argumentos, carpeta, &pid))
        return std::nullopt;
    return pid;
}

ProcesoServidor* LanzadorSistema::IniciarServidor(const QString& programa, const QStringList& argumentos,
                                                  const QString& carpeta)
{
    return ProcesoServidor::Iniciar(programa, argumentos, carpeta, &servidores_);
}

} // namespace cliente
