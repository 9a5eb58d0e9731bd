#pragma once
// The keep-alive probe: 202 to one connection, and the wait for its 203.
namespace mdlServidor {

constexpr int kTiempoEsperaAYA = 5000;

// Probes one connection (202) and waits up to 5000 ms for its 203, handling other
// events meanwhile; anything else the connection sends or takes meanwhile
// answers too. Never call it with a transaction open.
bool estaVivo(int indice);
void sRecibirIAA(int indice);

} // namespace mdlServidor
