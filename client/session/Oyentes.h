#pragma once
// Whether something on this machine listens on a TCP port, as the system's
// socket diagnosis answers at once: it is asked for the listening sockets
// only, so what it says costs the same however many connections the machine
// holds. Asked once, when the server the client started has ended, to tell a
// port another server holds.
#include <QtGlobal>

namespace cliente {

bool PuertoConOyente(quint16 puerto);

} // namespace cliente
