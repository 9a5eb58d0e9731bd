#include "ClientePrueba.h"

#include "Soporte.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QTimer>

namespace soporte {

ClientePrueba::ClientePrueba() : ClientePrueba(std::make_unique<QTcpSocket>()) {}

ClientePrueba::ClientePrueba(std::unique_ptr<QTcpSocket> socket) : socket_(std::move(socket))
{
    QObject::connect(socket_.get(), &QTcpSocket::readyRead, [this] { AlLeer(); });
    if (socket_->bytesAvailable() > 0)
        AlLeer();
}

ClientePrueba::~ClientePrueba()
{
    socket_->disconnect();
    socket_->abort();
}

bool ClientePrueba::Conectar(quint16 puerto, int msEspera)
{
    // A connection the server closes at once still counts as made.
    bool hecho = false;
    const auto aviso = QObject::connect(socket_.get(), &QTcpSocket::connected, [&hecho] { hecho = true; });
    socket_->connectToHost(QHostAddress::LocalHost, puerto);
    EsperarQue([&] { return hecho || socket_->state() == QAbstractSocket::UnconnectedState; }, msEspera);
    QObject::disconnect(aviso);
    return hecho;
}

void ClientePrueba::Enviar(const QString& texto)
{
    socket_->write(texto.toUtf8());
    socket_->flush();
}

void ClientePrueba::AlLeer()
{
    buffer_.Agregar(
        socket_->readAll(),
        [this](int codigo, const QStringList& campos) {
            recibidos_.push_back({codigo, campos});
            tomados_.push_back(false);
            if (codigo == Catalogo::AYA && responderAYA_)
                Pedir(Catalogo::IAA);
        },
        QStringLiteral("ClientePrueba"), QStringLiteral("soporte"));
}

bool ClientePrueba::EsperarColorConectado(int color, int msEspera)
{
    QDeadlineTimer limite(msEspera);
    while (!limite.hasExpired()) {
        const auto m = Esperar(Catalogo::ConexionesActuales, static_cast<int>(limite.remainingTime()));
        if (m && m->value(5 + color) == QStringLiteral("1"))
            return true;
    }
    return false;
}

std::optional<QStringList> ClientePrueba::Esperar(int codigo, int msEspera)
{
    std::optional<QStringList> hallado;
    EsperarQue(
        [&] {
            for (size_t i = 0; i < recibidos_.size(); ++i)
                if (!tomados_[i] && recibidos_[i].codigo == codigo) {
                    tomados_[i] = true;
                    hallado = recibidos_[i].campos;
                    return true;
                }
            return false;
        },
        msEspera);
    return hallado;
}

bool ClientePrueba::NoLlega(int codigo, int msEspera)
{
    const auto llego = [&] {
        for (size_t i = 0; i < recibidos_.size(); ++i)
            if (!tomados_[i] && recibidos_[i].codigo == codigo)
                return true;
        return false;
    };
    return !EsperarQue(llego, msEspera);
}

bool ClientePrueba::EsperarCierre(int msEspera)
{
    return EsperarQue([this] { return socket_->state() == QAbstractSocket::UnconnectedState; }, msEspera);
}

void ClientePrueba::Procesar(int ms)
{
    EsperarQue([] { return false; }, ms);
}

std::vector<int> ClientePrueba::Codigos() const
{
    std::vector<int> codigos;
    for (const Recibido& r : recibidos_)
        codigos.push_back(r.codigo);
    return codigos;
}

void ClientePrueba::Olvidar()
{
    recibidos_.clear();
    tomados_.clear();
}

bool ClientePrueba::Conectado() const
{
    return socket_->state() == QAbstractSocket::ConnectedState;
}

void ClientePrueba::Cerrar()
{
    socket_->disconnectFromHost();
    if (socket_->state() != QAbstractSocket::UnconnectedState)
        socket_->waitForDisconnected(2000);
}

} // namespace soporte
