#pragma once
// What the server owes one connection, by whose request it was written: the
// bytes queued and not yet taken by the system, in the order they leave, each
// run counted for the connection whose request produced it (0 for none, such
// as a timer's).
#include <QtGlobal>
#include <algorithm>
#include <deque>
#include <unordered_map>

namespace mdlServidor {

class Deuda {
public:
    void Anotar(quint64 emisor, qint64 bytes);
    // The system took that many bytes, oldest first; `alSaldar(emisor, antes,
    // despues)` is told of every sender whose part fell.
    template <typename AlSaldar> void Saldar(qint64 bytes, AlSaldar&& alSaldar);
    qint64 Total() const { return total_; }
    qint64 De(quint64 emisor) const;
    // What is owed on the sender's requests is owed on nobody's from now on.
    void DeNadie(quint64 emisor);
    // Every sender it owes something on, with what it owes.
    const std::unordered_map<quint64, qint64>& PorEmisor() const { return porEmisor_; }

private:
    struct Tramo {
        quint64 emisor;
        qint64 bytes;
    };
    std::deque<Tramo> tramos_;  // consecutive writes for one sender make one run
    std::unordered_map<quint64, qint64> porEmisor_;
    qint64 total_ = 0;
};

template <typename AlSaldar> void Deuda::Saldar(qint64 bytes, AlSaldar&& alSaldar)
{
    while (bytes > 0 && !tramos_.empty()) {
        Tramo& t = tramos_.front();
        const qint64 parte = std::min(bytes, t.bytes);
        t.bytes -= parte;
        bytes -= parte;
        total_ -= parte;
        const auto e = porEmisor_.find(t.emisor);
        const qint64 antes = e->second;
        e->second -= parte;
        const quint64 emisor = t.emisor;
        if (e->second == 0)
            porEmisor_.erase(e);
        if (t.bytes == 0)
            tramos_.pop_front();
        alSaldar(emisor, antes, antes - parte);
    }
}

} // namespace mdlServidor
