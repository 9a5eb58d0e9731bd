#pragma once
// A game on the benchmark's server: the players by the nicknames given, the
// first one administering it, with colours from 1 on, and two computer
// players with the next two colours; started, or still in its lobby.
#include "Pares.h"
#include "Virtual.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace bancos {

class Mesa {
public:
    // False when a step failed. `sinPausas`: the computer players think
    // without the pauses that make them look human.
    bool Abrir(const QStringList& apodos, bool iniciar = true, bool sinPausas = false);

    // The computer players connected, as that player's last table says.
    int VirtualesConectados(const Par& par) const;

    Servidor servidor;
    std::vector<std::unique_ptr<Par>> jugadores;
    std::vector<std::unique_ptr<Virtual>> virtuales;
};

} // namespace bancos
