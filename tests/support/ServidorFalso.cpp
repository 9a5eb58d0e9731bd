#include "ServidorFalso.h"

#include "Soporte.h"

#include <gtest/gtest.h>

namespace soporte {

ServidorFalso::ServidorFalso()
{
    if (!servidor_.listen(QHostAddress::LocalHost, 0))
        ADD_FAILURE() << "the stand-in server cannot listen";
}

ClientePrueba* ServidorFalso::Aceptar(int msEspera)
{
    if (!EsperarQue([this] { return servidor_.hasPendingConnections(); }, msEspera))
        return nullptr;
    QTcpSocket* socket = servidor_.nextPendingConnection();
    socket->setParent(nullptr);
    pares_.push_back(std::make_unique<ClientePrueba>(std::unique_ptr<QTcpSocket>(socket)));
    return pares_.back().get();
}

} // namespace soporte
