/*
 * Starts the game's programs under iniciados_, giving back a process id for an ordinary one and
 * the object to follow for the server.
 */
#include "Lanzador.h"

#include "ProcesoIniciado.h"

namespace cliente {

std::optional<qint64> LanzadorSistema::Iniciar(const QString& programa, const QStringList& argumentos,
                                               const QString& carpeta)
{
    ProcesoIniciado* iniciado = ProcesoIniciado::Iniciar(programa, argumentos, carpeta, -1, &iniciados_);
    if (!iniciado)
        return std::nullopt;
    // The object frees itself when its program ends, so ended ones do not pile up.
    QObject::connect(iniciado, &ProcesoIniciado::Terminado, iniciado, &QObject::deleteLater);
    return iniciado->Pid();
}

ProcesoServidor* LanzadorSistema::IniciarServidor(const QString& programa, const QStringList& argumentos,
                                                  const QString& carpeta)
{
    return ProcesoServidor::Iniciar(programa, argumentos, carpeta, &iniciados_);
}

} // namespace cliente
