#pragma once
// What one program of the game tells another it starts.
#include <QString>

namespace mdlInterfase {

// The argument after the port with which the client starts the server of the
// game it organises: the server's window starts minimised, out of the way of
// the board. A server started by hand, with the port alone, shows its window.
inline const QString kArgumentoMinimizado = QStringLiteral("--minimizado");

// The client that starts the server waits to hear from the program itself
// that it listens: it hands the server one end of a socket pair as this
// descriptor and names it in this environment variable. Once it listens the
// server writes the line there and closes it; a server started by hand has
// no such variable and tells nobody.
constexpr int kDescriptorAvisoEscucha = 3;
inline constexpr char kVariableAvisoEscucha[] = "ZENTARNET_AVISO_ESCUCHA";
inline constexpr char kLineaEscucha[] = "ESCUCHANDO\n";

} // namespace mdlInterfase
