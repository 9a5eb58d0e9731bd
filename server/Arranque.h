#pragma once
// The server's start-up: the port its command line names, its database, the
// turn-state matrix, the name tables and the state, then listening.
#include <QString>
#include <QStringList>

namespace mdlServidor {

class Anfitrion;

// The port the command line names: blank means the default; false for text
// that is not a port number.
bool PuertoDeArgumentos(const QStringList& argumentos, quint16& puerto);

// Starts the server on the host's listening socket. The database is the one
// beside the program unless a folder is given. False with the reason reported
// when it cannot start.
bool IniciarServidor(Anfitrion& anfitrion, const QStringList& argumentos, const QString& carpetaBase = QString());

} // namespace mdlServidor
