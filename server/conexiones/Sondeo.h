#pragma once
// The keep-alive probe: 202 to one connection, and the wait for its 203.
namespace mdlServidor {

constexpr int kTiempoEsperaAYA = 5000;

// Probes one connection (202) and waits up to 5000 ms for its 203, handling other
// events meanwhile. Anything else the connection sends meanwhile answers too,
// and so does anything it takes of what it was owed before the 202; while the
// 202 waits behind that, the connection has as long to take something as the
// server gives any peer. Never call it with a transaction open.
bool estaVivo(int indice);
void sRecibirIAA(int indice);

} // namespace mdlServidor
