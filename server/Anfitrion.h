#pragma once
// The connection layer: the listening socket and the table of client sockets
// 1..n, each slot with a generation number so that a late event of an old
// connection never acts on the one that reused its slot.
#include "Catalogo.h"
#include "ColaMensajes.h"
#include "mdlInterfase.h"

#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

namespace mdlServidor {

class Anfitrion : public QObject {
    Q_OBJECT
public:
    // What the server may owe one connection: far more than a full
    // resynchronisation, far less than a peer that stopped reading would pile up.
    static constexpr qint64 LimiteSalida = 1024 * 1024;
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
        QPointer<QTcpSocket> socket;
        mdlInterfase::BufferRecepcion buffer{Catalogo::JuezDe(Catalogo::Sentido::AlServidor)};
        // Framed and not handed on yet: at most one read's worth, since the
        // socket is read again only once the queue is empty.
        mdlInterfase::ColaMensajes cola;
        QTimer retenido;             // releases a message that looked cut short
        bool leyendo = false;        // its messages are being handed on (a routine may wait for a probe)
        bool turnoPedido = false;    // a turn is queued
        bool cerradaPorPar = false;  // the peer closed: what it sent is handed on, then it leaves
        bool excedida = false;       // a message over the limit: it closes once what came before is handed on
    };
    // A slot keeps its number (its place), colour and generation for good.
    struct Ranura {
        std::shared_ptr<Conexion> conexion;  // null while closed
        quint64 generacion = 0;
        int color = 0;
        bool cierrePendiente = false;  // closed, its leaving not handled yet
    };

    void AtenderPedidos();
    void AtenderPedido(QTcpSocket* nuevo);
    void AceptarPedido(QTcpSocket* nuevo, int indice);
    // One connection's share of the event loop: it frames one read once its
    // queue is empty and hands on messages for one slice; what is left waits
    // for its next turn, so the other connections are read and answered
    // meanwhile however much one peer sends.
    void PedirTurno(int indice, quint64 generacion);
    void Turno(int indice, quint64 generacion);
    void LiberarRetenido(int indice, quint64 generacion);
    void AlCerrarse(int indice, quint64 generacion);
    // Hands on at once all that a connection closed by its peer left, then
    // handles its leaving (before its slot is reused).
    void Agotar(int indice);
    void ProcesarCierre(int indice);
    // Gives back what the slot's connection holds; with `abortar` what is still
    // queued is dropped, else it may leave for a short while.
    void Soltar(Ranura& r, bool abortar);
    // Marks the slot closed and queues its leaving.
    void CerrarRanura(int indice, bool abortar);

    QTcpServer servidor_;
    std::vector<Ranura> ranuras_;  // slot 0 stands for the listening socket
    bool atendiendo_ = false;
    bool terminando_ = false;
};

} // namespace mdlServidor
