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
#include <vector>

namespace mdlServidor {

class Anfitrion : public QObject {
    Q_OBJECT
public:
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
    // Queues the text on an open socket; false when the connection cannot carry it.
    bool Enviar(int indice, const QByteArray& datos);
    // Closes from the server's side; the leaving is handled as for a peer's close.
    void Cerrar(int indice);
    int AbiertosTotal() const;
    quint64 Generacion(int indice) const { return Existe(indice) ? ranuras_[indice].generacion : 0; }

    // Set while the program is shutting down: waits end and nothing new starts.
    bool Terminando() const { return terminando_; }
    void MarcarTerminando() { terminando_ = true; }

signals:
    void TextoRecibido(const QString& texto);

private:
    struct Ranura {
        QPointer<QTcpSocket> socket;
        quint64 generacion = 0;
        int color = 0;
        bool cerrada = true;
        bool cierrePendiente = false;  // closed, its leaving not handled yet
        bool leyendo = false;          // a read of this slot is being dispatched
        quint64 lecturas = 0;          // reads so far, so a late release knows it is still due
        mdlInterfase::BufferRecepcion buffer{Catalogo::JuezDe(Catalogo::Sentido::AlServidor)};
    };

    void AtenderPedidos();
    void AtenderPedido(QTcpSocket* nuevo);
    void AceptarPedido(QTcpSocket* nuevo, int indice);
    void Leer(int indice, quint64 generacion);
    void LiberarRetenido(int indice, quint64 generacion, quint64 lectura);
    void AlCerrarse(int indice, quint64 generacion);
    void ProcesarCierre(int indice);

    QTcpServer servidor_;
    std::vector<Ranura> ranuras_;  // slot 0 stands for the listening socket
    bool atendiendo_ = false;
    bool terminando_ = false;
};

} // namespace mdlServidor
