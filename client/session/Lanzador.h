#pragma once
// Starting another program of the game. The session decides which program and
// with which arguments; a Lanzador only starts it, and tells what the program
// it started is doing, so tests can watch and stand in for it.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace cliente {

class Lanzador {
public:
    virtual ~Lanzador() = default;
    // Starts the program with that argument vector in that folder, without a
    // shell and without waiting for it; its process id, or none when it failed.
    virtual std::optional<qint64> Iniciar(const QString& programa, const QStringList& argumentos,
                                          const QString& carpeta) = 0;

    // What a program it started is doing now: still starting, listening on
    // that TCP port of this machine, or ended without listening there.
    enum class Estado { Arrancando, Escuchando, Terminado };
    virtual Estado EstadoDe(qint64 pid, quint16 puerto) const = 0;
};

class LanzadorSistema : public Lanzador {
public:
    std::optional<qint64> Iniciar(const QString& programa, const QStringList& argumentos,
                                  const QString& carpeta) override;
    Estado EstadoDe(qint64 pid, quint16 puerto) const override;
};

// A TCP socket of this machine as the system's tables list it: its state as
// they write it ("0A" listening, "06" waiting out a close), its inode and the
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

// Whether something on this machine listens on that TCP port; with a process
// id, whether that process does. Read from the system's socket tables: a probe
// with a bind or a connection would race with a server's own listen, or be
// its first peer.
bool PuertoEscuchando(quint16 puerto, qint64 pid = 0);

// Whether that process has ended: it is gone, or only its exit status is left.
bool ProcesoTerminado(qint64 pid);

} // namespace cliente
