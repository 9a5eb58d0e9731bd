#pragma once
// The options of the current game as the host's routines read them.
#include <QString>
#include <functional>

namespace mdlServidor {

// The text of an option of the current game (game 0, the defaults, before any
// game exists); empty when the row is missing or null.
QString ValorOpcion(int opcion);
// The same converted as a 16-bit number; raises a run-time error for the
// caller's trap when the text is not one.
int ValorOpcionEntero(int opcion);

// Whether a game can be played with these options: every option read as a
// number is one within its range (no bonus below zero, at least one troop per
// country, nothing beyond a 16-bit message field), and a turn's seconds fit
// their field too. `valor` gives the text of each option.
bool OpcionesEnRango(const std::function<QString(int opcion)>& valor);

} // namespace mdlServidor
