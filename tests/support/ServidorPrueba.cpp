/*
 * Runs the server program as a child process in a folder of its own, which also holds its database
 * and its error output. Both ways of starting go through Lanzar, which ends the server of an
 * earlier start first; the folder is kept from one start to the next. They differ in the channel
 * they hand over: Iniciar waits on it until the server listens, while IniciarAbandonado has
 * already closed its other end.
 */
#include "ServidorPrueba.h"

#include "CanalEscucha.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace soporte {

ServidorPrueba::ServidorPrueba()
{
    EnlazarPrograma(QStringLiteral("Servidor"), QStringLiteral("ZentarNet_Server"), carpeta_.path());
    CopiarBaseDatos(QStringLiteral("Servidor.zorv"), carpeta_.path());
}

ServidorPrueba::~ServidorPrueba()
{
    Matar();
}

bool ServidorPrueba::Corriendo() const
{
    return proceso_ && proceso_->state() != QProcess::NotRunning;
}

int ServidorPrueba::CodigoSalida() const
{
    return proceso_ && proceso_->exitStatus() == QProcess::NormalExit ? proceso_->exitCode() : -1;
}

qint64 ServidorPrueba::Pid() const
{
    return Corriendo() ? proceso_->processId() : 0;
}

QString ServidorPrueba::Programa() const
{
    return QDir(carpeta_.path()).filePath(QStringLiteral("ZentarNet_Server"));
}

QString ServidorPrueba::RutaBaseDatos() const
{
    return QDir(carpeta_.path()).filePath(QStringLiteral("Servidor.zorv"));
}

bool ServidorPrueba::Iniciar(const QStringList& argumentos, int msEspera)
{
    // The server says on this channel that it listens, as to the client that starts it.
    cliente::CanalEscucha canal;
    if (!canal.Abierto())
        return false;
    // Set by the signal during the wait below. That wait also ends when the server dies, so both
    // conditions are tested again after it.
    bool escucha = false;
    QObject::connect(&canal, &cliente::CanalEscucha::Escucha, [&escucha] { escucha = true; });
    const bool iniciado = Lanzar(argumentos, canal.ExtremoDelServidor());
    canal.SoltarExtremoDelServidor();
    // The line, or the channel's end when the server ends without it.
    return iniciado && EsperarQue([&] { return escucha || !Corriendo(); }, msEspera) && escucha && Corriendo();
}

bool ServidorPrueba::IniciarAbandonado(const QStringList& argumentos)
{
    // Close-on-exec keeps the pair from passing to the child by itself. A true result here says
    // that the program started, not that it listens.
    int par[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, par) != 0)
        return false;
    ::close(par[0]);
    const bool iniciado = Lanzar(argumentos, par[1]);
    ::close(par[1]);
    return iniciado;
}

bool ServidorPrueba::Lanzar(QStringList args, int extremo)
{
    if (args.isEmpty()) {
        puerto_ = PuertoLibre();
        args = {QString::number(puerto_)};
    } else {
        // {"5000"} gives 5000; text that is not one number, such as "50 00", gives 0.
        puerto_ = static_cast<quint16>(args.join(u' ').trimmed().toUInt());
    }
    Matar();
    proceso_ = std::make_unique<QProcess>();
    proceso_->setWorkingDirectory(carpeta_.path());
    // A file, not a pipe: a server that reports much never waits for the test to read.
    proceso_->setStandardErrorFile(RutaErrores(), QIODevice::Truncate);
    std::function<void()> limitar;
    if (limiteDescriptores_ > 0)
        limitar = [limite = static_cast<rlim_t>(limiteDescriptores_)] {
            // Soft and hard limits are equal, so a server without privileges cannot raise its own
            // again.
            const rlimit l{limite, limite};
            ::setrlimit(RLIMIT_NOFILE, &l);
        };
    EntregarCanalEscucha(*proceso_, extremo, std::move(limitar));
    proceso_->start(Programa(), args);
    return proceso_->waitForStarted(5000);
}

QString ServidorPrueba::RutaErrores() const
{
    return QDir(carpeta_.path()).filePath(QStringLiteral("errores.txt"));
}

QString ServidorPrueba::Errores() const
{
    QFile archivo(RutaErrores());
    return archivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(archivo.readAll()) : QString();
}

// A stopped process keeps its connections open and still counts as running, so Corriendo stays
// true until it ends.
bool ServidorPrueba::Detener()
{
    return Corriendo() && ::kill(static_cast<pid_t>(proceso_->processId()), SIGSTOP) == 0;
}

void ServidorPrueba::Seguir()
{
    if (Corriendo())
        ::kill(static_cast<pid_t>(proceso_->processId()), SIGCONT);
}

int ServidorPrueba::Terminar()
{
    if (!Corriendo())
        return CodigoSalida();
    // A stopped process does not act on SIGTERM until it continues, and the wait below would run
    // its full 30 s.
    Seguir();
    proceso_->terminate();
    if (!proceso_->waitForFinished(30000)) {
        Matar();
        return -1;
    }
    return CodigoSalida();
}

void ServidorPrueba::Matar()
{
    // SIGKILL ends a stopped process too, so there is no need to resume it first. With no process
    // running this does nothing, which lets the destructor and Lanzar call it at any time.
    if (Corriendo()) {
        proceso_->kill();
        proceso_->waitForFinished(5000);
    }
}

bool ServidorPrueba::EsperarFin(int msEspera)
{
    return !Corriendo() || proceso_->waitForFinished(msEspera);
}

} // namespace soporte
