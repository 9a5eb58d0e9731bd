#include "CanalEscucha.h"

#include "AcuerdoDeArranque.h"

#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace cliente {

namespace {

using mdlInterfase::kDescriptorAvisoEscucha;

// The descriptor moved above the agreed number: the copy a start makes
// under that number is then always a new one, open across the exec (a copy
// onto itself would stay closed on exec).
int Alejar(int descriptor)
{
    if (descriptor < 0 || descriptor > kDescriptorAvisoEscucha)
        return descriptor;
    const int otro = ::fcntl(descriptor, F_DUPFD_CLOEXEC, kDescriptorAvisoEscucha + 1);
    ::close(descriptor);
    return otro;
}

} // namespace

CanalEscucha::CanalEscucha()
{
    int par[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, par) != 0)
        return;
    nuestro_ = Alejar(par[0]);
    suyo_ = Alejar(par[1]);
    if (nuestro_ < 0 || suyo_ < 0) {
        for (int* d : {&nuestro_, &suyo_})
            if (*d >= 0)
                ::close(std::exchange(*d, -1));
        return;
    }
    // Only the client's end: the server's own writes are its business.
    ::fcntl(nuestro_, F_SETFL, ::fcntl(nuestro_, F_GETFL) | O_NONBLOCK);
    aviso_ = new QSocketNotifier(nuestro_, QSocketNotifier::Read, this);
    connect(aviso_, &QSocketNotifier::activated, this, &CanalEscucha::Leer);
}

CanalEscucha::~CanalEscucha()
{
    delete aviso_;
    for (int d : {nuestro_, suyo_})
        if (d >= 0)
            ::close(d);
}

void CanalEscucha::SoltarExtremoDelServidor()
{
    if (suyo_ >= 0)
        ::close(std::exchange(suyo_, -1));
}

void CanalEscucha::Leer()
{
    const QByteArray linea(mdlInterfase::kLineaEscucha);
    char datos[64];
    ssize_t n = 0;
    while (leido_.size() < linea.size() && (n = ::read(nuestro_, datos, sizeof datos)) > 0)
        leido_.append(datos, n);
    if (leido_.size() < linea.size() && n < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    // Said, closed or failed: nothing more is read. A program that ended
    // without the line is told by the end of its process.
    aviso_->setEnabled(false);
    if (leido_.startsWith(linea))
        emit Escucha();
}

} // namespace cliente
