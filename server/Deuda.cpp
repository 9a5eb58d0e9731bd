/*
 * Each write enters the ordered runs, the sum per sender and the total together, so a change to
 * one must reach all three.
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

qint64 Deuda::De(quint64 emisor) const
{
    const auto e = porEmisor_.find(emisor);
    return e == porEmisor_.end() ? 0 : e->second;
}

} // namespace mdlServidor
