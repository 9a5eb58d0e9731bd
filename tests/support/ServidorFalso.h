#pragma once
// A stand-in for the game server: a real loopback listener whose accepted
// connections the test drives by hand, sending any text it likes.
#include "ClientePrueba.h"

#include <QTcpServer>
#include <memory>

namespace soporte {

class ServidorFalso {
public:
    ServidorFalso();
    quint16 Puerto() const { return servidor_.serverPort(); }
    // The next connection the listener accepts, waiting up to msEspera; null when none came.
    ClientePrueba* Aceptar(int msEspera = 5000);

private:
    QTcpServer servidor_;
    std::vector<std::unique_ptr<ClientePrueba>> pares_;
};

} // namespace soporte
