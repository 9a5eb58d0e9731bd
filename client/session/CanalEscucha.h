#pragma once
// The channel on which a server the client starts tells that it listens: a
// pair of connected sockets. The server's end is handed to the program under
// the number AcuerdoDeArranque.h names; the client's end is read from the event loop.
#include <QObject>

class QSocketNotifier;

namespace cliente {

class CanalEscucha : public QObject {
    Q_OBJECT
public:
    CanalEscucha();
    ~CanalEscucha() override;

    // False when the system gave no pair.
    bool Abierto() const { return nuestro_ >= 0 && suyo_ >= 0; }
    // The server's end, closed on exec: a start hands a copy of it, under the
    // agreed number, to that one program only. Never that number itself.
    int ExtremoDelServidor() const { return suyo_; }
    // The program has its copy: the client keeps none, so the channel ends
    // with the program.
    void SoltarExtremoDelServidor();

signals:
    // The server said that it listens.
    void Escucha();

private:
    void Leer();

    int nuestro_ = -1;
    int suyo_ = -1;
    QSocketNotifier* aviso_ = nullptr;
    QByteArray leido_;
};

} // namespace cliente
