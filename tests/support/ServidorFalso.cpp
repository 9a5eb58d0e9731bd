/*
 * Plays the server's side of the client's connections on a loopback listener. Each accepted socket
 * feeds a receive buffer that cuts the bytes into messages and files them in the mailbox, where
 * the waiting methods look for them. After the first read in the constructor, filing hangs on
 * socket and timer signals, so it needs a running event loop.
 */
#include "ServidorFalso.h"

#include "Catalogo.h"
#include "Soporte.h"

#include <gtest/gtest.h>

namespace soporte {

ParServidor::ParServidor(QTcpSocket* socket)
    : socket_(socket), buffer_(Catalogo::JuezDe(Catalogo::Sentido::AlServidor))
{
    // QTcpServer is the parent of the sockets it accepts and deletes them with itself; this leaves
    // `socket_` as the only owner.
    socket_->setParent(nullptr);
    const auto distribuir = [this](int codigo, const QStringList& campos) { Guardar(codigo, campos); };
    retenido_.setSingleShot(true);
    retenido_.setInterval(mdlInterfase::BufferRecepcion::EsperaRetenido);
    QObject::connect(&retenido_, &QTimer::timeout, [this, distribuir] {
        buffer_.Liberar(distribuir, QStringLiteral("ParServidor"), QStringLiteral("soporte"));
    });
    auto leer = [this, distribuir] {
        buffer_.Agregar(socket_->readAll(), distribuir, QStringLiteral("ParServidor"), QStringLiteral("soporte"));
        if (buffer_.Retenido())
            retenido_.start();
        else
            retenido_.stop();
    };
    lectura_ = QObject::connect(socket_.get(), &QTcpSocket::readyRead, leer);
    // Bytes that came before the connection above was made may not signal again, so they are read
    // now.
    leer();
}

void ParServidor::Enviar(const QString& texto)
{
    Escribir(texto.toUtf8());
}

void ParServidor::Escribir(const QByteArray& bytes)
{
    socket_->write(bytes);
    socket_->flush();
}

void ParServidor::DejarDeLeer()
{
    QObject::disconnect(lectura_);
    // Even with no slot connected Qt would go on moving data from the system's buffer to its own,
    // without a limit.
    socket_->setReadBufferSize(1);
}

bool ParServidor::Inundar(const std::function<QByteArray()>& pieza, const std::function<bool()>& basta, int msEspera)
{
    QByteArray siguiente = pieza();
    return EsperarQue(
        [&] {
            if (basta())
                return true;
            while (!siguiente.isEmpty() && socket_->state() == QAbstractSocket::ConnectedState &&
                   socket_->bytesToWrite() < siguiente.size()) {
                Escribir(siguiente);
                siguiente = pieza();
            }
            return false;
        },
        msEspera);
}

bool ParServidor::EnviarYEsperarEco(const QString& texto, int ms)
{
    Enviar(texto + QStringLiteral("#202||"));
    return Esperar(Catalogo::IAA, ms).has_value();
}

QString ParServidor::Enviado(int codigo, int msEspera)
{
    const auto m = Esperar(codigo, msEspera);
    return m ? mdlInterfase::ArmarMensajeVector(codigo, *m) : QString();
}

QStringList ParServidor::Enviados(const std::function<void()>& pedirEco)
{
    pedirEco();
    Esperar(Catalogo::IAA);
    QStringList textos;
    // Stops at the first keep-alive answer, which is left out of the result.
    for (const Recibido& r : Recibidos()) {
        if (r.codigo == Catalogo::IAA)
            break;
        textos.append(mdlInterfase::ArmarMensajeVector(r.codigo, r.campos));
    }
    Olvidar();
    return textos;
}

ServidorFalso::ServidorFalso(quint16 puerto)
{
    if (!servidor_.listen(QHostAddress::LocalHost, puerto))
        ADD_FAILURE() << "the stand-in server cannot listen";
}

ParServidor* ServidorFalso::Aceptar(int msEspera)
{
    if (!EsperarQue([this] { return servidor_.hasPendingConnections(); }, msEspera))
        return nullptr;
    // The pointer handed out stays good while this object lives: the vector may move its elements
    // as it grows, but not the objects they own.
    pares_.push_back(std::make_unique<ParServidor>(servidor_.nextPendingConnection()));
    return pares_.back().get();
}

} // namespace soporte
