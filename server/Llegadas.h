#pragma once
// Connections taken from the listening socket and not given a slot yet. A
// newcomer whose slot is still held by a connection being handled waits here,
// in order, for a short while at most; only as many wait as there are slots
// to wait for, and the others are refused at once. A waiter that closes, or
// that sends as much as one message may hold before it is heard, leaves at
// once with what it sent. Accepting never leaves the program without
// descriptors: a newcomer that would take one of the last few is refused, and
// so is one the system cannot accept for want of them.
#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <deque>

namespace mdlServidor {

class Llegadas : public QObject {
public:
    // The longest a newcomer waits for its slot before it is refused (ms).
    static constexpr int EsperaMaxima = 10000;
    // Descriptors left to the program's own needs (a quarter of its limit
    // when that is less): the threads its drawing starts cannot run without them.
    static constexpr int ReservaDescriptores = 64;

    struct RecienLlegado {
        QPointer<QTcpSocket> socket;
        QString direccion;       // read on arrival: a peer that has closed has none
        QDeadlineTimer plazo;    // its wait ends then
        bool esperando = false;  // watched while it waits
    };

    explicit Llegadas(QTcpServer& servidor, QObject* padre = nullptr);
    ~Llegadas() override;

    // Takes what the listening socket has accepted, in order.
    void Tomar();
    // Whether a newcomer is left; the ones gone meanwhile are dropped first.
    bool Vacia();
    // Whether somebody waits (or is about to be decided).
    bool Esperan() const { return !cola_.empty(); }
    // The first leaves the queue to be given a slot; its socket is the caller's.
    RecienLlegado Sacar();
    void RechazarPrimero();
    // The first `cuantos` wait until their time runs out; the others are refused.
    void Esperar(int cuantos);

private:
    void Vigilar(RecienLlegado& r);
    // The first waiter's time runs out then; the ones whose time has run out are refused.
    void ArmarPlazo();
    void RechazarVencidos();
    void AlFallarAceptacion(QAbstractSocket::SocketError error);

    QTcpServer& servidor_;
    std::deque<RecienLlegado> cola_;
    QTimer plazo_;
    // Kept open so that a newcomer the system cannot accept for want of
    // descriptors can still be taken and closed.
    int reserva_ = -1;
};

} // namespace mdlServidor
