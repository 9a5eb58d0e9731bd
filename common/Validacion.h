#pragma once
// The checks of texts that people type and that travel in messages, shared by
// the client, the computer player, the server (which checks again what
// arrives) and the data generator. They keep the names and the module the
// client has always given them, mdlInterfase, beside the common routines.
//
// Trimming: a length counts the text as it was typed or as it arrived, before
// the trimming the senders and the server apply to names (the client checks
// the typed text and then sends it trimmed). So the client, the computer
// player and the server accept exactly the same names.
#include "Reglas.h"

#include <QChar>
#include <QString>

namespace mdlInterfase {

// One of ' | # @: they frame messages or quote statements.
constexpr bool EsCaracterReservado(QChar c)
{
    return c == u'\'' || c == u'|' || c == u'#' || c == u'@';
}

// True when the text holds none of ' | # @ and (maximum <= 0 or its length <= maximum).
bool ValidaTexto(const QString& texto, int maximo);

// True when every character is a digit (or Backspace) and the number lies within
// the bounds that are above 0; with a bound above 0 a text that is no number fails.
bool ValidaEntero(const QString& texto, int minimo, int maximo);

// A text a player sends (a name, a chat line, an option value): ValidaTexto
// with the maximum, no control characters, and not only blanks.
bool ValidaTextoDeJugador(const QString& texto, int maximo);

// A nickname or a saved-game name: a player's text of 1 to 20 characters.
inline bool ValidaNombre(const QString& texto)
{
    return ValidaTextoDeJugador(texto, Reglas::LargoMaximoNombre);
}

} // namespace mdlInterfase
