#include "TablasSistema.h"

#include <QFile>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <string>

namespace soporte {

std::vector<SocketDelSistema> SocketsEnPuerto(quint16 puerto)
{
    const QByteArray local = QStringLiteral(":%1").arg(puerto, 4, 16, QLatin1Char('0')).toUpper().toLatin1();
    std::vector<SocketDelSistema> sockets;
    for (const char* tabla : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile f(QString::fromLatin1(tabla));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& linea : f.readAll().split('\n')) {
            const QList<QByteArray> c = linea.simplified().split(' ');
            // Columns: slot, local address, remote address, state, ..., inode (10th).
            if (c.size() > 9 && c[1].endsWith(local))
                sockets.push_back({c[3], c[9], c[2]});
        }
    }
    return sockets;
}

bool EsDelProceso(qint64 pid, const std::vector<SocketDelSistema>& sockets)
{
    QStringList nombres;
    for (const SocketDelSistema& s : sockets)
        nombres.append(QStringLiteral("socket:[%1]").arg(QString::fromLatin1(s.inodo)));
    std::error_code error;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error))
        if (nombres.contains(QString::fromStdString(std::filesystem::read_symlink(fd.path(), error).string())))
            return true;
    return false;
}

bool TieneConexion(qint64 pid, quint16 puerto, quint16 puertoRemoto)
{
    const QByteArray remoto = QStringLiteral(":%1").arg(puertoRemoto, 4, 16, QLatin1Char('0')).toUpper().toLatin1();
    std::vector<SocketDelSistema> sockets = SocketsEnPuerto(puerto);
    std::erase_if(sockets, [&](const SocketDelSistema& s) { return !s.remoto.endsWith(remoto); });
    return EsDelProceso(pid, sockets);
}

bool PuertoEscuchando(quint16 puerto, qint64 pid)
{
    // Only a listener: a connection of an earlier game on the port (one
    // still waiting out its close among them) is no server.
    std::vector<SocketDelSistema> oyentes = SocketsEnPuerto(puerto);
    std::erase_if(oyentes, [](const SocketDelSistema& s) { return s.estado != "0A"; });
    if (pid == 0 || oyentes.empty())
        return !oyentes.empty();
    // Its listener is one of the process's own descriptors.
    return EsDelProceso(pid, oyentes);
}

bool ProcesoTerminado(qint64 pid)
{
    QFile estado(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!estado.open(QIODevice::ReadOnly))
        return true;
    // "pid (name) S ...": the state follows the name, which may itself hold spaces and parentheses.
    const QByteArray texto = estado.readAll();
    const qsizetype fin = texto.lastIndexOf(')');
    const char letra = fin >= 0 && fin + 2 < texto.size() ? texto[fin + 2] : 'X';
    return letra == 'Z' || letra == 'X';
}

bool ProcesoCosechado(qint64 pid)
{
    return !QFile::exists(QStringLiteral("/proc/%1").arg(pid));
}

} // namespace soporte
