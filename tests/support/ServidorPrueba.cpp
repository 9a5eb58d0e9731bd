#include "ServidorPrueba.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace soporte {

bool PuertoEscuchando(quint16 puerto, qint64 pid)
{
    // Read from the kernel's socket tables: probing with a bind or a connection
    // would race with the server's own listen or count as its first peer.
    const QString hex = QStringLiteral(":%1").arg(puerto, 4, 16, QLatin1Char('0')).toUpper();
    QStringList sockets;
    for (const char* tabla : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile f(QString::fromLatin1(tabla));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& linea : f.readAll().split('\n')) {
            const QList<QByteArray> c = linea.simplified().split(' ');
            // Columns: slot, local address, remote address, state (0A = listening), ..., inode (10th).
            if (c.size() > 9 && c[1].endsWith(hex.toLatin1()) && c[3] == "0A")
                sockets.append(QStringLiteral("socket:[%1]").arg(QString::fromLatin1(c[9])));
        }
    }
    if (pid == 0 || sockets.isEmpty())
        return !sockets.isEmpty();
    // Its listener is one of the process's own descriptors.
    std::error_code error;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error))
        if (sockets.contains(QString::fromStdString(std::filesystem::read_symlink(fd.path(), error).string())))
            return true;
    return false;
}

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
    errores_.clear();
    proceso_ = std::make_unique<QProcess>();
    proceso_->setWorkingDirectory(carpeta_.path());
    proceso_->start(Programa(), args);
    if (!proceso_->waitForStarted(5000))
        return false;
    QDeadlineTimer limite(msEspera);
    while (!limite.hasExpired()) {
        if (!Corriendo())
            return false;
        if (puerto_ != 0 && PuertoEscuchando(puerto_, proceso_->processId()))
            return true;
        proceso_->waitForFinished(30);
    }
    return false;
}

QString ServidorPrueba::Errores()
{
    if (proceso_)
        errores_ += QString::fromUtf8(proceso_->readAllStandardError());
    return errores_;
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
