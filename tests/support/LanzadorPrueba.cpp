#include "LanzadorPrueba.h"

#include "Soporte.h"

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
    if (comoHijos) {
        auto proceso = std::make_unique<QProcess>();
        proceso->setWorkingDirectory(carpeta);
        proceso->setStandardOutputFile(QProcess::nullDevice());
        proceso->start(programa, argumentos);
        if (!proceso->waitForStarted(5000))
            return std::nullopt;
        const qint64 pid = proceso->processId();
        hijos.push_back({iniciados.back(), std::move(proceso), {}});
        return pid;
    }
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
    for (Hijo& h : hijos)
        if (h.proceso->state() != QProcess::NotRunning) {
            h.proceso->kill();
            h.proceso->waitForFinished(5000);
        }
}

bool LanzadorPrueba::EsperarFinHijos(int msEspera)
{
    return EsperarQue(
        [this] {
            for (const Hijo& h : hijos)
                if (h.proceso->state() != QProcess::NotRunning)
                    return false;
            return true;
        },
        msEspera);
}

const QString& LanzadorPrueba::Hijo::Errores()
{
    errores += QString::fromLocal8Bit(proceso->readAllStandardError());
    return errores;
}

} // namespace soporte
