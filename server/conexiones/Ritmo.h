#pragma once
// Who waits for whom. What one connection's requests make the server send to
// the others is paced by their reading: a sender whose own requests leave
// some reader owed more than its share waits (what it sent stays in its own
// buffers) until that reader has taken enough of it, and the senders held are
// woken in the order they were held. What others sent never holds a sender,
// and neither does what is sent on nobody's request (arrivals, leavings,
// timers) nor what is owed to a reader that reads no more. Connections are
// named by their ids; 0 is nobody.
#include "Deuda.h"

#include <deque>
#include <unordered_map>
#include <vector>

namespace mdlServidor {

class Ritmo {
public:
    // `cuota`: what one sender's requests may leave owed to one reader.
    explicit Ritmo(qint64 cuota) : cuota_(cuota) {}

    // The reader is owed that many bytes more, written on the sender's request.
    void Anotar(quint64 lector, quint64 emisor, qint64 bytes);
    // The reader's system took that many of them, oldest first.
    void Saldar(quint64 lector, qint64 bytes);
    // What the reader is owed in all, whoever's requests wrote it.
    qint64 Debido(quint64 lector) const;
    // The reader reads no more: what it is owed holds nobody back.
    void OlvidarLector(quint64 lector);

    // Whether the sender's next request must wait: some reader is owed more
    // than the share on its requests.
    bool Frenado(quint64 emisor) const { return excesos_.contains(emisor); }
    // Whether the sender's next request must wait; if so it is noted among the
    // held, keeping its place if it waits already.
    bool Retener(quint64 emisor);
    // The senders held that may go on, in the order they were held; they wait no more.
    std::vector<quint64> Despertar();
    // The sender's peer has gone: it is paced no more. What its requests left
    // owed is nobody's from now on, and it is not woken.
    void OlvidarEmisor(quint64 emisor);

private:
    // A sender's part at one reader went from `antes` to `despues`.
    void Cambio(quint64 emisor, qint64 antes, qint64 despues);

    const qint64 cuota_;
    std::unordered_map<quint64, Deuda> lectores_;
    // For each sender held back, how many readers are owed more than the
    // share on its requests. Every change of a sender's part at a reader goes
    // through Cambio, so a sender has an entry exactly while some reader is
    // owed more than the share on its requests.
    std::unordered_map<quint64, int> excesos_;
    std::deque<quint64> frenados_;
    bool alguienSeSolto_ = false;  // some sender stopped being over its share since the last wake
};

} // namespace mdlServidor
