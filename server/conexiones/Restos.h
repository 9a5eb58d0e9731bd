#pragma once
// What a connection leaves when its peer closes: the requests its peer sent
// before the close that the server had not handled yet. One rule: what it
// left is done when it was sent, or not at all, and it never holds anyone.
// - At its close, before anything else happens, its requests that act on
//   the game or the seats are done in their order (DestinoDe): a placement,
//   an attack, a move, the end of a turn, options, the start, a save, the
//   shut-down take effect in the turn and with the role they were sent in.
//   Then its seat is free: its colour for a reconnection, its slot and its
//   place among the open connections for a newcomer, the administrator's
//   role for the next one.
// - Its requests that would only give it a seat or answer it are not done.
// - Its chat lines and requests for the connection table, which speak to
//   everybody and change nothing, wait for the readers afterwards, as
//   anybody's output does: all closed connections' lines are charged to one
//   sender (Emisor), with one share (Anfitrion::CuotaSalida) of each reader,
//   so no reader is ever owed more than one share of them, and they hold
//   nobody. At a reader they come behind whatever it already had queued;
//   the closed connections then take turns, a line each, each one's lines
//   in their order. When the colour they speak for is taken again (a
//   reconnection, a registration) what still waits of them is dropped, so
//   that no old line comes after a new one.
// Bounded, and what is dropped is told once in the log for that connection:
// - each connection leaves at most Limite of requests, counting what the
//   server had framed already; the rest is cut before the last message it
//   begins, and a message its own close cut short is dropped too;
// - at most ActosAlCierre of its requests are done at its close, far more
//   than a player has in flight, so that what one close costs stays a few
//   milliseconds;
// - what its requests make the server send at its close is charged to the
//   close itself, which holds nobody; once they have left some reader owed
//   more than one share, the rest of them are dropped;
// - at most Maximo closed connections wait with lines; one more's are dropped.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTcpSocket>
#include <QtGlobal>
#include <deque>
#include <functional>
#include <vector>

namespace mdlServidor {

class Restos {
public:
    static constexpr qsizetype Limite = 64 * 1024;
    static constexpr int ActosAlCierre = 128;
    static constexpr int Maximo = 64;
    // The sender every closed connection's lines are charged to; no connection has it.
    static constexpr quint64 Emisor = ~quint64{0};

    // What becomes of a closed connection's request.
    enum class Destino {
        AlCierre,  // done at its close
        Despues,   // waits for the readers
        Nunca,     // not done: a registration or a reconnection would seat a connection
                   // that is gone, a resynchronisation or a probe's answer would
                   // answer it, and the list of saved games, which goes to the
                   // administrator whoever asked, is for the asker's wizard, gone too
    };
    static Destino DestinoDe(int codigo);

    // The rest of what the peer sent and the server had not read, from the
    // socket and then from the system, `cabida` bytes at most. When there was
    // more, `cortado` says so and the bytes end before the last message they
    // begin; when they begin none they are empty, and a message the caller
    // holds in part can never end.
    struct Recogido {
        QByteArray bytes;
        bool cortado = false;
    };
    static Recogido Recoger(QTcpSocket& socket, qsizetype cabida);

    // Whose lines they are, for the log.
    struct Origen {
        int indice = 0;
        QString direccion;
    };
    // Keeps the lines of one closed connection (wire text, whole messages of
    // the kinds that wait), speaking for `color`: false when Maximo others wait.
    bool Guardar(const Origen& origen, int color, QByteArray mensajes);
    // Drops what waits speaking for that colour: the connections it came from.
    std::vector<Origen> OlvidarColor(int color);
    bool Vacio() const { return restos_.empty(); }
    // Hands the next line in turn to `distribuir(color, codigo, campos)`.
    void DespacharUno(const std::function<void(int color, int codigo, const QStringList& campos)>& distribuir);

private:
    struct Resto {
        Origen origen;
        int color = 0;
        QByteArray mensajes;
        qsizetype siguiente = 0;  // where its next line starts
    };
    std::deque<Resto> restos_;
};

} // namespace mdlServidor
