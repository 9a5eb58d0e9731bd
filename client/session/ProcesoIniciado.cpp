/*
 * Launches a program as the leader of its own session and follows it through a pidfd. Iniciar
 * spawns it and wraps it in an object whose notifier calls AlTerminar when the process ends; that
 * reaps it, closes the pidfd and emits Terminado. Terminar sends SIGTERM and starts the grace
 * timer, which sends SIGKILL when it runs out. A pidfd_ of -1 marks a reaped process, after which
 * no signal is sent.
 */
#include "ProcesoIniciado.h"

#include "AcuerdoDeArranque.h"

#include <QFile>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
// This C library's header declares its functions without C linkage.
extern "C" {
#include <sys/pidfd.h>
}
#include <utility>
#include <vector>

extern char** environ;

namespace cliente {

namespace {

using mdlInterfase::kDescriptorAvisoEscucha;

// The client's environment without the channel's name, which only the
// program that is handed a channel gets, with that channel's number.
std::vector<char*> Entorno(bool conCanal, QByteArray& canal)
{
    // The '=' is part of the prefix, so a variable whose longer name merely begins the same way is
    // kept.
    const QByteArray nombre = QByteArray(mdlInterfase::kVariableAvisoEscucha) + '=';
    std::vector<char*> entorno;
    for (char** e = environ; *e; ++e)
        if (!QByteArray(*e).startsWith(nombre))
            entorno.push_back(*e);
    if (conCanal) {
        // The vector holds only a pointer into canal, so the caller's buffer must outlive the
        // spawn.
        canal = nombre + QByteArray::number(kDescriptorAvisoEscucha);
        entorno.push_back(canal.data());
    }
    entorno.push_back(nullptr);
    return entorno;
}

pid_t Lanzar(const QString& programa, const QStringList& argumentos, const QString& carpeta, int canal)
{
    std::vector<QByteArray> textos{QFile::encodeName(programa)};
    for (const QString& a : argumentos)
        textos.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    // These pointers lead into textos, which must stay alive and unchanged until posix_spawn
    // returns.
    for (QByteArray& t : textos)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    QByteArray variable;
    std::vector<char*> entorno = Entorno(canal >= 0, variable);
    const QByteArray dondeEsta = QFile::encodeName(carpeta);

    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    if (canal >= 0)
        posix_spawn_file_actions_adddup2(&acciones, canal, kDescriptorAvisoEscucha);
    // Actions run in the order added: the channel is copied to its number first, since this
    // closing could take the original. Without a channel it starts at 3 and spares 0, 1 and 2.
    posix_spawn_file_actions_addclosefrom_np(&acciones, canal >= 0 ? kDescriptorAvisoEscucha + 1 : 3);
    posix_spawn_file_actions_addchdir_np(&acciones, dondeEsta.constData());
    posix_spawnattr_t atributos;
    posix_spawnattr_init(&atributos);
    sigset_t ninguna;
    sigemptyset(&ninguna);
    // Blocked and ignored signals survive an exec, so both the mask and the dispositions are
    // reset; otherwise the program could inherit a blocked SIGTERM.
    posix_spawnattr_setsigmask(&atributos, &ninguna);
    sigset_t todas;
    sigfillset(&todas);
    posix_spawnattr_setsigdefault(&atributos, &todas);
    // With SETSID the child's group id equals its pid, which is what lets Senal address the group
    // as -pid_.
    posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int error = ::posix_spawn(&pid, argv[0], &acciones, &atributos, argv.data(), entorno.data());
    posix_spawnattr_destroy(&atributos);
    posix_spawn_file_actions_destroy(&acciones);
    // posix_spawn returns its error number; 0 stands for failure here, as no child has that pid.
    return error == 0 ? pid : 0;
}

void Cosechar(int pidfd)
{
    siginfo_t info{};
    // Blocks until the process has ended; a wait cut short by a signal is repeated.
    while (::waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(pidfd), &info, WEXITED) != 0 && errno == EINTR) {
    }
}

} // namespace

ProcesoIniciado* ProcesoIniciado::Iniciar(const QString& programa, const QStringList& argumentos,
                                          const QString& carpeta, int canal, QObject* padre)
{
    const pid_t pid = Lanzar(programa, argumentos, carpeta, canal);
    if (pid <= 0)
        return nullptr;
    // A child that has already ended keeps its pid until it is waited for, so the descriptor
    // cannot come to name another process.
    const int pidfd = ::pidfd_open(pid, 0);
    if (pidfd < 0) {
        // Not reaped yet, the id is still this child's.
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return nullptr;
    }
    return new ProcesoIniciado(pid, pidfd, padre);
}

ProcesoIniciado::ProcesoIniciado(pid_t pid, int pidfd, QObject* padre)
    : QObject(padre), pid_(pid), pidfd_(pidfd), fin_(new QSocketNotifier(pidfd, QSocketNotifier::Read, this))
{
    connect(fin_, &QSocketNotifier::activated, this, &ProcesoIniciado::AlTerminar);
    gracia_.setSingleShot(true);
    connect(&gracia_, &QTimer::timeout, this, [this] { Senal(SIGKILL); });
}

ProcesoIniciado::~ProcesoIniciado()
{
    // The notifier must go before the descriptor it watches is closed.
    delete fin_;
    if (pidfd_ < 0)
        return;
    if (terminando_) {
        // Waits for what is left of the grace: asked to end 300 ms ago, about 700 ms. An inactive
        // timer would report -1, which poll takes as no limit, hence the 0.
        pollfd fin{pidfd_, POLLIN, 0};
        ::poll(&fin, 1, gracia_.isActive() ? std::max(gracia_.remainingTime(), 0) : 0);
        Senal(SIGKILL);
        Cosechar(pidfd_);
    }
    ::close(pidfd_);
}

void ProcesoIniciado::Terminar()
{
    // A second call does not restart the grace.
    if (pidfd_ < 0 || terminando_)
        return;
    terminando_ = true;
    Senal(SIGTERM);
    gracia_.start(Gracia);
}

void ProcesoIniciado::AlTerminar()
{
    // A pidfd stays readable once its process has ended, so the notifier would fire again.
    fin_->setEnabled(false);
    gracia_.stop();
    // This must precede the reaping, which frees the pid that the group signal relies on.
    if (terminando_)
        Senal(SIGKILL);
    Cosechar(pidfd_);
    ::close(std::exchange(pidfd_, -1));
    // By now pidfd_ is -1, so a Terminar called from a listener does nothing.
    emit Terminado();
}

void ProcesoIniciado::Senal(int senal)
{
    if (pidfd_ < 0)
        return;
    // Its group: whatever it started goes too. Should the group be gone
    // already, the program itself.
    if (::kill(-pid_, senal) != 0)
        ::pidfd_send_signal(pidfd_, senal, nullptr, 0);
}

} // namespace cliente
