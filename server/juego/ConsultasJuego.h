#pragma once
// Small reads the game rules share: checked numbers, options of a game, the
// players and the board size.
#include <QList>
#include <QString>
#include <QVariantList>

namespace mdlServidor {

// A single value that must exist and be a number (a missing row is an error).
int EnteroConsulta(const QString& sql, const QVariantList& valores);
// Text of an option of a game; empty when the game has no such row.
QString OpcionTexto(int partida, int opcion);
// An option read as a 16-bit number; anything else is a run-time error.
int OpcionEntera(int partida, int opcion);
// Text to 16-bit number the way the rules convert option values.
int TextoAEntero(const QString& texto);

// The colours of the game's players, in ascending colour order.
QList<int> ColoresJugadores(int partida);
// Countries 1..N of the board.
int CantidadPaises();
int PaisesDeColor(int partida, int color);

} // namespace mdlServidor

namespace mdlServidor {

enum class ColumnaPartida { RondaNro, RondaTipo, RondaPrimero, ActivoRonda };
// A number of the game's row that must be set.
int DatoPartida(ColumnaPartida columna, int partida);

// The colour's name from the colour table; empty when it has none.
QString NombreDeColor(int color);

} // namespace mdlServidor
