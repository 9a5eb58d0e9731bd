#pragma once
// The rules of the lobby and of the games over the database: who is
// registered, the working game, the saved games and the options. Nothing here
// sends or touches a connection: the lobby's and the games' handlers (Lobby.cpp,
// Partidas.cpp) check the request, call these inside their transaction, and
// send once the writes are committed.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <utility>
#include <vector>

namespace mdlServidor {

inline const QString kPartidaActualNombre = QStringLiteral("@ACTUAL@");

// Registration. A nickname is compared trimmed, letter case ignored, its own %
// and _ matching only themselves.
// 0 when the colour and the nickname are free in the game; -1 the colour is
// taken, -2 the nickname, -3 both.
int ResultadoAlta(qlonglong partida, int color, const QString& apodo);
// The player's row and its empty pools (one per continent and the free one).
void InscribirJugador(qlonglong partida, int color, const QString& apodo, bool administrador);
bool ColorInscripto(qlonglong partida, int color);
void BorrarJugador(qlonglong partida, int color);
// The nickname registered with each colour of 1..6 that has one.
std::map<int, QString> ApodosPorColor(qlonglong partida);

// Games.
// A new working game with the default options, replacing the old working one; its id.
qlonglong CrearPartidaActual();
// The saved-game entries, sorted by name: the date in its ten characters
// (ten blanks for a game without one), then the name.
QStringList EntradasPartidas();
// The id of the game with exactly that name (letter case ignored), null when none.
QVariant IdDePartida(const QString& nombre);
// The id of the working game, null when none.
QVariant IdPartidaActual();
// Saves game `actual` under the name in one transaction; false when anything
// failed (reported, nothing kept).
bool GuardarPartidaComo(qlonglong actual, const QString& nombre);
// Whether the game's countries were dealt: only then is there a board to play on.
bool PartidaIniciada(qlonglong partida);
// Whether game `partida` carries that name, trimmed and letter case ignored.
bool PartidaSeLlama(qlonglong partida, const QString& nombre);
// Deletes the saved games of that name, trimmed and letter case ignored.
void EliminarPartidas(const QString& nombre);

// Options.
// The (id, value) pairs of a game's options (game 0 the defaults), a null value empty.
QStringList ParesDeOpciones(qlonglong partida);
// Stores each (id, value) pair in the game's rows; the caller holds the transaction.
void GuardarOpciones(qlonglong partida, const std::vector<std::pair<int, QString>>& pares);

} // namespace mdlServidor
