#include "LanzadorPrueba.h"

#include "Soporte.h"

#include <QTimer>
#include <csignal>
#include <utility>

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
        reales_[pid] = pid;
        return pid;
    }
    auto iniciar = [this, inicio = iniciados.back()] {
        const std::optional<qint64> pid =
            cliente::LanzadorSistema().Iniciar(inicio.programa, inicio.argumentos, inicio.carpeta);
        if (pid)
            pids.push_back(*pid);
        return pid;
    };
    if (retrasoMs <= 0 && !retener) {
        const std::optional<qint64> pid = iniciar();
        if (pid)
            reales_[*pid] = *pid;
        return pid;
    }
    // Told apart from any process id the system gives.
    const qint64 marca = --ultimoRetrasado_;
    reales_[marca] = std::nullopt;
    auto arrancar = [this, iniciar, marca] { reales_[marca] = iniciar(); };
    if (retener)
        retenidos_.push_back(arrancar);
    else
        QTimer::singleShot(retrasoMs, arrancar);
    return marca;
}

void LanzadorPrueba::Soltar()
{
    for (const std::function<void()>& arrancar : std::exchange(retenidos_, {}))
        arrancar();
}

LanzadorPrueba::Estado LanzadorPrueba::EstadoDe(qint64 pid, quint16 puerto) const
{
    ++consultas;
    const auto real = reales_.find(pid);
    if (real == reales_.end())
        return Estado::Escuchando;
    if (!real->second)
        return Estado::Arrancando;
    return cliente::LanzadorSistema().EstadoDe(*real->second, puerto);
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
