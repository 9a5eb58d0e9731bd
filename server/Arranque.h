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

// Takes the client's start-minimised argument (kArgumentoMinimizado, only
// after the port) out of the command line; true when it was there.
bool QuitarArgumentoMinimizado(QStringList& argumentos);

// How a start ends.
enum class Inicio {
    // It listens, and serves whoever comes.
    Escuchando,
    // It cannot start: the reason is reported.
    Fallido,
    // The program that started it, to be told that it listens, had gone by
    // then: nobody is coming, and the server ends with nothing to report.
    Abandonado,
};

// Starts the server on the host's listening socket. The database is the one
// beside the program unless a folder is given.
Inicio IniciarServidor(Anfitrion& anfitrion, const QStringList& argumentos, const QString& carpetaBase = QString());

} // namespace mdlServidor
