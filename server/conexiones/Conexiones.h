#pragma once
// The server's connections as its routines see them: socket indexes
// 1..intCantConexiones(), 0 addressing every open one, the colour each holds,
// and sending to them.
#include <QString>
#include <QtGlobal>

namespace mdlServidor {

int intCantConexiones();
// Open, and its peer has not closed it (a close not read yet counts).
bool SocketAbierto(int indice);
// The colour the socket's requests speak for, 0 for none.
int IndiceAColor(int indice);
// The lowest socket that holds the colour, 0 when none does.
int ColorAIndice(int color);
void AsignarColor(int indice, int color);
// Moves the colour to that socket from whoever holds it. A closed connection
// that still has requests to hand on goes on speaking for the player with them.
void TomarColor(int indice, int color);
// Closes a connection from the server's side; its leaving is handled afterwards
// like a close by the peer.
void CerrarConexion(int indice);
// Generation of a socket slot: it changes whenever a new connection takes the slot.
quint64 GeneracionConexion(int indice);

// Sends one wire text to a socket, or to every open socket with 0. A closed
// socket gets nothing; a failed send to one socket does not stop a broadcast.
void EnviarMensaje(const QString& texto, int indice);
// Hands what was sent to the system at once; each read's dispatch ends with it.
void VaciarEnvios();
// Sends to the holder of a colour; nothing when no socket holds it.
void EnviarAColor(const QString& texto, int color);
// A refusal (399) to one socket.
void sEnviarError(const QString& texto, int indice, int codigo = -1);
// True when the request comes from the administrator; otherwise refuses it.
bool EsAdministrador(int remitente);

// Ends the program without asking (the window closes, every connection drops).
void CerrarPrograma();

} // namespace mdlServidor
