#pragma once
// Whether a player has fulfilled his mission, judged at the end of his turn in
// an action round, and the text that announces the win.
#include "Reglas.h"

#include <QString>

namespace mdlServidor {

using Reglas::OpcObjetivoComun;
using Reglas::ContinenteLimitrofesContado;
using Reglas::ContinenteLimitrofesExcluido;
using Reglas::MinimoLimitrofes;

// True when the colour's mission is met; `comun` tells a win by the common objective.
bool CumplioMision(int partida, int color, bool& comun);
// The 422 text of a win.
QString TextoVictoria(int partida, int color, bool comun);

} // namespace mdlServidor
