/*
 * Reads a process's figures from its /proc folder: text fields from status, processor time from
 * stat and open files from the links in fd. Each call reads afresh, so a process that has ended
 * gives the empty, zero or -1 result.
 */
#include "EstadoProceso.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <string_view>

#include <unistd.h>

namespace soporte {

QByteArray CampoDeEstado(qint64 pid, const QByteArray& campo)
{
    QFile estado(QStringLiteral("/proc/%1/status").arg(pid));
    if (!estado.open(QIODevice::ReadOnly))
        return {};
    // With the colon, a name that merely begins with the field's name doesn't match.
    const QByteArray inicio = campo + ':';
    for (const QByteArray& linea : estado.readAll().split('\n'))
        if (linea.startsWith(inicio))
            return linea.mid(inicio.size()).simplified();
    return {};
}

double MegasDeEstado(qint64 pid, const QByteArray& campo)
{
    // A value of "20480 kB" is cut to 20480 and gives 20.
    return CampoDeEstado(pid, campo).split(' ').value(0).toDouble() / 1024.0;
}

int DescriptoresAbiertos(qint64 pid)
{
    const QDir carpeta(QStringLiteral("/proc/%1/fd").arg(pid));
    // QDir::System is needed because links to sockets and pipes point to no existing path and
    // would be left out.
    return carpeta.exists() ? static_cast<int>(carpeta.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size())
                            : -1;
}

int SocketsAbiertos(qint64 pid)
{
    const QDir carpeta(QStringLiteral("/proc/%1/fd").arg(pid));
    if (!carpeta.exists())
        return -1;
    int n = 0;
    for (const QString& fd : carpeta.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)) {
        // readlink adds no terminator; the zeroed last byte supplies it.
        char destino[64] = {};
        const QByteArray ruta = QFile::encodeName(carpeta.filePath(fd));
        if (::readlink(ruta.constData(), destino, sizeof destino - 1) > 0 && std::string_view(destino).starts_with("socket:"))
            ++n;
    }
    return n;
}

double SegundosDeProcesador(qint64 pid)
{
    QFile estado(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!estado.open(QIODevice::ReadOnly))
        return 0;
    // The fields after the name, which may hold blanks, in parentheses:
    // the state is the first, the user and system times the 12th and 13th.
    const QByteArray linea = estado.readAll();
    // The last parenthesis is sought because the name may contain one too.
    const QList<QByteArray> campos = linea.mid(linea.lastIndexOf(')') + 2).split(' ');
    // With 100 ticks a second, 150 user and 50 system ticks give 2 s.
    return (campos.value(11).toDouble() + campos.value(12).toDouble()) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

} // namespace soporte
