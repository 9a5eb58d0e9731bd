#include "LanzadorPrueba.h"

#include "ServidorPrueba.h"
#include "Soporte.h"

#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <functional>
#include <sys/wait.h>

namespace soporte {

namespace {

// A server the client starts is handed back once it listens on its port (its
// first argument), or has ended, as a machine that starts it at once would:
// on a loaded machine its start can take longer than the client's retries.
void EsperarServidor(const ProgramaIniciado& inicio, qint64 pid, const std::function<bool()>& termino)
{
    if (QFileInfo(inicio.programa).fileName() != QLatin1String("ZentarNet_Server"))
        return;
    const quint16 puerto = inicio.argumentos.value(0).toUShort();
    const QDeadlineTimer limite(30000);
    while (!PuertoEscuchando(puerto, pid) && !termino() && !limite.hasExpired())
        QThread::msleep(5);
}

} // namespace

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
        EsperarServidor(iniciados.back(), pid, [&proceso] { return proceso->waitForFinished(0); });
        hijos.push_back({iniciados.back(), std::move(proceso), {}});
        return pid;
    }
    auto iniciar = [this, inicio = iniciados.back()] {
        const std::optional<qint64> pid =
            cliente::LanzadorSistema().Iniciar(inicio.programa, inicio.argumentos, inicio.carpeta);
        if (pid) {
            pids.push_back(*pid);
            // Started apart, it is no child of the test: once ended, it is gone.
            EsperarServidor(inicio, *pid, [pid] { return CampoDeEstado(*pid, "State").isEmpty(); });
        }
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
