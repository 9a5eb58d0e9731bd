#pragma once
// A real server process for protocol tests: the staged program and a copy of
// the pristine Servidor.zorv in a temporary folder, on a free loopback port.
#include "Soporte.h"

#include <QProcess>
#include <QTemporaryDir>
#include <memory>

namespace soporte {

class ServidorPrueba {
public:
    ServidorPrueba();
    ~ServidorPrueba();

    // Starts the server with that command line (the free port when none is
    // given) and waits until it listens. False when it ended or never listened.
    bool Iniciar(const QStringList& argumentos = {}, int msEspera = 60000);
    // Starts it as a program does that has gone before the server listens:
    // the channel it is handed has lost its other end already. False when it
    // did not start at all.
    bool IniciarAbandonado(const QStringList& argumentos = {});
    // The next start runs the server with at most that many open files (its
    // hard limit too, so it cannot raise it).
    void LimitarDescriptores(int limite) { limiteDescriptores_ = limite; }
    // Stops the process (SIGSTOP), or lets it go on: while it is stopped,
    // what reaches it waits in its system. Ending it lets it go on first.
    bool Detener();
    void Seguir();
    // Ends it with SIGTERM; its exit code (-1 when it had to be killed).
    int Terminar();
    // Ends it at once, as a crash would.
    void Matar();
    // Waits for the process to end by itself; true when it did.
    bool EsperarFin(int msEspera = 30000);

    quint16 Puerto() const { return puerto_; }
    QString Carpeta() const { return carpeta_.path(); }
    QString RutaBaseDatos() const;
    QString Programa() const;
    bool Corriendo() const;
    int CodigoSalida() const;
    // The process id while it runs, else 0.
    qint64 Pid() const;
    // What the program wrote to standard error so far.
    QString Errores() const;

private:
    // The process started with that command line (the free port when none
    // is given), handed that end of its channel; false when it did not start.
    bool Lanzar(QStringList argumentos, int extremo);
    QString RutaErrores() const;

    QTemporaryDir carpeta_;
    quint16 puerto_ = 0;
    int limiteDescriptores_ = 0;
    std::unique_ptr<QProcess> proceso_;
};

} // namespace soporte
