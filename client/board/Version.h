#pragma once
// The program's own version as the windows show it: "Versión 1.0.0".
#include <QString>

QString TextoVersion();
