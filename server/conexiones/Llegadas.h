#pragma once
// The listening socket, and the newcomers taken from it that have not been
// given a slot yet, in the order they came. Each may stay at most EsperaMaxima
// from its arrival, and is watched all that time: one that closes, or that
// sends as much as one message may hold before it is heard, is refused and
// leaves the queue at once, and so does one whose time runs out, whatever
// the host is doing (a probe's wait included): a decision the host takes
// across a nested loop looks again at who is first after it. Accepting never
// leaves the program without descriptors: a newcomer that would take one of
// the last few is refused, and so is one the system cannot accept for want
// of them; but only once the host has given back those it can at once (the
// connections whose peers the system knows have closed, which the loop may
// not have reached yet).
//
// The queue accepts by itself, one newcomer at a time, rather than through
// the listening socket's own accepting: that one reports only the first of
// the system's refusals and then turns on a full descriptor table without end.
#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

namespace mdlServidor {

class Llegadas : public QObject {
public:
    // The longest a newcomer waits for its slot before it is refused (ms).
    // A closed connection's slot is free at its close, unless a request of
    // it still waits for a probe: then when that returns, and probes nest,
    // so that players who ask for a silent player's colour one after
    // another and leave may hold their slots as long as they go on.
    static constexpr int EsperaMaxima = 10000;
    // Descriptors left to the program's own needs (a quarter of its limit
    // when that is less): the threads its drawing starts cannot run without them.
    static constexpr int ReservaDescriptores = 64;

    struct RecienLlegado {
        QPointer<QTcpSocket> socket;
        QString direccion;     // read on arrival: a peer that has closed has none
        QDeadlineTimer plazo;  // its wait ends then
        quint64 numero = 0;    // who it is, for as long as the program runs
    };

    // `alLlegar` runs whenever the system has a newcomer for the listening
    // socket; `alFaltar` when a newcomer finds no descriptor left to it, to
    // give back those that can go at once.
    Llegadas(std::function<void()> alLlegar, std::function<void()> alFaltar, QObject* padre = nullptr);
    ~Llegadas() override;

    // Starts listening on every address; false with the reason when it cannot.
    bool Escuchar(quint16 puerto, QString& error);
    quint16 Puerto() const { return servidor_.serverPort(); }
    // While newcomers are being decided the system keeps the next ones, which
    // then hold no descriptor of the program's.
    void Pausar(bool pausa);
    // Takes one newcomer from the system, or refuses it at once when it would
    // leave the program short of descriptors even after `alFaltar`: false
    // when the system had none.
    bool Tomar();
    bool Vacia() const { return cola_.empty(); }
    // Who the first is, 0 for none.
    quint64 Primero() const { return cola_.empty() ? 0 : cola_.front().numero; }
    // The first leaves the queue to be given a slot; its socket is the caller's.
    RecienLlegado Sacar();
    void RechazarPrimero();
    // Refuses every newcomer after the first `cuantos`, the latest first,
    // once those whose peers have closed are gone.
    void RechazarDesde(int cuantos);

private:
    // Refuses and drops the newcomer with that number, if it is still here.
    void Quitar(quint64 numero);
    // Refuses and drops those whose peers the system knows have closed.
    void QuitarCerrados();
    // The first one's time runs out then; the ones whose time has run out are refused.
    void ArmarPlazo();
    void RechazarVencidos();
    // Out of descriptors: the newcomer is taken with the one kept for it and
    // closed; true when that worked.
    bool RechazarSinDescriptores(int escucha);
    // Accepting rests a moment instead of turning on an error that stays.
    void Reposar();

    QTcpServer servidor_;
    std::function<void()> alLlegar_;
    std::function<void()> alFaltar_;
    std::unique_ptr<QSocketNotifier> aviso_;
    bool pausada_ = false;
    bool reposando_ = false;
    std::deque<RecienLlegado> cola_;
    quint64 ultimo_ = 0;
    QTimer plazo_;
    // Kept open so that a newcomer the system cannot accept for want of
    // descriptors can still be taken and closed.
    int reserva_ = -1;
};

} // namespace mdlServidor
