#pragma once
// Two whole clients beside the real server, started (their start-up wizards
// closed), and the driver of their modal windows: A organises, B joins.
#include "ClienteCompleto.h"
#include "ConductorModal.h"
#include "ServidorPrueba.h"

#include <functional>

namespace soporte {

class Pareja {
public:
    Pareja();

    // Queues what A meets as the server's first connection until his waiting
    // room opens: the administrator notice, his options sent back as they
    // came, his registration with colour 1 under that name. enLaSala runs in
    // the waiting room, inside its wait.
    void OrganizaA(const QString& apodo, std::function<void()> enLaSala);
    // A connects and the script runs; true when every step was taken.
    bool Jugar(int msEspera = 20000);

    ServidorPrueba servidor;
    ClienteCompleto a;
    ClienteCompleto b;
    ConductorModal modal;
};

} // namespace soporte
