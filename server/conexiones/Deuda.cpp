/*
 * Keeps the runs, each sender's sum and the total in step, so that a sender's share is found
 * without walking the runs.
 */
#include "Deuda.h"

namespace mdlServidor {

void Deuda::Anotar(quint64 emisor, qint64 bytes)
{
    if (bytes <= 0)
        return;
    if (!tramos_.empty() && tramos_.back().emisor == emisor)
        tramos_.back().bytes += bytes;
    else
        tramos_.push_back({emisor, bytes});
    porEmisor_[emisor] += bytes;
    total_ += bytes;
}

void Deuda::DeNadie(quint64 emisor)
{
    const auto e = porEmisor_.find(emisor);
    if (emisor == 0 || e == porEmisor_.end())
        return;
    for (Tramo& t : tramos_)
        if (t.emisor == emisor)
            t.emisor = 0;
    // Copied before the erase ends the iterator; with 100 owed for the sender and 50 for 0, 0 ends
    // with 150 and the total stays.
    const qint64 bytes = e->second;
    porEmisor_.erase(e);
    porEmisor_[0] += bytes;
}

qint64 Deuda::De(quint64 emisor) const
{
    const auto e = porEmisor_.find(emisor);
    return e == porEmisor_.end() ? 0 : e->second;
}

} // namespace mdlServidor
