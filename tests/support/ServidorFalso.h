#pragma once
// A stand-in for the game server: a real loopback listener whose accepted
// connections the test drives by hand, sending any text it likes and reading
// every request the client sends.
#include "Buzon.h"
#include "Mensajes.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace soporte {

// The server's end of one accepted connection.
class ParServidor : public Buzon {
public:
    explicit ParServidor(QTcpSocket* socket);
    void Enviar(const QString& texto);
    QTcpSocket& Socket() { return *socket_; }

private:
    std::unique_ptr<QTcpSocket> socket_;
    mdlInterfase::BufferRecepcion buffer_;
    // A message whose end the buffer cannot tell is released after the same wait as the server's.
    QTimer retenido_;
};

class ServidorFalso {
public:
    ServidorFalso();
    quint16 Puerto() const { return servidor_.serverPort(); }
    // The next connection the listener accepts, waiting up to msEspera; null when none came.
    ParServidor* Aceptar(int msEspera = 5000);

private:
    QTcpServer servidor_;
    std::vector<std::unique_ptr<ParServidor>> pares_;
};

} // namespace soporte
