#pragma once
// The last conquest of the turn in progress, the only pair a follow-up move
// (mode 0) may use.
namespace mdlAcciones {

void RecordarConquista(int partida, int desde, int hasta);
// True when the pair is the last conquest of the very turn that is running.
bool EsSeguimientoDeConquista(int partida, int origen, int destino);

} // namespace mdlAcciones
