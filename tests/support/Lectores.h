#pragma once
// Peers of the pacing tests: readers and flooders in threads of their own,
// and the round trip of an honest player's chat line.
#include "ClientePrueba.h"
#include "ParEnHilo.h"

#include <QtGlobal>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace soporte {

// A peer that writes a flood in its own thread as fast as the server takes
// it, and takes in whatever comes back at once.
std::unique_ptr<ParEnHilo> Inundador(quint16 puerto, std::string bytes);

// Starts peers that read in those modes, waiting for `lineas` numbered lines,
// once the server has taken them all in (each is sent the connection table on arrival).
std::vector<std::unique_ptr<ParEnHilo>> Lectores(quint16 puerto, const std::vector<ParEnHilo::Modo>& modos, int lineas);

// The longest a chat line of that player's took, over a few of them, to be
// taken by the server and come back to him (ms); -1 when one never came.
// `entreLineas` runs before every line but the first.
qint64 PeorIdaYVuelta(ClientePrueba& c, const std::function<void()>& entreLineas = {}, int veces = 8);

} // namespace soporte
