/*
 * Turns each start the client asks for into one of four outcomes: a failure, a pretence, a child
 * QProcess, or a real start by the client's own LanzadorSistema. The request is recorded before
 * any of these is chosen, so failed starts appear in iniciados too. Servers pass through Dado,
 * which keeps a QPointer to each, and TerminarIniciados later uses servidores, sueltos_, sistema_
 * and hijos, in that order, to end what still runs.
 */
#include "LanzadorPrueba.h"

#include "Soporte.h"

#include <QTimer>
#include <csignal>

namespace soporte {

namespace {

using Estado = cliente::ServidorIniciado::Estado;

// A server that was not really started: it listens at once.
class ServidorFingido : public cliente::ServidorIniciado {
public:
    explicit ServidorFingido(QObject* padre) : ServidorIniciado(padre)
    {
        // A zero timer fires only once the event loop runs, so the caller already holds the
        // pointer when the state becomes Escuchando.
        QTimer::singleShot(0, this, [this] { Fijar(Estado::Escuchando); });
    }
    void Terminar() override { Fijar(Estado::Terminado); }
};

// The server as a child of the test: that it listens it says on its channel,
// that it ended its process tells.
class ServidorHijo : public cliente::ServidorIniciado {
public:
    ServidorHijo(QProcess& proceso, std::unique_ptr<cliente::CanalEscucha> canal, QObject* padre)
        : ServidorIniciado(padre), proceso_(proceso), canal_(std::move(canal))
    {
        connect(canal_.get(), &cliente::CanalEscucha::Escucha, this, [this] { Fijar(Estado::Escuchando); });
        connect(&proceso_, &QProcess::finished, this, [this] { Fijar(Estado::Terminado); });
    }
    void Terminar() override
    {
        proceso_.terminate();
        // The process is the timer's context object: if it is destroyed before Gracia has passed,
        // the kill is dropped instead of reaching a dead pointer.
        QTimer::singleShot(cliente::ProcesoIniciado::Gracia, &proceso_, [p = &proceso_] { p->kill(); });
    }

private:
    // Owned by the unique_ptr in hijos, so its address stays the same when that vector grows.
    QProcess& proceso_;
    std::unique_ptr<cliente::CanalEscucha> canal_;
};

} // namespace

// propios_ is declared last and so destroyed first: each ServidorHijo goes before the QProcess in
// hijos it refers to.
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
    // Any value means success to the caller; this 1 enters neither pids nor sueltos_, so
    // TerminarIniciados never signals process 1.
    if (!iniciarDeVerdad)
        return 1;
    if (comoHijos) {
        const QProcess* hijo = IniciarHijo(programa, argumentos, carpeta);
        return hijo ? std::optional<qint64>(hijo->processId()) : std::nullopt;
    }
    const std::optional<qint64> pid = Sistema().Iniciar(programa, argumentos, carpeta);
    if (pid) {
        pids.push_back(*pid);
        sueltos_.push_back(*pid);
    }
    return pid;
}

cliente::ServidorIniciado* LanzadorPrueba::IniciarServidor(const QString& programa, const QStringList& argumentos,
                                                           const QString& carpeta)
{
    iniciados.push_back({programa, argumentos, carpeta});
    if (falla)
        return nullptr;
    if (!iniciarDeVerdad)
        return Dado(new ServidorFingido(&propios_));
    if (comoHijos) {
        auto canal = std::make_unique<cliente::CanalEscucha>();
        QProcess* hijo = IniciarHijo(programa, argumentos, carpeta, canal->ExtremoDelServidor());
        // Let go only after IniciarHijo has waited for the start, as the child must have received
        // that end first.
        canal->SoltarExtremoDelServidor();
        return hijo ? Dado(new ServidorHijo(*hijo, std::move(canal), &propios_)) : nullptr;
    }
    cliente::ProcesoServidor* servidor = Sistema().IniciarServidor(programa, argumentos, carpeta);
    if (!servidor)
        return nullptr;
    pids.push_back(servidor->Pid());
    return Dado(servidor);
}

cliente::LanzadorSistema& LanzadorPrueba::Sistema()
{
    // Made on first use, and again if a real start follows TerminarIniciados, which resets it.
    if (!sistema_)
        sistema_ = std::make_unique<cliente::LanzadorSistema>();
    return *sistema_;
}

cliente::ServidorIniciado* LanzadorPrueba::Dado(cliente::ServidorIniciado* servidor)
{
    servidores.emplace_back(servidor);
    return servidor;
}

QProcess* LanzadorPrueba::IniciarHijo(const QString& programa, const QStringList& argumentos, const QString& carpeta,
                                      int canal)
{
    auto proceso = std::make_unique<QProcess>();
    proceso->setWorkingDirectory(carpeta);
    // Only standard output is thrown away; standard error stays in its pipe for Hijo::Errores.
    proceso->setStandardOutputFile(QProcess::nullDevice());
    if (canal >= 0)
        EntregarCanalEscucha(*proceso, canal);
    proceso->start(programa, argumentos);
    if (!proceso->waitForStarted(5000))
        return nullptr;
    // The caller must already have recorded this start, since iniciados.back() is taken as its
    // description. A start that failed never gets here and leaves no entry in hijos.
    hijos.push_back({iniciados.back(), std::move(proceso), {}});
    return hijos.back().proceso.get();
}

void LanzadorPrueba::TerminarIniciados()
{
    // The servers end as the client ends one it gives up on: asked, then
    // killed, and reaped, so nothing of them is left.
    for (const QPointer<cliente::ServidorIniciado>& s : servidores)
        if (s && s->EstadoActual() != Estado::Terminado)
            s->Terminar();
    servidores.clear();
    // The computer players, before the launcher lets go of them.
    for (qint64 pid : sueltos_)
        ::kill(static_cast<pid_t>(pid), SIGKILL);
    sueltos_.clear();
    sistema_.reset();
    for (Hijo& h : hijos)
        if (h.proceso->state() != QProcess::NotRunning) {
            // No event loop is run for the Gracia timer here: a child still running is killed,
            // then waited for. Its entry stays in hijos, so its exit code and errors can still be
            // read.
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
    // Reading empties the process's buffer, so each call appends what is new to what earlier calls
    // gathered.
    errores += QString::fromLocal8Bit(proceso->readAllStandardError());
    return errores;
}

} // namespace soporte
