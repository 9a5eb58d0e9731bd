/*
 * Runs a private server process and gives benchmarks two ways of talking to it. Both peers end in
 * Anotar, which feeds the counts that waits compare with an earlier mark: Par gets there through
 * its connection's callbacks, ParCrudo through LeerTodos, Leer and Entregar. Raw peers share one
 * list, so a wait on one of them reads the sockets of them all. Nothing arrives outside a wait.
 */
#include "Pares.h"

#include "Crudo.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace bancos {

namespace {

// Pointers it does not own; the constructor adds and the destructor removes, and LeerTodos relies
// on its order.
std::vector<ParCrudo*>& Crudos()
{
    static std::vector<ParCrudo*> crudos;
    return crudos;
}

} // namespace

Par::Par()
{
    conexion_.EstablecerInmediata([this](int codigo, const QStringList&) {
        if (codigo == Codigo::AYA)
            Pedir(Codigo::IAA);
        return false;
    });
    conexion_.EstablecerDistribuidor([this](int codigo, const QStringList& campos) { Anotar(codigo, campos); });
}

bool Par::Conectar(quint16 puerto)
{
    conexion_.Conectar(QHostAddress(QHostAddress::LocalHost).toString(), puerto);
    // Failure ends the wait as well as success, so a refused attempt returns early and
    // Servidor::Administrador can try again.
    EsperarQue([this] {
        return conexion_.Estado() == QAbstractSocket::ConnectedState ||
               conexion_.Estado() == QAbstractSocket::UnconnectedState;
    });
    return conexion_.EstaConectada();
}

void Par::CerrarSuLado()
{
    QTcpSocket& s = conexion_.Socket();
    // Bytes still in Qt's buffer would be cut off by the shutdown; a lost connection also ends
    // this wait.
    EsperarQue([&] { return s.bytesToWrite() == 0 || s.state() != QAbstractSocket::ConnectedState; });
    ::shutdown(static_cast<int>(s.socketDescriptor()), SHUT_WR);
}

ParCrudo::ParCrudo()
{
    Crudos().push_back(this);
}

ParCrudo::~ParCrudo()
{
    std::erase(Crudos(), this);
    if (fd_ >= 0)
        ::close(fd_);
}

bool ParCrudo::Conectar(quint16 puerto)
{
    fd_ = soporte::ConectarCrudo(puerto);
    if (fd_ < 0)
        return false;
    // Small requests leave without Nagle's delay, and a non-blocking socket lets Leer drain it
    // until nothing is left.
    const int si = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &si, sizeof si);
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    return true;
}

void ParCrudo::Enviar(const QString& texto)
{
    const QByteArray bytes = texto.toUtf8();
    // send() may take only part, so hecho tracks what went; a full buffer waits for room, and any
    // other error drops the rest.
    for (qsizetype hecho = 0; fd_ >= 0 && hecho < bytes.size();) {
        const ssize_t n = ::send(fd_, bytes.constData() + hecho, static_cast<size_t>(bytes.size() - hecho), MSG_NOSIGNAL);
        if (n > 0)
            hecho += n;
        else if (n < 0 && errno == EAGAIN)
            ::poll(std::vector<pollfd>{{fd_, POLLOUT, 0}}.data(), 1, kEspera);
        else
            return;
    }
}

void ParCrudo::LeerTodos(int ms)
{
    // A peer not yet connected has -1 here, which poll() ignores, so it keeps its index without
    // being read.
    std::vector<pollfd> fds;
    for (const ParCrudo* p : Crudos())
        fds.push_back({p->fd_, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), std::max(ms, 0)) <= 0)
        return;
    // Reading may add or remove no peer, so the indexes still match.
    for (size_t i = 0; i < fds.size(); ++i)
        if (fds[i].revents != 0)
            Crudos()[i]->Leer();
}

void ParCrudo::Leer()
{
    char bytes[64 * 1024];
    ssize_t n = 0;
    while ((n = ::recv(fd_, bytes, sizeof bytes, 0)) > 0)
        pendiente_.append(bytes, static_cast<size_t>(n));
    // Every message followed by the next "#" is whole, and so is the last one
    // when the bytes end with its "|".
    size_t inicio = pendiente_.find('#');
    // From "#12|a|#13|b" this delivers "12|a|" and keeps "#13|b" until more bytes come.
    while (inicio != std::string::npos) {
        const size_t siguiente = pendiente_.find('#', inicio + 1);
        if (siguiente == std::string::npos && pendiente_.back() != '|')
            break;
        const size_t fin = siguiente == std::string::npos ? pendiente_.size() : siguiente;
        Entregar(std::string_view(pendiente_).substr(inicio + 1, fin - inicio - 1));
        inicio = siguiente;
    }
    pendiente_.erase(0, inicio == std::string::npos ? pendiente_.size() : inicio);
}

void ParCrudo::Entregar(std::string_view mensaje)
{
    const size_t barra = mensaje.find('|');
    // With no "|" the whole text is taken as the code; text that is no number gives 0.
    const int codigo = QByteArray(mensaje.substr(0, barra).data(), static_cast<qsizetype>(std::min(barra, mensaje.size()))).toInt();
    QStringList campos;
    // Each field is followed by its "|"; a message of no values carries one empty field.
    for (size_t desde = barra + 1; barra != std::string_view::npos && desde < mensaje.size();) {
        // "12|a||" gives "a" and an empty field; a last field lacking its "|" is still taken.
        const size_t hasta = std::min(mensaje.find('|', desde), mensaje.size());
        campos.append(QString::fromUtf8(mensaje.data() + desde, static_cast<qsizetype>(hasta - desde)));
        desde = hasta + 1;
    }
    if (campos.isEmpty())
        campos.append(QString());
    if (codigo == Codigo::AYA)
        Pedir(Codigo::IAA);
    Anotar(codigo, campos);
}

int CorrerBancos(int argc, char** argv)
{
    Catalogo::EstablecerUltimoPais(50);
    QTimer latido;
    // processEvents sleeps until some event comes, so with a silent server only this tick lets
    // EsperarEventos check its deadline, at most about 100 ms late.
    latido.start(100);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

quint16 PuertoLibre()
{
    // Port 0 lets the system choose; the listener closes on return, leaving the number for the
    // server to bind. Returns 0 on failure.
    QTcpServer s;
    return s.listen(QHostAddress::LocalHost, 0) ? s.serverPort() : 0;
}

bool Servidor::Iniciar(const QString& errores)
{
    const QString programa = QDir(carpeta_.path()).filePath(QStringLiteral("ZentarNet_Server"));
    const QString base = QDir(carpeta_.path()).filePath(QStringLiteral("Servidor.zorv"));
    const QString original = qEnvironmentVariable("ZN_SERVIDOR", QStringLiteral(ZN_SERVIDOR_BENCH));
    // QFile::copy does not overwrite, so a second Iniciar on the same object fails here.
    if (!QFile::copy(original, programa) ||
        !QFile::copy(QDir(QStringLiteral(ZN_DATOS_BENCH)).filePath(QStringLiteral("Servidor.zorv")), base))
        return false;
    // Copies inherit the source's permissions, and a read-only original would leave a database
    // that cannot be written.
    QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner);
    puerto = PuertoLibre();
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    entorno.insert(QStringLiteral("ZENTARNET_SEED"), QStringLiteral("4242"));
    proceso_.setProcessEnvironment(entorno);
    proceso_.setWorkingDirectory(carpeta_.path());
    proceso_.setProcessChannelMode(errores.isEmpty() ? QProcess::ForwardedErrorChannel : QProcess::ForwardedOutputChannel);
    if (!errores.isEmpty())
        proceso_.setStandardErrorFile(errores);
    proceso_.start(programa, {QString::number(puerto)});
    // True means the process runs, not that it listens yet; Administrador keeps trying until it
    // does.
    return proceso_.waitForStarted(5000);
}

Servidor::~Servidor()
{
    if (proceso_.state() != QProcess::NotRunning) {
        // Ended and waited for here, before the members go and the temporary folder is removed
        // under it.
        proceso_.kill();
        proceso_.waitForFinished(5000);
    }
}

} // namespace bancos
