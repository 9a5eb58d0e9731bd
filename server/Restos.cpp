#include "Restos.h"

#include "Catalogo.h"

#include <algorithm>

#include <sys/socket.h>

namespace mdlServidor::Restos {

Recogido Recoger(QTcpSocket& socket, qsizetype cabida)
{
    Recogido r;
    cabida = std::max<qsizetype>(cabida, 0);
    // A peer's reset closes the socket, and its buffer with it.
    if (socket.isOpen())
        r.bytes = socket.read(cabida);
    const int fd = static_cast<int>(socket.socketDescriptor());
    char tramo[16 * 1024];
    while (fd >= 0 && r.bytes.size() < cabida) {
        const ssize_t n = ::recv(fd, tramo, static_cast<size_t>(std::min<qsizetype>(sizeof tramo, cabida - r.bytes.size())),
                                 MSG_DONTWAIT);
        if (n <= 0)
            break;
        r.bytes.append(tramo, static_cast<qsizetype>(n));
    }
    char siguiente = 0;
    r.cortado = socket.bytesAvailable() > 0 || (fd >= 0 && ::recv(fd, &siguiente, 1, MSG_DONTWAIT | MSG_PEEK) > 0);
    if (r.cortado)
        r.bytes.truncate(std::max<qsizetype>(r.bytes.lastIndexOf('#'), 0));
    return r;
}

bool SoloParaElRemitente(int codigo)
{
    // A reconnection would move a colour to a connection that is no longer there.
    switch (codigo) {
    case Catalogo::Resincronizar:
    case Catalogo::ReconectarJugador:
    case Catalogo::PedirPartidasGuardadas:
        return true;
    default:
        return false;
    }
}

} // namespace mdlServidor::Restos
