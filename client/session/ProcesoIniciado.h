#pragma once
// A program of the game the client starts, the server and the computer player
// alike. It starts as a fresh program: in a session and process group of its
// own, so that neither an interrupt typed in the client's terminal nor that
// terminal closing reaches it; every signal as the system gives it; and of
// the client's descriptors only the standard ones, with the listening
// channel when it is handed one. That it ended the client learns from a
// descriptor of the process (pidfd), read from the event loop, and it reaps
// it: until then its process id is nobody else's, so a signal sent to it
// reaches that program and its group only.
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <sys/types.h>

class QSocketNotifier;

namespace cliente {

class ProcesoIniciado : public QObject {
    Q_OBJECT
public:
    // How long the program has to end once asked, before it is killed.
    static constexpr int Gracia = 1000; // ms

    // Starts programa with those arguments in carpeta, without a shell and
    // without waiting for it; canal, when not -1, is handed to it as its
    // listening channel. Null when it could not start.
    static ProcesoIniciado* Iniciar(const QString& programa, const QStringList& argumentos, const QString& carpeta,
                                    int canal, QObject* padre);
    // One that is being ended and has not ended yet is ended now: it has
    // what is left of its grace, and is then killed. Any other is left
    // running, and outlives the client.
    ~ProcesoIniciado() override;

    // Asks the program to end and kills it when it has not ended within the
    // grace; nothing waits for it meanwhile.
    void Terminar();
    qint64 Pid() const { return pid_; }

signals:
    // It has ended and is reaped: told once, from the event loop.
    void Terminado();

private:
    ProcesoIniciado(pid_t pid, int pidfd, QObject* padre);
    // When it was being ended, what its group left goes with it.
    void AlTerminar();
    // To the program's group, while the program is not reaped.
    void Senal(int senal);

    pid_t pid_;
    int pidfd_;
    QSocketNotifier* fin_;
    QTimer gracia_;
    bool terminando_ = false;
};

} // namespace cliente
