/*
 * Stores received messages beside a parallel list of taken marks, where the same index means the
 * same message. Taking a message only sets its mark, so the full history stays readable until both
 * lists are cleared together.
 */
#include "Buzon.h"

#include "Soporte.h"

namespace soporte {

void Buzon::Guardar(int codigo, const QStringList& campos)
{
    recibidos_.push_back({codigo, campos});
    tomados_.push_back(false);
}

std::optional<size_t> Buzon::PrimeroSinTomar(int codigo) const
{
    for (size_t i = 0; i < recibidos_.size(); ++i)
        if (!tomados_[i] && recibidos_[i].codigo == codigo)
            return i;
    return std::nullopt;
}

std::optional<QStringList> Buzon::Esperar(int codigo, int msEspera)
{
    std::optional<size_t> hallado;
    if (!EsperarQue([&] { return (hallado = PrimeroSinTomar(codigo)).has_value(); }, msEspera))
        return std::nullopt;
    tomados_[*hallado] = true;
    return recibidos_[*hallado].campos;
}

bool Buzon::NoLlega(int codigo, int msEspera)
{
    // A message that came earlier and was not taken counts as arrived, so the answer is then
    // false.
    return !EsperarQue([&] { return PrimeroSinTomar(codigo).has_value(); }, msEspera);
}

std::vector<int> Buzon::Codigos() const
{
    std::vector<int> codigos;
    for (const Recibido& r : recibidos_)
        codigos.push_back(r.codigo);
    return codigos;
}

void Buzon::Olvidar()
{
    recibidos_.clear();
    tomados_.clear();
}

} // namespace soporte
