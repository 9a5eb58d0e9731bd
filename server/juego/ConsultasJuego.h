#pragma once
// Small reads the game rules share: checked numbers, options of a game, the
// players and the board size.
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace mdlServidor {

// A value that must be set: Null is a run-time error.
QVariant Requerido(const QVariant& valor);
// A value that must be set and be a number.
int EnteroRequerido(const QVariant& valor);
// A single value that must exist and be a number (a missing row is an error).
int EnteroConsulta(const QString& sql, const QVariantList& valores);
// A number as read (`ok` false when the reading failed) kept to 16 bits: a failed
// reading is a type mismatch, a number out of range an overflow.
int EnRango16(qlonglong numero, bool ok);
// Text of an option of a game; empty when the game has no such row.
QString OpcionTexto(int partida, int opcion);
// An option read as a 16-bit number; anything else is a run-time error.
int OpcionEntera(int partida, int opcion);
// Text to 16-bit number the way the rules convert option values.
int TextoAEntero(const QString& texto);

// The colours of the game's players, in ascending colour order.
QList<int> ColoresJugadores(int partida);
// Countries 1..N of the board.
int ContarPaises();
int PaisesDeColor(int partida, int color);

} // namespace mdlServidor

namespace mdlServidor {

enum class ColumnaPartida { RondaNro, RondaTipo, RondaPrimero, ActivoRonda };
// A value of the game's row as stored; Null when unset or when the game has no row.
QVariant ValorPartida(ColumnaPartida columna, int partida);
// A number of the game's row that must be set.
int DatoPartida(ColumnaPartida columna, int partida);

// The colour's name read from the database's colour table; empty when it has
// none. The rules work over the database; the host's own log lines use the
// name tables loaded at start-up (NombreColor).
QString ConsultarNombreColor(int color);

} // namespace mdlServidor
