/*
 * Opens plain IPv4 sockets with system calls, outside Qt, and checks whether the peer has closed
 * them.
 */
#include "Crudo.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace soporte {

sockaddr_in DireccionLocal(quint16 puerto)
{
    sockaddr_in destino{};
    destino.sin_family = AF_INET;
    destino.sin_port = htons(puerto);
    destino.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return destino;
}

int ConectarCrudo(quint16 puerto, int recepcion)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    // Set before connecting, because the receive window offered in the handshake depends on it.
    if (recepcion > 0)
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &recepcion, sizeof recepcion);
    const sockaddr_in destino = DireccionLocal(puerto);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&destino), sizeof destino) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool CerradoPorElOtro(int fd)
{
    pollfd p{fd, POLLIN, 0};
    char byte = 0;
    // Zero from recv means closed and a negative result an error such as a reset; unread data
    // gives 1, so a close behind it shows only once that data is read.
    return ::poll(&p, 1, 0) > 0 && ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
}

} // namespace soporte
