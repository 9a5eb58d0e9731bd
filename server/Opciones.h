#pragma once
// The ranges of a game's options. The rules read an option's text and number
// with OpcionTexto and OpcionEntera (ConsultasJuego.h).
#include <QString>
#include <functional>

namespace mdlServidor {

// Whether a game can be played with these options: every option read as a
// number is one within its range (no bonus below zero, at least one troop per
// country, nothing beyond a 16-bit message field), and a turn's seconds fit
// their field too. `valor` gives the text of each option.
bool OpcionesEnRango(const std::function<QString(int opcion)>& valor);

} // namespace mdlServidor
