#include "EstadoProceso.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace soporte {

QByteArray CampoDeEstado(qint64 pid, const QByteArray& campo)
{
    QFile estado(QStringLiteral("/proc/%1/status").arg(pid));
    if (!estado.open(QIODevice::ReadOnly))
        return {};
    const QByteArray inicio = campo + ':';
    for (const QByteArray& linea : estado.readAll().split('\n'))
        if (linea.startsWith(inicio))
            return linea.mid(inicio.size()).simplified();
    return {};
}

double MegasDeEstado(qint64 pid, const QByteArray& campo)
{
    return CampoDeEstado(pid, campo).split(' ').value(0).toDouble() / 1024.0;
}

int DescriptoresAbiertos(qint64 pid)
{
    const QDir carpeta(QStringLiteral("/proc/%1/fd").arg(pid));
    return carpeta.exists() ? static_cast<int>(carpeta.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size())
                            : -1;
}

bool TieneConexionCon(qint64 pid, quint16 puertoRemoto)
{
    const QByteArray remoto = QStringLiteral(":%1").arg(puertoRemoto, 4, 16, QLatin1Char('0')).toUpper().toLatin1();
    QStringList sockets;
    for (const QString& tabla : {QStringLiteral("/proc/net/tcp"), QStringLiteral("/proc/net/tcp6")}) {
        QFile f(tabla);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // Columns: slot, local address, remote address, state, ..., inode (10th).
        for (const QByteArray& linea : f.readAll().split('\n'))
            if (const QList<QByteArray> c = linea.simplified().split(' '); c.size() > 9 && c[2].endsWith(remoto))
                sockets.append(QStringLiteral("socket:[%1]").arg(QString::fromLatin1(c[9])));
    }
    const QDir carpeta(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo& fd : carpeta.entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System))
        if (sockets.contains(fd.symLinkTarget().section(u'/', -1)))
            return true;
    return false;
}

} // namespace soporte
