#pragma once
// The client end of one connection to the game server, as every program that
// talks to it uses it: the client, the computer player, and the test and bench
// peers. It owns the socket and its receive buffer (with the catalogue's
// judge of the server's messages) and hands each message to the owner:
// - reads are dispatched from a queued call, never inside the socket's own
//   signal, and one message at a time: a handler may open a modal window or a
//   nested event loop, the socket goes on delivering, and the messages that
//   arrive meanwhile are handled after it, in order (or, when the owner asks
//   for it, inside that wait, as the client's modal windows need);
// - a burst is worked through in bounded turns of the event loop: each turn
//   frames at most one piece of what the socket holds and hands on messages
//   for a short while, so the windows repaint and answer input meanwhile;
// - the keep-alive hook sees every message as soon as it is framed, before the
//   queue, so a probe is answered at once even while another handler waits;
// - what a server that sends faster than its messages are handled costs is
//   bounded: while the queue holds LimiteCola the socket is not read, and the
//   socket itself takes in at most LecturaAdelantada, so the rest waits in the
//   system's buffers (and the server's). A probe is framed, and answered,
//   only once the messages before it have room in the queue: the dispatch
//   turns make that soon, unless a handler waits in a nested loop with the
//   queue left for after it (Anidados::Despues), which holds the probe too;
// - what the client owes the server is bounded as the server bounds what it
//   owes a client: a server that stops reading while it is owed more than
//   LimiteSalida is taken as gone, and the connection ends as at its close;
// - each connection has a generation: messages still queued from a closed
//   connection, or framed after a handler closed it, are dropped;
// - a message that could be whole but might still grow is held and released
//   as it is when no more bytes come within the buffer's short wait (bytes
//   that came but wait unread behind a full queue start the wait again); one
//   that cannot be whole yet waits for its end;
// - when the server closes, what it sent before is handed on first (nothing
//   more can follow: a held message is whole), then Cerrada; a message the
//   close cut short is reported, or taken as part of the close when the
//   owner asks for it.
#include "ColaMensajes.h"
#include "Errores.h"
#include "Mensajes.h"

#include <QAbstractSocket>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpSocket>
#include <QTimer>
#include <functional>

class ConexionCliente : public QObject {
    Q_OBJECT
public:
    // Answers a message at once; true when it is answered and must not be queued.
    using Inmediata = std::function<bool(int codigo, const QStringList& campos)>;

    // Messages framed but not handed on yet, in UTF-16 units of their text:
    // at this much the socket is not read until the queue has room.
    static constexpr qsizetype LimiteCola = 64 * 1024;
    // What one turn of the event loop reads and frames at most.
    static constexpr qint64 LecturaPorVuelta = 64 * 1024;
    // What the socket itself takes in ahead of the reads: the next read is
    // ready when a turn ends, and while the queue is full the rest stays in
    // the system's buffers, and the server's.
    static constexpr qint64 LecturaAdelantada = 2 * LecturaPorVuelta;
    // What the client may owe the server: far more than any burst of requests,
    // far less than a server that stopped reading would pile up.
    static constexpr qint64 LimiteSalida = 1024 * 1024;

    // The routine and module name a malformed message is reported under.
    ConexionCliente(QString rutina, QString modulo, QObject* padre = nullptr);
    ~ConexionCliente() override;

    void EstablecerDistribuidor(mdlInterfase::Distribuidor distribuir) { distribuir_ = std::move(distribuir); }
    void EstablecerInmediata(Inmediata inmediata) { inmediata_ = std::move(inmediata); }
    // Where the reports of this connection go (malformed messages, a handler's
    // fault); the program's reporter when none is set.
    void EstablecerReportador(mdlInterfase::Reportador reportador) { reportador_ = std::move(reportador); }

    // The messages that arrive while a handler waits in a nested event loop: after
    // it returns (the default), or handed on inside the wait, in their order.
    enum class Anidados { Despues, Dentro };
    void EstablecerAnidados(Anidados modo) { anidados_ = modo; }

    // A message the server's close cut short (inside a field, or short of
    // its fields): a fault of its own, reported (the default) or handed on
    // for its reader to refuse; or part of the close, dropped without a word,
    // the close being told as any other.
    enum class Cortado { Informado, ParteDelCierre };
    void EstablecerCortado(Cortado modo) { cortado_ = modo; }

    // Starts a new connection (a new generation); the outcome comes as Conectada or Fallo.
    void Conectar(const QString& servidor, quint16 puerto);
    // Closes from this side: what was queued still leaves, Cerrada is not
    // emitted, and nothing more of this connection is handed on.
    void Cerrar();
    // The same, dropping what was not sent yet.
    void Abortar();

    // Sends one wire text (or raw bytes); false when the socket is not connected
    // or cannot take them. A send that leaves the server owed more than
    // LimiteSalida counts as made, as one just before a close would, and the
    // connection ends: Cerrada follows from the event loop.
    bool Enviar(const QString& texto);
    bool Enviar(const QByteArray& bytes);

    // The number the reports give a socket error: the socket controls' own for
    // a refused connection, an unknown host, a time-out, an unreachable network,
    // a denied access and an address in use, else 0 (the owner shows Qt's text).
    static long NumeroError(QAbstractSocket::SocketError error);

    bool EstaConectada() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    QAbstractSocket::SocketState Estado() const { return socket_.state(); }
    QString TextoError() const { return socket_.errorString(); }
    quint64 Generacion() const { return generacion_; }
    QTcpSocket& Socket() { return socket_; }

signals:
    void Conectada();
    // The connection ended without the owner asking: the server closed it
    // (emitted once what it sent before has been handed on), it carried a
    // message longer than the buffer's limit, or it did not read what it was
    // owed. A close the owner asks for emits nothing.
    void Cerrada();
    // A socket error other than the server's close, after the retries when asked for.
    void Fallo(QAbstractSocket::SocketError error);
    // Every read as it arrived, before framing (for traffic read-outs and relays).
    void BytesRecibidos(const QByteArray& bytes);

private:
    void Leer(quint64 generacion);
    void PedirLectura();
    void LiberarRetenido();
    // Where the buffer hands the messages of that generation: a message framed
    // after a handler ended the connection is dropped.
    mdlInterfase::Distribuidor Encolador(quint64 generacion);
    void Encolar(int codigo, const QStringList& campos);
    bool ColaLlena() const { return cola_.Unidades() >= LimiteCola; }
    // Ends the connection as the server's close does, without what it still holds.
    void DarPorCerrada();
    void Despachar(quint64 generacion);
    // The rest of the queue in a later turn of the event loop.
    void PedirDespacho();
    // Emits the server's close once nothing it sent is left to hand on.
    void CerrarSiVacia();
    void AlFallar(QAbstractSocket::SocketError error);
    void Olvidar();

    QTcpSocket socket_;
    mdlInterfase::BufferRecepcion buffer_;
    QTimer retenido_;
    mdlInterfase::ColaMensajes cola_;
    mdlInterfase::Distribuidor distribuir_;
    Inmediata inmediata_;
    mdlInterfase::Reportador reportador_;
    Anidados anidados_ = Anidados::Despues;
    Cortado cortado_ = Cortado::Informado;
    QString rutina_, modulo_;
    quint64 generacion_ = 0;
    bool lecturaPendiente_ = false;
    bool despachoPendiente_ = false;
    int despachando_ = 0;
    bool cerradaAqui_ = false;
    bool cierrePendiente_ = false; // the server closed; Cerrada waits for what it sent
};
