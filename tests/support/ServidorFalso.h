#pragma once
// A stand-in for the game server: a real loopback listener whose accepted
// connections the test drives by hand, sending any text it likes and reading
// every request the client sends.
#include "Buzon.h"
#include "Mensajes.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <memory>

namespace soporte {

// The server's end of one accepted connection.
class ParServidor : public Buzon {
public:
    explicit ParServidor(QTcpSocket* socket);
    void Enviar(const QString& texto);
    // Raw bytes, which may stop inside a message or inside a character.
    void Escribir(const QByteArray& bytes);
    // Sends it, then a probe; true once the probe is answered within the wait,
    // so that what came before it was handled.
    bool EnviarYEsperarEco(const QString& texto, int ms = 5000);
    QTcpSocket& Socket() { return *socket_; }
    // From now on this end takes nothing in, as a server that stopped
    // reading: what the client sends stays in the systems' buffers. (The
    // system's buffer of this end keeps its size: shrunk under a live
    // connection, it drops the client's acknowledgements with its data, and
    // what this end writes stalls.)
    void DejarDeLeer();
    // Writes the pieces `pieza` gives as fast as the systems take them (the
    // next one whenever less than it is still unsent here, so that what waits
    // is the client's and not this end's) until `basta` holds; an empty piece
    // ends the writing, not the wait. True when `basta` held within the wait.
    bool Inundar(const std::function<QByteArray()>& pieza, const std::function<bool()>& basta, int msEspera);
    // The text of the next message of that code the client sent, "" when none came.
    QString Enviado(int codigo, int msEspera = 2000);
    // Everything the client sent since the last look, as wire texts in order.
    // pedirEco makes the client send a keep-alive answer, which marks the end,
    // so nothing is waited for by time.
    QStringList Enviados(const std::function<void()>& pedirEco);

private:
    std::unique_ptr<QTcpSocket> socket_;
    QMetaObject::Connection lectura_;
    mdlInterfase::BufferRecepcion buffer_;
    // A message whose end the buffer cannot tell is released after the same wait as the server's.
    QTimer retenido_;
};

class ServidorFalso {
public:
    // On that port (a free one when 0).
    explicit ServidorFalso(quint16 puerto = 0);
    quint16 Puerto() const { return servidor_.serverPort(); }
    // The next connection the listener accepts, waiting up to msEspera; null when none came.
    ParServidor* Aceptar(int msEspera = 5000);

private:
    QTcpServer servidor_;
    std::vector<std::unique_ptr<ParServidor>> pares_;
};

} // namespace soporte
