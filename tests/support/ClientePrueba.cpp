/*
 * Wraps a real client connection so that a test can write to the server and wait for what comes
 * back. Arriving messages pass through two callbacks set in the constructor: one answers
 * keep-alive probes, the other counts each message by code and, if wanted, keeps it for the
 * waiting methods. The waits run the event loop, so messages are collected while the test is
 * waiting.
 */
#include "ClientePrueba.h"

#include "Soporte.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QTimer>

#include <sys/socket.h>

namespace soporte {

ClientePrueba::ClientePrueba()
{
    // A probe goes unanswered once this side is shut, since nothing can be written after that.
    conexion_.EstablecerInmediata([this](int codigo, const QStringList&) {
        if (codigo == Catalogo::AYA && responderAYA_ && !suLadoCerrado_)
            Pedir(Catalogo::IAA);
        return false;
    });
    conexion_.EstablecerDistribuidor([this](int codigo, const QStringList& campos) {
        ++cuentas_[codigo];
        if (guardar_)
            Guardar(codigo, campos);
    });
}

ClientePrueba::~ClientePrueba() = default;

bool ClientePrueba::Conectar(quint16 puerto, int msEspera)
{
    // A connection the server closes at once still counts as made.
    bool hecho = false;
    const auto aviso = QObject::connect(&conexion_, &ConexionCliente::Conectada, [&hecho] { hecho = true; });
    conexion_.Conectar(QHostAddress(QHostAddress::LocalHost).toString(), puerto);
    EsperarQue([&] { return hecho || conexion_.Estado() == QAbstractSocket::UnconnectedState; }, msEspera);
    // The slot writes to a local variable, so it must be disconnected before this returns.
    QObject::disconnect(aviso);
    return hecho;
}

void ClientePrueba::Enviar(const QString& texto)
{
    Escribir(texto.toUtf8());
}

void ClientePrueba::Escribir(const QByteArray& bytes)
{
    conexion_.Enviar(bytes);
}

bool ClientePrueba::EsperarColorConectado(int color, int msEspera)
{
    return EsperarConexionDelColor(color, QStringLiteral("1"), msEspera);
}

bool ClientePrueba::EsperarColorSinConexion(int color, int msEspera)
{
    return EsperarConexionDelColor(color, QStringLiteral("2"), msEspera);
}

bool ClientePrueba::EsperarConexionDelColor(int color, const QString& estado, int msEspera)
{
    // One deadline covers all the lists: each one that doesn't match leaves only the remaining
    // time for the next.
    QDeadlineTimer limite(msEspera);
    while (!limite.hasExpired()) {
        // The state is read at index 5 + color, so colour 1 is at index 6 and colour 2 at index 7.
        const auto m = Esperar(Catalogo::ConexionesActuales, static_cast<int>(limite.remainingTime()));
        if (m && m->value(5 + color) == estado)
            return true;
    }
    return false;
}

bool ClientePrueba::EsperarCierre(int msEspera)
{
    return EsperarQue([this] { return conexion_.Estado() == QAbstractSocket::UnconnectedState; }, msEspera);
}

void ClientePrueba::Procesar(int ms)
{
    soporte::Procesar(ms);
}

bool ClientePrueba::Conectado() const
{
    return conexion_.EstaConectada();
}

void ClientePrueba::CerrarSuLado()
{
    // The shutdown acts on the descriptor, beneath Qt's own write buffer: bytes still queued there
    // could no longer be sent.
    EsperarQue([this] { return Socket().bytesToWrite() == 0; }, 30000);
    ::shutdown(static_cast<int>(Socket().socketDescriptor()), SHUT_WR);
    suLadoCerrado_ = true;
}

void ClientePrueba::Cerrar()
{
    conexion_.Cerrar();
    if (conexion_.Estado() != QAbstractSocket::UnconnectedState)
        conexion_.Socket().waitForDisconnected(2000);
}

} // namespace soporte
