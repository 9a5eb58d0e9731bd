#pragma once
// The options of the current game as the host's routines read them.
#include <QString>

namespace mdlServidor {

// The text of an option of the current game (game 0, the defaults, before any
// game exists); empty when the row is missing or null.
QString ValorOpcion(int opcion);
// The same converted as a 16-bit number; raises a run-time error for the
// caller's trap when the text is not one.
int ValorOpcionEntero(int opcion);

} // namespace mdlServidor
