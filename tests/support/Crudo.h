#pragma once
// Raw loopback sockets, for peers that must behave as no client class does.
#include <QtGlobal>

#include <netinet/in.h>

namespace soporte {

// That port on the loopback address.
sockaddr_in DireccionLocal(quint16 puerto);
// A socket connected to that port on loopback, -1 when it cannot be; with
// `recepcion`, the room it has to receive is set first (the system doubles it).
int ConectarCrudo(quint16 puerto, int recepcion = 0);
// Whether the other end has closed that socket (or reset it), without
// taking anything it may still have to read.
bool CerradoPorElOtro(int fd);

} // namespace soporte
