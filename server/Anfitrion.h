#pragma once
// The connection layer: the listening socket and the table of client sockets
// 1..n, each slot with a generation number so that a late event of an old
// connection never acts on the one that reused its slot.
#include "Catalogo.h"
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
    // What an open connection holds; given back as soon as it closes. A read
    // being dispatched keeps its own reference until it returns.
    struct Conexion {
        QPointer<QTcpSocket> socket;
        mdlInterfase::BufferRecepcion buffer{Catalogo::JuezDe(Catalogo::Sentido::AlServidor)};
        QTimer retenido;       // releases a message that looked cut short
        bool leyendo = false;  // a read of this connection is being dispatched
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
    void Leer(int indice, quint64 generacion);
    void LiberarRetenido(int indice, quint64 generacion);
    // Runs one step of the buffer (a read, or the release of a held message)
    // as the slot's dispatch; a false step (too long without a complete
    // message) closes the connection.
    void Despachar(int indice, const std::shared_ptr<Conexion>& c,
                   const std::function<bool(mdlInterfase::BufferRecepcion&)>& paso);
    void AlCerrarse(int indice, quint64 generacion);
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
