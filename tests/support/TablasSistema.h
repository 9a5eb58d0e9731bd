#pragma once
// What the system's socket tables (/proc/net/tcp and tcp6) and its process
// table say, for tests and benchmarks: which sockets a port has, whether a
// process holds one of them, whether something listens there, whether a
// process has ended. A test may read them while it waits; the client never
// reads them.
#include <QByteArray>
#include <QtGlobal>
#include <vector>

namespace soporte {

// A TCP socket of this machine as the tables list it: its state as they
// write it ("0A" listening, "06" waiting out a close), its inode and the
// address of its other end ("…:port", the port in four hex digits).
struct SocketDelSistema {
    QByteArray estado;
    QByteArray inodo;
    QByteArray remoto;
};
// The TCP sockets, IPv4 and IPv6, whose local port is that one.
std::vector<SocketDelSistema> SocketsEnPuerto(quint16 puerto);
// Whether one of those sockets is among that process's own descriptors.
bool EsDelProceso(qint64 pid, const std::vector<SocketDelSistema>& sockets);
// Whether that process holds (has a descriptor of) the connection between
// its port and that port of this machine.
bool TieneConexion(qint64 pid, quint16 puerto, quint16 puertoRemoto);

// Whether something on this machine listens on that TCP port; with a process
// id, whether that process does.
bool PuertoEscuchando(quint16 puerto, qint64 pid = 0);

// Whether that process has ended: it is gone, or only its exit status is left.
bool ProcesoTerminado(qint64 pid);
// Whether nothing of that process is left: it has ended and been reaped.
bool ProcesoCosechado(qint64 pid);

} // namespace soporte
