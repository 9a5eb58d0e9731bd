#include "Deuda.h"

#include <algorithm>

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

void Deuda::Saldar(qint64 bytes)
{
    while (bytes > 0 && !tramos_.empty()) {
        Tramo& t = tramos_.front();
        const qint64 parte = std::min(bytes, t.bytes);
        t.bytes -= parte;
        bytes -= parte;
        total_ -= parte;
        if (auto e = porEmisor_.find(t.emisor); (e->second -= parte) == 0)
            porEmisor_.erase(e);
        if (t.bytes == 0)
            tramos_.pop_front();
    }
}

qint64 Deuda::De(quint64 emisor) const
{
    const auto e = porEmisor_.find(emisor);
    return e == porEmisor_.end() ? 0 : e->second;
}

} // namespace mdlServidor
