#include "LanzadorPrueba.h"

#include <QTimer>
#include <csignal>
#include <sys/wait.h>

namespace soporte {

LanzadorPrueba::~LanzadorPrueba()
{
    TerminarIniciados();
}

std::optional<qint64> LanzadorPrueba::Iniciar(const QString& programa, const QStringList& argumentos,
                                              const QString& carpeta)
{
    iniciados.push_back({programa, argumentos, carpeta});
    if (falla)
        return std::nullopt;
    if (!iniciarDeVerdad)
        return 1;
    auto iniciar = [this, programa, argumentos, carpeta] {
        const std::optional<qint64> pid = cliente::LanzadorSistema().Iniciar(programa, argumentos, carpeta);
        if (pid)
            pids.push_back(*pid);
        return pid;
    };
    if (retrasoMs <= 0)
        return iniciar();
    QTimer::singleShot(retrasoMs, [iniciar] { iniciar(); });
    return 1;
}

void LanzadorPrueba::TerminarIniciados()
{
    for (qint64 pid : pids)
        ::kill(static_cast<pid_t>(pid), SIGKILL);
    pids.clear();
}

} // namespace soporte
