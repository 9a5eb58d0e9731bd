#pragma once
// Pictures of the screen for people to look at. A scenario calls Captura at the
// moments worth seeing; only when ZN_CAPTURAS names a folder is anything taken
// (the screenshot script sets it and runs under a real X server).
#include <QString>

namespace soporte {

// Lets the windows paint, then saves the whole screen as <folder>/<nombre>-dprN.png.
void Captura(const QString& nombre);

} // namespace soporte
