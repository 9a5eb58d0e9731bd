#pragma once
// The client's checks of texts that users type and that travel in messages.
#include <QString>

namespace mdlInterfase {

// True when the text holds none of ' | # @ and (maximum <= 0 or its length <= maximum).
bool ValidaTexto(const QString& texto, int maximo);

// True when every character is a digit (or Backspace) and the number lies within
// the bounds that are above 0; with a bound above 0 a text that is no number fails.
bool ValidaEntero(const QString& texto, int minimo, int maximo);

// A nickname or a saved-game name: 1 to 20 characters, none of ' | # @, no
// control characters, not only blanks.
bool ValidaNombre(const QString& texto);

constexpr int LargoMaximoNombre = 20;

} // namespace mdlInterfase
