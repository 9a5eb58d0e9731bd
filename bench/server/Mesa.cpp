/*
 * Builds a table step by step: the server, the people, then the computer players, whose colours
 * follow from how many people sit down.
 */
#include "Mesa.h"

namespace bancos {

bool Mesa::Abrir(const QStringList& apodos, bool iniciar, bool sinPausas)
{
    if (!servidor.Iniciar() || !AbrirSala(servidor, jugadores, apodos))
        return false;
    // With two nicknames these take colours 3 and 4, each seen connected before the next joins.
    for (int color = static_cast<int>(apodos.size()) + 1; virtuales.size() < 2; ++color) {
        virtuales.push_back(std::make_unique<Virtual>(servidor.puerto, color, sinPausas));
        if (!Par::EsperarQue([&] { return ColorConectado(*jugadores[0], color); }))
            return false;
    }
    if (!iniciar)
        return true;
    Par& adm = *jugadores[0];
    // Counted before asking, so a quick answer is not missed.
    const int marca = adm.Cuenta(Codigo::InformarInicioTurno);
    adm.Pedir(Codigo::IniciarPartida);
    return adm.Esperar(Codigo::InformarInicioTurno, marca);
}

int Mesa::VirtualesConectados(const Par& par) const
{
    const int primero = static_cast<int>(jugadores.size()) + 1;
    return (ColorConectado(par, primero) ? 1 : 0) + (ColorConectado(par, primero + 1) ? 1 : 0);
}

} // namespace bancos
