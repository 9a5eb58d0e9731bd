#pragma once
// The programs laid out as they are installed, in a temporary folder: the
// client's folder (with a copy of Cliente.zorv when asked) and the server's
// beside it (the staged program and a copy of the pristine Servidor.zorv);
// the computer player's folder only when asked for.
#include <QString>
#include <QTemporaryDir>

namespace soporte {

class Instalacion {
public:
    explicit Instalacion(bool conMapa = true);
    ~Instalacion();
    QString Cliente() const;
    QString Servidor() const;
    QString JugadorVirtual() const;
    // The staged server, in place of whatever stood there.
    void InstalarServidor();
    // A stand-in server that starts and neither listens nor ends, not even
    // when asked to (SIGTERM), as a start that hangs.
    void InstalarServidorColgado();
    // A stand-in that starts the staged server late: each start waits until
    // SoltarServidor lets one go, and is then that server.
    void InstalarServidorRetenido();
    void SoltarServidor();
    // The process id of the last stand-in server that started, once it is
    // set up (the one that hangs deaf to SIGTERM, the late one waiting); 0
    // before one is.
    qint64 PidSuplente() const;
    // The staged computer player with a copy of Virtual.zorv.
    void InstalarJugadorVirtual();
    // A stand-in computer player that writes the arguments it receives (their
    // count, then one a line) to ArgumentosRecibidos(), and ends.
    void InstalarGrabadorArgumentos();
    QString ArgumentosRecibidos() const;
    // A stand-in computer player that writes what it was started with, and
    // ends: its process group and session ("grupo G sesion S"), then each
    // descriptor it holds, one a line as "number target" (its own script
    // among them, which the shell holds to read it).
    void InstalarGrabadorArranque();
    QString ArranqueRecibido() const;

private:
    // A shell script, written whole and runnable, in place of that program.
    static void Guion(const QString& ruta, const QByteArray& texto);

    QTemporaryDir carpeta_;
    // Held open for writing, so the stand-ins' reads wait for a line and never for a writer.
    int retencion_ = -1;
};

} // namespace soporte
