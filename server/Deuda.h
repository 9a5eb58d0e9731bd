#pragma once
// What the server owes one connection, by whose request it was written: the
// bytes queued and not yet taken by the system, in the order they leave, each
// run counted for the connection whose request produced it (0 for none, such
// as a timer's). The server paces a sender by what its requests left owed to
// the others.
#include <QtGlobal>
#include <deque>
#include <unordered_map>

namespace mdlServidor {

class Deuda {
public:
    void Anotar(quint64 emisor, qint64 bytes);
    // The system took that many bytes, oldest first.
    void Saldar(qint64 bytes);
    qint64 Total() const { return total_; }
    qint64 De(quint64 emisor) const;

private:
    struct Tramo {
        quint64 emisor;
        qint64 bytes;
    };
    std::deque<Tramo> tramos_;  // consecutive writes for one sender make one run
    std::unordered_map<quint64, qint64> porEmisor_;
    qint64 total_ = 0;
};

} // namespace mdlServidor
