#include "Conquista.h"

#include "Acciones.h"
#include "Consultas.h"

#include "mdlInterfase.h"

#include <optional>

namespace mdlAcciones {

namespace {
// A turn is named by its game, round and active colour, so a conquest never
// outlives the turn it was made in, even if nobody clears it.
struct Turno {
    int partida = 0;
    int ronda = 0;
    int color = 0;
    bool operator==(const Turno&) const = default;
};

struct Conquista {
    Turno turno;
    int desde = 0;
    int hasta = 0;
};

std::optional<Conquista>& Ultima()
{
    static std::optional<Conquista> ultima;
    return ultima;
}

Turno TurnoEnCurso(int partida)
{
    const QVariant ronda = mdlInterfase::EjecutarConsultaValor(
        QStringLiteral("SELECT Par_Ronda_Nro FROM Partidas WHERE Par_Id = ?"), {partida});
    return {partida, ronda.isNull() ? 0 : Entero16(ronda), ColorActivo(partida)};
}
} // namespace

void RecordarConquista(int partida, int desde, int hasta)
{
    Ultima() = Conquista{TurnoEnCurso(partida), desde, hasta};
}

bool EsSeguimientoDeConquista(int partida, int origen, int destino)
{
    const auto& u = Ultima();
    return u && u->desde == origen && u->hasta == destino && u->turno == TurnoEnCurso(partida);
}

void OlvidarConquista()
{
    Ultima().reset();
}

} // namespace mdlAcciones
