#pragma once
// What one program of the game tells another it starts.
#include <QString>

namespace mdlInterfase {

// The argument after the port with which the client starts the server of the
// game it organises: the server's window starts minimised, out of the way of
// the board. A server started by hand, with the port alone, shows its window.
inline const QString kArgumentoMinimizado = QStringLiteral("--minimizado");

} // namespace mdlInterfase
