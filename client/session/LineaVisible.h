#pragma once
// A text that came from the network (a nickname, a chat line, a refusal, a
// mission, a saved game's name) made fit to stand on one line among the
// window's own texts: nothing in it may start a line of its own or turn
// around what follows it.
#include <QString>

namespace cliente {

// Control characters show as visible marks (a line break as "↵", CR LF as
// one, a tab as a blank, any other as "�"), so the text stays on its line.
// A text that holds right-to-left letters or directional controls is
// isolated (FSI ... PDI, with its own isolates balanced), so its directions
// end where it ends. Any other text comes back as it is.
QString LineaVisible(const QString& texto);

// A player's name within a text the session composes: one longer than the
// longest the server takes with the administrator's mark (only a
// misbehaving server sends it) is cut there and ends in "…". The windows
// cut the names they show by their width instead.
QString NombreAcotado(const QString& nombre);

} // namespace cliente
