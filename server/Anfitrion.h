#pragma once
// The connection layer: the listening socket and the table of client sockets
// 1..n, each slot with a generation number so that a late event of an old
// connection never acts on the one that reused its slot.
#include "Catalogo.h"
#include "ColaMensajes.h"
#include "Deuda.h"
#include "Llegadas.h"
#include "mdlInterfase.h"

#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>
#include <utility>
#include <vector>

namespace mdlServidor {

class Anfitrion : public QObject {
    Q_OBJECT
public:
    // What the server may owe one connection: far more than a full
    // resynchronisation, far less than a peer that stopped reading would pile up.
    static constexpr qint64 LimiteSalida = 1024 * 1024;
    // What one connection's requests may leave owed to one connection before
    // the server takes no further request from it: the sender waits in its
    // own buffers while the others read, instead of a reader being closed.
    static constexpr qint64 CuotaSalida = LimiteSalida / 16;
    // What all senders together may leave owed to one connection before the
    // server takes no request from anybody: many senders' shares never add up
    // to the limit of a reader that takes what it is sent.
    static constexpr qint64 TopeLector = LimiteSalida / 2;
    // What the system itself may hold for a peer beyond the server's queue.
    // Left to itself it grows to megabytes for a peer that reads slowly, and
    // everything sent to that peer (a probe included) would wait behind them.
    static constexpr int BufferSistema = 64 * 1024;
    // How long a connection owed more than its share may take nothing before
    // it is closed (ms). The wait starts again whenever the system takes some
    // of it: a reader that takes a little now and then is never closed, and
    // paces the senders it is owed to its reading for as long as it reads.
    static constexpr int EsperaSinLectura = 10000;
    // How a peer gone without a word is found (seconds): silence before the
    // first probe, between probes, and the probes left unanswered.
    static constexpr int ReposoVigilancia = 60;
    static constexpr int IntervaloVigilancia = 10;
    static constexpr int SondeosVigilancia = 6;

    explicit Anfitrion(QObject* padre = nullptr);
    ~Anfitrion() override;

    // The instance the server's routines use (the last one created).
    static Anfitrion* Actual();

    // Starts listening on every address; false with the reason when it cannot.
    bool Escuchar(quint16 puerto, QString& error);
    quint16 Puerto() const { return servidor_.serverPort(); }

    int Cantidad() const { return static_cast<int>(ranuras_.size()) - 1; }
    bool Abierto(int indice) const;
    int Color(int indice) const;
    void AsignarColor(int indice, int color);
    // False when the index names no loaded socket.
    bool Existe(int indice) const { return indice >= 1 && indice < static_cast<int>(ranuras_.size()); }
    // Queues the text on an open socket. A connection that cannot carry it, or
    // that would be owed more than the limit, is closed as if its peer had
    // closed it.
    void Enviar(int indice, const QByteArray& datos);
    // Closes from the server's side; the leaving is handled as for a peer's close.
    void Cerrar(int indice);
    // Hands the system what the sockets hold queued, so a request's answers
    // leave before the loop turns to anything else (a repaint of the window
    // takes milliseconds).
    void VaciarSalidas();
    int AbiertosTotal() const;
    quint64 Generacion(int indice) const { return Existe(indice) ? ranuras_[indice].generacion : 0; }

    // What shows a connection alive, in bytes so far; all zero when it is closed.
    struct Actividad {
        qint64 recibido = 0;     // what its peer has sent, read or still waiting to be read
        qint64 escrito = 0;      // what the server has written to it
        qint64 tomado = 0;       // what its peer's system has acknowledged of that
        bool retenida = false;   // the server holds it while what it sent waits unread
    };
    Actividad ActividadDe(int indice) const;

    // While a routine waits in a nested loop (a probe), what is sent meanwhile
    // is nobody's request: no sender's share is charged with it.
    class EsperaAnidada {
    public:
        explicit EsperaAnidada(Anfitrion& a) : a_(a), emisor_(std::exchange(a.emisor_, 0)) {}
        ~EsperaAnidada() { a_.emisor_ = emisor_; }
        EsperaAnidada(const EsperaAnidada&) = delete;
        EsperaAnidada& operator=(const EsperaAnidada&) = delete;

    private:
        Anfitrion& a_;
        const quint64 emisor_;
    };

    // Set while the program is shutting down: waits end and nothing new starts.
    bool Terminando() const { return terminando_; }
    void MarcarTerminando() { terminando_ = true; }

signals:
    // Every read as it arrived, before framing (for the traffic mirror).
    void BytesRecibidos(const QByteArray& bytes);

private:
    // What an open connection holds; given back once it has closed and what
    // its peer sent before is handed on. A turn being dispatched keeps its
    // own reference until it returns.
    struct Conexion {
        quint64 id = 0;  // unique for the program's life: whose requests a debt is for
        QPointer<QTcpSocket> socket;
        QString direccion;           // its peer's, for the log
        qint64 leidos = 0;           // bytes read from it so far
        qint64 escritos = 0;         // bytes queued for it so far
        mdlInterfase::BufferRecepcion buffer{Catalogo::JuezDe(Catalogo::Sentido::AlServidor)};
        // Framed and not handed on yet: what one read completes, since the
        // socket is read again only once the queue is empty.
        mdlInterfase::ColaMensajes cola;
        Deuda deuda;                 // what it is owed and not yet taken by the system
        QTimer retenido;             // releases a message that looked cut short
        QTimer sinLectura;           // closes it when it is owed more than its share and takes nothing
        bool despachando = false;    // its messages are being handed on (a routine may wait for a probe)
        bool turnoPedido = false;    // a turn is queued
        bool frenada = false;        // the others owe too much on its requests: it waits for them to read
        bool cerradaPorPar = false;  // the peer closed: what it sent is handed on, then it leaves
        bool excedida = false;       // a message over the limit: it closes once what came before is handed on
    };
    // A slot keeps its number (its place), colour and generation for good.
    struct Ranura {
        std::shared_ptr<Conexion> conexion;  // null while closed
        quint64 generacion = 0;
        int color = 0;
        bool cierrePendiente = false;  // closed, its leaving not handled yet
        int turnosEnCurso = 0;         // turns of its last connection handing on messages (one may wait for a probe)
    };

    // A slot a newcomer may take: closed, its leaving handled, and no turn of
    // its old connection still running (one that waits for a probe would
    // otherwise answer the newcomer).
    bool Libre(int indice) const;
    // The slots a newcomer may wait for in this state: closed, their old
    // connection still being handled. As many newcomers may wait.
    int PorLiberar() const;
    void AtenderPedidos();
    // Decides for the first newcomer: false when it must wait for a slot whose
    // old connection is still being handled (it is tried again once that one
    // is done, until its time runs out).
    bool AtenderPedido();
    void AceptarPedido(Llegadas::RecienLlegado nuevo, int indice);
    // Tries the waiting newcomers again after the current routine.
    void RevisarEspera();
    // One connection's share of the event loop: it reads once its queue is
    // empty and hands on messages for one slice; what is left waits for its
    // next turn, so the other connections are read and answered meanwhile
    // however much one peer sends.
    void PedirTurno(int indice, quint64 generacion);
    void LeerYDespachar(int indice, quint64 generacion);
    // Whether some connection is owed more than the share on its requests,
    // or more than all senders together may leave it.
    bool Frenada(const Conexion& c) const;
    // The system took some of what a connection was owed (its bytesWritten).
    void AlTomarSalida(int indice, quint64 generacion);
    // Gives a turn back to the senders whose readers have caught up.
    void Despertar();
    void LiberarRetenido(int indice, quint64 generacion);
    void AlCerrarse(int indice, quint64 generacion);
    void ProcesarCierre(int indice);
    // Gives back what the slot's connection holds; with `abortar` what is still
    // queued is dropped, else it may leave for a short while.
    void Soltar(Ranura& r, bool abortar);
    // Marks the slot closed and queues its leaving.
    void CerrarRanura(int indice, bool abortar);
    // A peer that does not read what it is sent is closed, and the log says why.
    void CerrarSinLectura(int indice);

    QTcpServer servidor_;
    std::vector<Ranura> ranuras_;  // slot 0 stands for the listening socket
    Llegadas llegadas_{servidor_};
    bool atendiendo_ = false;
    bool otraVez_ = false;   // a request came, or a slot was freed, while the newcomers were handled
    quint64 emisor_ = 0;     // the connection whose request is being handled, 0 for none
    quint64 ultimoId_ = 0;
    bool terminando_ = false;
};

} // namespace mdlServidor
