#pragma once
// The server program the client starts for its game: a child of the client,
// in a session of its own, so that once it runs a game it outlives the
// client and the client's terminal. That it listens it says itself, on the
// channel it is handed; that it ended the client learns from a descriptor of
// the process (pidfd), which it reads from the event loop. The client reaps
// it, so until then its process id is nobody else's: a signal it sends
// reaches that program and its group only.
#include "CanalEscucha.h"
#include "ServidorIniciado.h"

#include <QStringList>
#include <QTimer>
#include <memory>
#include <sys/types.h>

class QSocketNotifier;

namespace cliente {

class ProcesoServidor : public ServidorIniciado {
public:
    // How long the program has to end once asked, before it is killed.
    static constexpr int Gracia = 1000; // ms

    // Starts programa with those arguments in carpeta, without a shell; no
    // other descriptor of the client goes with it. Null when it could not start.
    static ProcesoServidor* Iniciar(const QString& programa, const QStringList& argumentos, const QString& carpeta,
                                    QObject* padre);
    // One that is being ended and has not ended yet is ended now: it has
    // what is left of its grace, and is then killed. Any other is left running.
    ~ProcesoServidor() override;

    void Terminar() override;
    qint64 Pid() const { return pid_; }

private:
    ProcesoServidor(pid_t pid, int pidfd, std::unique_ptr<CanalEscucha> canal, QObject* padre);
    // The process has ended: it is reaped; when it was being ended, what its
    // group left goes with it.
    void AlTerminar();
    // To the program's group, while the program is not reaped.
    void Senal(int senal);

    pid_t pid_;
    int pidfd_;
    std::unique_ptr<CanalEscucha> canal_;
    QSocketNotifier* fin_;
    QTimer gracia_;
    bool terminando_ = false;
};

} // namespace cliente
