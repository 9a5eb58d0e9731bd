#include "Sordo.h"

#include "Crudo.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace soporte {

Sordo::Sordo(quint16 puerto) : fd_(ConectarCrudo(puerto, 4096)) {}

Sordo::~Sordo()
{
    ::close(fd_);
}

bool Sordo::CerradoAlVaciarse()
{
    // The server's system still sends what was queued before the close; the
    // close follows it. Nothing at all for a few seconds: still open.
    char bytes[64 * 1024];
    for (;;) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 3000) <= 0)
            return false;
        const ssize_t n = ::recv(fd_, bytes, sizeof bytes, MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN))
            return true;
    }
}

} // namespace soporte
