#pragma once
// The connection layer: the table of client sockets 1..n, each slot with a
// generation number so that a late event of an old connection never acts on
// the one that reused its slot; the newcomers (Llegadas) and who waits for
// whom (Ritmo) are units of their own, which the host asks.
#include "Catalogo.h"
#include "Cierres.h"
#include "ColaMensajes.h"
#include "Llegadas.h"
#include "Restos.h"
#include "Ritmo.h"
#include "mdlInterfase.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mdlServidor {

class Anfitrion : public QObject {
    Q_OBJECT
    struct Conexion;

public:
    // What the server may owe one connection: far more than a full
    // resynchronisation, far less than a peer that stopped reading would pile up.
    static constexpr qint64 LimiteSalida = 1024 * 1024;
    // Connections the server holds open at once; one whose peer has closed
    // stops counting as soon as the server knows it. A newcomer beyond them
    // is refused at once.
    static constexpr int MaxConexiones = 32;
    // What one open connection's requests may leave owed to one reader before
    // its next request waits: the shares of all the senders that may be open
    // stay at half the limit, so they alone never close a reader that takes
    // what it is sent. When they close, what they were owed for is nobody's,
    // and the next ones have the other half; the lines all closed
    // connections leave have one share, and so has what each one's requests
    // make the server send at its close (Restos).
    static constexpr qint64 CuotaSalida = LimiteSalida / (2 * MaxConexiones);
    // What one turn reads of a connection: framed, short requests take many
    // times their bytes, and a connection held keeps them framed.
    static constexpr qint64 LecturaDeConexion = 8 * 1024;
    // How long a connection owed more than one share may take nothing before
    // it is closed (ms): so a sender it holds back waits that long at most.
    // The wait starts again whenever the system takes some of it, so a
    // reader is closed for its slowness only when its system takes nothing
    // for that long (which on a link of a few kilobytes a second may happen
    // although the client reads), or when it is owed the whole limit.
    static constexpr int EsperaSinLectura = 10000;
    // What the system itself may hold for a peer beyond the server's queue.
    // Left to itself it grows to megabytes for a peer that reads slowly, and
    // everything sent to that peer (a probe included) would wait behind them.
    static constexpr int BufferSistema = 64 * 1024;
    // How a peer gone without a word is found (seconds): silence before the
    // first probe, between probes, and the probes left unanswered. One owed
    // something whose system acknowledges none of it for as long is taken
    // for gone too (Vigilar).
    static constexpr int ReposoVigilancia = 60;
    static constexpr int IntervaloVigilancia = 10;
    static constexpr int SondeosVigilancia = 6;

    explicit Anfitrion(QObject* padre = nullptr);
    ~Anfitrion() override;

    // The instance the server's routines use (the last one created).
    static Anfitrion* Actual();

    // Starts listening on every address; false with the reason when it cannot.
    bool Escuchar(quint16 puerto, QString& error) { return llegadas_.Escuchar(puerto, error); }
    quint16 Puerto() const { return llegadas_.Puerto(); }

    int Cantidad() const { return static_cast<int>(ranuras_.size()) - 1; }
    // False when the index names no loaded socket.
    bool Existe(int indice) const { return indice >= 1 && indice < static_cast<int>(ranuras_.size()); }
    // Open, and its peer has not closed its side as far as the server has
    // seen: a close counts once the loop reaches what the system told of
    // it, before the next request of anybody. A close that the peer's
    // system still holds back, behind more than the server's system takes
    // in for a connection it does not read (one held), comes only as the
    // server reads. Nothing is sent to a connection that is not there, and
    // only one that is there counts for the administrator role.
    bool Presente(int indice) const;
    // The colour the slot's requests speak for.
    int Color(int indice) const;
    void AsignarColor(int indice, int color);
    // The lowest slot a message for that colour goes to, 0 for none (for
    // colour 0, the lowest slot that holds none).
    int IndiceDeColor(int color) const;
    // The colour goes to that slot from every other that holds it: what an
    // old holder left is dropped, its leaving is nobody's, and nothing is
    // addressed to it by colour any more.
    void TomarColor(int indice, int color);
    // Queues the text on a socket that is there. A connection that cannot carry it, or
    // that would be owed more than the limit, is closed as if its peer had
    // closed it.
    void Enviar(int indice, const QByteArray& datos);
    // Closes from the server's side; the leaving is handled as for a peer's close.
    void Cerrar(int indice);
    // Hands the system what the sockets hold queued, so a request's answers
    // leave before the loop turns to anything else (a repaint of the window
    // takes milliseconds).
    void VaciarSalidas();
    quint64 Generacion(int indice) const { return Existe(indice) ? ranuras_[indice].generacion : 0; }

    // What a probe reads of a connection, in bytes so far; all zero when it is closed.
    struct Actividad {
        qint64 recibido = 0;   // what its peer has sent, read or still waiting to be read
        qint64 escrito = 0;    // what the server has written to it
        qint64 tomado = 0;     // what its peer's system has acknowledged of that
        qint64 sinLeer = 0;    // what its peer has sent and the server has not read
        bool frenada = false;  // its next request waits for its readers
    };
    Actividad ActividadDe(int indice) const;

    // While a routine waits in a nested loop (a probe), what it sends itself
    // (the probe included) is charged to nobody; the requests of the other
    // connections handled inside the wait are charged to them as always.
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
    // What a connection holds; given back at its close, once what it left is
    // done (Restos). A turn being dispatched keeps its own reference until it
    // returns.
    struct Conexion {
        quint64 id = 0;  // unique for the program's life: whose requests a debt is for
        // Null once its peer has closed and what it left is in `resto`.
        QPointer<QTcpSocket> socket;
        QString direccion;           // its peer's, for the log
        qint64 leidos = 0;           // bytes read from it so far
        qint64 escritos = 0;         // bytes queued for it so far
        mdlInterfase::BufferRecepcion buffer{Catalogo::JuezDe(Catalogo::Sentido::AlServidor)};
        // Framed and not handed on yet: what one read completes, since the
        // socket is read again only once the queue is empty.
        mdlInterfase::ColaMensajes cola;
        // What its peer left at its close, not framed yet: done when the turn
        // that waits for a probe returns.
        QByteArray resto;
        QTimer retenido;             // releases a message that looked cut short
        QTimer sinLectura;           // closes it when it is owed much and takes nothing
        qint64 acusado = -1;         // what its peer's system had acknowledged at the last look (Vigilar)
        QElapsedTimer desdeAcuse;    // since that last grew, or it was owed nothing
        bool despachando = false;    // its messages are being handed on (a routine may wait for a probe)
        bool turnoPedido = false;    // a turn is queued
        bool cerradaPorPar = false;  // the peer closed: what it left is done as Restos says, then it leaves
        bool descartado = false;     // part of what it left is dropped (the log says so once)
        bool excedida = false;       // a message over the limit: it closes once what came before is handed on
    };
    // A slot keeps its number (its place), colour and generation for good.
    struct Ranura {
        std::shared_ptr<Conexion> conexion;  // null while closed
        quint64 generacion = 0;
        int color = 0;
        // Its colour went to a reconnection (TomarColor) while its closed
        // connection was still there: what that left is dropped.
        bool cedido = false;
        bool cierrePendiente = false;  // closed, its leaving not handled yet
        int turnosEnCurso = 0;         // turns of its last connection handing on messages (one may wait for a probe)
    };
    // The slots a newcomer may take in the server's state: the loaded ones
    // from `desde` to `hasta`, and a new one when `nueva`.
    struct Plazas {
        int desde = 1;
        int hasta = 0;
        bool nueva = false;
    };

    // A slot a newcomer may take: closed, its leaving handled, and no turn of
    // its old connection still running (one that waits for a probe would
    // otherwise answer the newcomer).
    bool Libre(int indice) const;
    // Closed, and its old connection still being handled (a turn of it waits
    // for a probe, or its leaving is queued): a newcomer may wait for it.
    bool PorLiberar(int indice) const { return !Presente(indice) && !Libre(indice); }
    // Whether the connection's next request must wait: some reader is owed
    // more than its share of what its requests made the server send.
    bool Frenada(const Conexion& c) const { return ritmo_.Frenado(c.id); }
    // Holds the connection when its next request must wait for its readers,
    // to be woken in its turn: true when it does.
    bool RetenerSiFrenada(const Conexion& c) { return ritmo_.Retener(c.id); }
    // The connections that hold a socket: those the server counts as open.
    int ConSocket() const;

    // Admission (Admision.cpp).
    Plazas PlazasDelEstado() const;
    // How many newcomers may wait: the slots they may take that are still being handed on.
    int Esperables() const;
    void AtenderPedidos();
    // Decides for the first newcomer: false when it must wait for a slot whose
    // old connection is still being handled (it is tried again once that one
    // is done, until its time runs out). True also when the decision has to
    // be taken again, on whoever is first then.
    bool AtenderPedido();
    // Slot 1's holder is still there and a newcomer wants the slot: the
    // holder is probed, and let go when it does not answer.
    void SondearPorElPrimero();
    void AceptarPedido(Llegadas::RecienLlegado nuevo, int indice);
    // Tries the waiting newcomers again after the current routine.
    void RevisarEspera();

    // One connection's share of the event loop: it reads once its queue is
    // empty and hands on messages for one slice; what is left waits for its
    // next turn, so the other connections are read and answered meanwhile
    // however much one peer sends.
    void PedirTurno(int indice, quint64 generacion);
    void PedirTurnoDe(quint64 id);
    void LeerYDespachar(int indice, quint64 generacion);
    // Frames one read of the socket once the queue is empty.
    void Leer(Conexion& c);
    // The peer closed: what the systems still hold of its requests is taken,
    // within the bounds, and the socket let go.
    void Recoger(Conexion& c);
    // Does what the closed connection left, as Restos says: what acts now,
    // what waits for the readers kept aside.
    void HacerLoQueDejo(int indice, Conexion& c);
    // The lines closed connections left go on while their readers take them.
    void PedirTurnoRestos();
    void DespacharRestos();
    // What closed connections left speaking for that colour is dropped.
    void OlvidarRestosDe(int color);
    void AvisarDescarte(int indice, const QString& direccion);
    // The system took some of what a connection was owed (its bytesWritten).
    void AlTomarSalida(int indice, quint64 generacion);
    // Gives a turn back to the senders whose readers have caught up.
    void Despertar();
    void LiberarRetenido(int indice, quint64 generacion);
    void AlCerrarse(int indice, quint64 generacion);
    void ProcesarCierre(int indice);
    // The slot's connection when it is still that generation's, else null.
    Conexion* ConexionDe(int indice, quint64 generacion) const;
    // Gives back what the slot's connection holds; with `abortar` what is still
    // queued is dropped, else it may leave for a short while.
    void Soltar(Ranura& r, bool abortar);
    void SoltarSocket(Conexion& c, bool abortar);
    // Marks the slot closed and queues its leaving.
    void CerrarRanura(int indice, bool abortar);
    // A peer that does not read what it is sent is closed, and the log says why.
    void CerrarSinLectura(int indice);
    // Every probe interval: a connection whose peer's system has acknowledged
    // nothing of what it is owed for as long as a silent one's probes take
    // is handled as closed by its peer, and the log says why.
    void Vigilar();
    // The peer of the connection with that id closed its side.
    void AlCerrarPar(quint64 id);

    std::vector<Ranura> ranuras_;  // slot 0 stands for the listening socket
    std::unordered_map<quint64, int> indicePorId_;  // the slot of every connection not given back yet
    // A newcomer short of descriptors has the closes the system knows of
    // heard first: each gives its descriptor back at once (Restos).
    Llegadas llegadas_{[this] { AtenderPedidos(); }, [this] { cierres_.Atender(); }};
    Cierres cierres_{[this](quint64 id) { AlCerrarPar(id); }};
    Ritmo ritmo_{CuotaSalida};
    Restos restos_;
    bool turnoRestos_ = false;   // a turn of the closed connections' lines is queued
    QTimer vigilancia_;          // runs Vigilar
    bool avisoCierres_ = false;  // the log told that closes are not watched
    bool atendiendo_ = false;
    bool otraVez_ = false;   // a request came, or a slot was freed, while the newcomers were handled
    // Whose requests what is sent now is charged to (Ritmo), 0 for nobody.
    quint64 emisor_ = 0;
    quint64 ultimoId_ = 0;
    bool terminando_ = false;
};

} // namespace mdlServidor
