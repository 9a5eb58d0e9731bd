#pragma once
// A peer that never reads what the server sends it: a raw loopback socket
// with little room to receive, so the server soon owes it much.
#include <QtGlobal>

namespace soporte {

class Sordo {
public:
    explicit Sordo(quint16 puerto);
    ~Sordo();
    Sordo(const Sordo&) = delete;
    Sordo& operator=(const Sordo&) = delete;

    // Reads at last everything it was sent: true when the server had closed it.
    bool CerradoAlVaciarse();

private:
    int fd_ = -1;
};

} // namespace soporte
