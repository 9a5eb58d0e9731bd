/*
 * Keeps, for each reader, what it is owed by sender, and derives from it which senders must wait.
 * Anotar, Saldar, OlvidarLector and OlvidarEmisor change the debts and report each sender's old
 * and new part to Cambio, which counts the readers where that sender is over the share. Retener
 * and Despertar work from those counts and the queue of held senders.
 */
#include "Ritmo.h"

#include <algorithm>
#include <utility>

namespace mdlServidor {

void Ritmo::Anotar(quint64 lector, quint64 emisor, qint64 bytes)
{
    if (bytes <= 0)
        return;
    Deuda& d = lectores_[lector];
    // The old part is read before the debt grows, since Cambio needs both sides to see a crossing.
    const qint64 antes = d.De(emisor);
    d.Anotar(emisor, bytes);
    Cambio(emisor, antes, antes + bytes);
}

void Ritmo::Saldar(quint64 lector, qint64 bytes)
{
    const auto l = lectores_.find(lector);
    if (l == lectores_.end())
        return;
    l->second.Saldar(bytes, [this](quint64 emisor, qint64 antes, qint64 despues) { Cambio(emisor, antes, despues); });
    // A reader that owes nothing has no entry, which Debido reports as 0.
    if (l->second.Total() == 0)
        lectores_.erase(l);
}

qint64 Ritmo::Debido(quint64 lector) const
{
    const auto l = lectores_.find(lector);
    return l == lectores_.end() ? 0 : l->second.Total();
}

void Ritmo::OlvidarLector(quint64 lector)
{
    const auto l = lectores_.find(lector);
    if (l == lectores_.end())
        return;
    // Every part is reported as falling to 0 before the entry goes; otherwise excesos_ would keep
    // counting a reader that no longer exists, and its senders would stay held.
    for (const auto& [emisor, bytes] : l->second.PorEmisor())
        Cambio(emisor, bytes, 0);
    lectores_.erase(l);
}

void Ritmo::Cambio(quint64 emisor, qint64 antes, qint64 despues)
{
    // Nobody's output holds nobody.
    if (emisor == 0)
        return;
    // Only crossings count, and a part equal to the share is still within it. With a share of 100,
    // going from 80 to 130 adds one reader, 130 to 150 changes nothing, and 130 to 100 takes one
    // off.
    const bool eraExceso = antes > cuota_, esExceso = despues > cuota_;
    if (eraExceso == esExceso)
        return;
    if (esExceso) {
        ++excesos_[emisor];
        return;
    }
    const auto e = excesos_.find(emisor);
    Q_ASSERT_X(e != excesos_.end(), "Ritmo::Cambio", "a sender's part fell below the share without having passed it");
    if (e == excesos_.end())
        return;
    // The sender is free only when its last reader over the share is gone, so the flag for
    // Despertar is raised here and not at each crossing.
    if (--e->second == 0) {
        excesos_.erase(e);
        alguienSeSolto_ = true;
    }
}

bool Ritmo::Retener(quint64 emisor)
{
    if (!Frenado(emisor))
        return false;
    if (std::find(frenados_.begin(), frenados_.end(), emisor) == frenados_.end())
        frenados_.push_back(emisor);
    return true;
}

std::vector<quint64> Ritmo::Despertar()
{
    std::vector<quint64> despiertos;
    // Reading the flag also clears it, so the held senders are looked through only after some
    // sender was freed.
    if (!std::exchange(alguienSeSolto_, false))
        return despiertos;
    std::erase_if(frenados_, [&](quint64 emisor) {
        if (Frenado(emisor))
            return false;
        despiertos.push_back(emisor);
        return true;
    });
    return despiertos;
}

void Ritmo::OlvidarEmisor(quint64 emisor)
{
    if (emisor == 0)
        return;
    for (auto& [lector, deuda] : lectores_)
        if (const qint64 parte = deuda.De(emisor); parte > 0) {
            // The part passes to nobody first, then Cambio takes this reader off the sender's
            // count. That may raise the wake flag, but the sender also leaves frenados_ below, so
            // Despertar does not return it.
            deuda.DeNadie(emisor);
            Cambio(emisor, parte, 0);
        }
    std::erase(frenados_, emisor);
}

} // namespace mdlServidor
