#pragma once
// What a connection leaves when its peer closes: the requests its peer sent
// before the close that the server has not handled yet. They are handled
// afterwards, as they would have been while it was there (a chat line, a
// move, the end of a turn, the shut-down all still take effect), and what
// they make the server send waits for its readers as anybody's output does.
// But from its close on the connection holds nothing and nobody: its
// descriptor goes at once, it no longer counts among the connections the
// server holds, its colour is anyone's by a reconnection, and what it left
// keeps no present sender waiting. Only the player who comes back on a new
// connection waits for what his old one left, so that his lines keep their
// order. Its requests whose only effect would be an answer to it are not
// handled. Bounded:
// - each connection leaves at most Limite (64 KiB) of requests, counting
//   what it had framed already; the rest is dropped, and the log says so;
// - at most Maximo connections wait with what they left; when that many
//   wait, what one more leaves is dropped;
// - together they may leave any reader owed at most one share
//   (Anfitrion::CuotaSalida) of what they make the server send, charged to
//   Emisor; they take turns, one request each, so that what one left never
//   waits behind all that the others left.
#include <QByteArray>
#include <QTcpSocket>
#include <QtGlobal>

namespace mdlServidor::Restos {

constexpr qsizetype Limite = 64 * 1024;
constexpr int Maximo = 64;
// What of it is framed at a time: it waits framed while its readers hold it.
constexpr qsizetype LecturaPorTurno = 1024;
// The sender every closed connection's output is charged to; no connection has it.
constexpr quint64 Emisor = ~quint64{0};

// The rest of what the peer sent and the server had not read, from the
// socket and then from the system, `cabida` bytes at most. When there was
// more, `cortado` says so and the bytes end before the last message they
// begin; when they begin none they are empty, and a message the caller
// holds in part can never end.
struct Recogido {
    QByteArray bytes;
    bool cortado = false;
};
Recogido Recoger(QTcpSocket& socket, qsizetype cabida);

// A request whose only effect is an answer to its sender: left undone once
// the sender has gone.
bool SoloParaElRemitente(int codigo);

} // namespace mdlServidor::Restos
