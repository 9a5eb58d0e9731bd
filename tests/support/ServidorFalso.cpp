#include "ServidorFalso.h"

#include "Catalogo.h"
#include "Soporte.h"

#include <gtest/gtest.h>

namespace soporte {

ParServidor::ParServidor(QTcpSocket* socket)
    : socket_(socket), buffer_(Catalogo::JuezDe(Catalogo::Sentido::AlServidor))
{
    socket_->setParent(nullptr);
    auto leer = [this] {
        buffer_.Agregar(socket_->readAll(), [this](int codigo, const QStringList& campos) { Guardar(codigo, campos); },
                        QStringLiteral("ParServidor"), QStringLiteral("soporte"));
    };
    QObject::connect(socket_.get(), &QTcpSocket::readyRead, leer);
    leer();
}

void ParServidor::Enviar(const QString& texto)
{
    socket_->write(texto.toUtf8());
    socket_->flush();
}

ServidorFalso::ServidorFalso()
{
    if (!servidor_.listen(QHostAddress::LocalHost, 0))
        ADD_FAILURE() << "the stand-in server cannot listen";
}

ParServidor* ServidorFalso::Aceptar(int msEspera)
{
    if (!EsperarQue([this] { return servidor_.hasPendingConnections(); }, msEspera))
        return nullptr;
    pares_.push_back(std::make_unique<ParServidor>(servidor_.nextPendingConnection()));
    return pares_.back().get();
}

} // namespace soporte
