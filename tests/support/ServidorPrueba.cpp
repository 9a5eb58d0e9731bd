#include "ServidorPrueba.h"

#include "Programas.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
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
    QStringList args = argumentos;
    if (args.isEmpty()) {
        puerto_ = PuertoLibre();
        args = {QString::number(puerto_)};
    } else {
        puerto_ = static_cast<quint16>(args.join(u' ').trimmed().toUInt());
    }
    Matar();
    // The server says on this channel that it listens, as to the client that starts it.
    int canal[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, canal) != 0)
        return false;
    proceso_ = std::make_unique<QProcess>();
    proceso_->setWorkingDirectory(carpeta_.path());
    // A file, not a pipe: a server that reports much never waits for the test to read.
    proceso_->setStandardErrorFile(RutaErrores(), QIODevice::Truncate);
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QString::fromLatin1(mdlInterfase::kVariableAvisoEscucha),
                   QString::number(mdlInterfase::kDescriptorAvisoEscucha));
    proceso_->setProcessEnvironment(entorno);
    proceso_->setChildProcessModifier(
        [suyo = canal[1], limite = static_cast<rlim_t>(limiteDescriptores_)] {
            // A copy under the agreed number stays open across the exec.
            if (suyo == mdlInterfase::kDescriptorAvisoEscucha)
                ::fcntl(suyo, F_SETFD, 0);
            else
                ::dup2(suyo, mdlInterfase::kDescriptorAvisoEscucha);
            if (limite > 0) {
                const rlimit l{limite, limite};
                ::setrlimit(RLIMIT_NOFILE, &l);
            }
        });
    proceso_->start(Programa(), args);
    ::close(canal[1]);
    // The line, or the channel's end when the server ends without it.
    bool escucha = false;
    if (proceso_->waitForStarted(5000)) {
        const QDeadlineTimer limite(msEspera);
        pollfd p{canal[0], POLLIN, 0};
        int listos = -1;
        while ((listos = ::poll(&p, 1, static_cast<int>(limite.remainingTime()))) < 0 && errno == EINTR)
            ;
        char linea[sizeof mdlInterfase::kLineaEscucha] = {};
        escucha = listos == 1 && ::recv(canal[0], linea, sizeof linea - 1, MSG_WAITALL) > 0 &&
                  std::strcmp(linea, mdlInterfase::kLineaEscucha) == 0;
    }
    ::close(canal[0]);
    return escucha && Corriendo();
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

int ServidorPrueba::Terminar()
{
    if (!Corriendo())
        return CodigoSalida();
    proceso_->terminate();
    if (!proceso_->waitForFinished(30000)) {
        Matar();
        return -1;
    }
    return CodigoSalida();
}

void ServidorPrueba::Matar()
{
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
