#pragma once
// Whether a player has fulfilled his mission, judged at the end of his turn in
// an action round, and the text that announces the win.
#include <QString>

namespace mdlServidor {

inline constexpr int OpcObjetivoComun = 32;
// The bordering-countries objective counts continent 5 and excludes continent 3.
inline constexpr int ContinenteLimitrofesContado = 5;
inline constexpr int ContinenteLimitrofesExcluido = 3;
inline constexpr int MinimoLimitrofes = 7;

// True when the colour's mission is met; `comun` tells a win by the common objective.
bool CumplioMision(int partida, int color, bool& comun);
// The 422 text of a win.
QString TextoVictoria(int partida, int color, bool comun);

} // namespace mdlServidor
