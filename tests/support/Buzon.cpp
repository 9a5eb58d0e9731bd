#include "Buzon.h"

#include "Soporte.h"

namespace soporte {

void Buzon::Guardar(int codigo, const QStringList& campos)
{
    recibidos_.push_back({codigo, campos});
    tomados_.push_back(false);
}

std::optional<QStringList> Buzon::Esperar(int codigo, int msEspera)
{
    std::optional<QStringList> hallado;
    EsperarQue(
        [&] {
            for (size_t i = 0; i < recibidos_.size(); ++i)
                if (!tomados_[i] && recibidos_[i].codigo == codigo) {
                    tomados_[i] = true;
                    hallado = recibidos_[i].campos;
                    return true;
                }
            return false;
        },
        msEspera);
    return hallado;
}

bool Buzon::NoLlega(int codigo, int msEspera)
{
    const auto llego = [&] {
        for (size_t i = 0; i < recibidos_.size(); ++i)
            if (!tomados_[i] && recibidos_[i].codigo == codigo)
                return true;
        return false;
    };
    return !EsperarQue(llego, msEspera);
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
