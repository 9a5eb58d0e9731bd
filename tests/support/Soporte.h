#pragma once
// Helpers the tests share: staged programs, free ports, processes that end with
// the test, and a recorder of error reports.
#include "EstadoProceso.h"
#include "mdlInterfase.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLocale>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace soporte {

// Folder of the staged run-time layout (the build's stage folder).
QString CarpetaStage();
QString RutaPrograma(const QString& carpeta, const QString& programa);

// A loopback port nobody listens on right now, outside the range the system
// hands out by itself.
quint16 PuertoLibre();
// A free port a player can type into the connection wizard (1024 to 9000:
// the wizard takes 1000 to 9000, and the ones below 1024 are the system's).
quint16 PuertoLibreDelAsistente();

// Folder of the pristine generated databases (Servidor.zorv, Cliente.zorv, Virtual.zorv).
QString CarpetaDatos();
// Copies one of them into a folder (a test's temporary folder); the copy's path.
QString CopiarBaseDatos(const QString& nombre, const QString& carpetaDestino);
// Copies a staged program (its stage folder and name) into a folder, runnable; the copy's path.
QString CopiarPrograma(const QString& carpeta, const QString& programa, const QString& carpetaDestino);
// The same for a program no test changes: a hard link where the file system
// allows one (many megabytes not copied for every test), a copy otherwise.
QString EnlazarPrograma(const QString& carpeta, const QString& programa, const QString& carpetaDestino);

// What a condition reads may change with no event of this thread (another
// process, the kernel's tables): the wait looks again at this beat (ms).
constexpr int kLatidoEspera = 10;

// Handles events until the condition holds or the wait runs out, sleeping
// while nothing happens: the server and the peers a test waits for have the
// processor to themselves meanwhile. A wait shorter than the beat sleeps no
// longer than itself.
template <typename Condicion> bool EsperarQue(Condicion condicion, int msEspera = 5000)
{
    const QDeadlineTimer limite(msEspera);
    QTimer latido;
    latido.start(std::clamp(msEspera, 1, kLatidoEspera));
    while (!condicion()) {
        if (limite.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Handles events for that long.
inline void Procesar(int ms)
{
    EsperarQue([] { return false; }, ms);
}

// A process that is killed, if still running, when the test ends. Its
// environment is the test's own, with the variables of `agregadas` set too.
class Proceso {
public:
    Proceso(const QString& programa, const QStringList& argumentos, const QString& carpetaTrabajo = QString(),
            const QProcessEnvironment& agregadas = {});
    ~Proceso();
    QProcess& q() { return *proceso_; }
    bool Corriendo() const { return proceso_->state() != QProcess::NotRunning; }
    // Ends it with SIGTERM and waits; the exit code, or -1 when it had to be killed.
    int Terminar(int msEspera = 30000);

private:
    std::unique_ptr<QProcess> proceso_;
};

// Has the program told, as the client tells the server it starts, that it
// is to say on this descriptor once it listens: the descriptor (above the
// agreed number, as CanalEscucha gives it) goes to the child under that
// number, named in its environment. `ademas` runs in the child too, before
// its exec.
void EntregarCanalEscucha(QProcess& proceso, int extremo, std::function<void()> ademas = {});

// Starts that process's high-water mark (VmHWM) again from its present size.
void ReiniciarPico(qint64 pid);

// A program that is still running after a moment, then ends with exit code 0
// on SIGTERM (googletest assertions).
void CorreYTerminaLimpio(Proceso& proceso);
// A program sent SIGTERM the moment its handler is installed, while it is
// still starting: it ends all the same, with exit code 0 (googletest assertions).
void TerminaAlArrancar(Proceso& proceso);

// The default locale set to that one for the guard's life, the one before
// it back afterwards, also when an assertion ends the test early.
class IdiomaPorDefecto {
public:
    explicit IdiomaPorDefecto(const QLocale& idioma) { QLocale::setDefault(idioma); }
    ~IdiomaPorDefecto() { QLocale::setDefault(antes_); }
    IdiomaPorDefecto(const IdiomaPorDefecto&) = delete;
    IdiomaPorDefecto& operator=(const IdiomaPorDefecto&) = delete;

private:
    const QLocale antes_;
};

// Installs itself as the program's reporter for its lifetime and keeps every report.
class RegistroErrores {
public:
    RegistroErrores();
    ~RegistroErrores();
    const std::vector<mdlInterfase::ErrorSistema>& errores() const { return errores_; }
    size_t size() const { return errores_.size(); }

private:
    std::vector<mdlInterfase::ErrorSistema> errores_;
};

} // namespace soporte
