#pragma once
// Reseeding the server's random generator before a deal, a seating, a mission
// deal or a battle. ZENTARNET_SEED (tests only) fixes the sequence instead: it
// seeds once and later reseeds leave the sequence running.
namespace mdlServidor {

void SembrarAleatorio();

} // namespace mdlServidor
