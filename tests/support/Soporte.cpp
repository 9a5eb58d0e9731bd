/*
 * Gives tests their files, ports and child processes, and checks how those processes end. Folders
 * come from environment variables, and file helpers record a test failure but still return a path,
 * so a test may go on after one. Ports are found by really listening on them and letting go again.
 * The checks on ending read the kernel's process status, since a SIGTERM sent before the program
 * installs its handler would kill it instead of ending it in order.
 */
#include "Soporte.h"

#include "AcuerdoDeArranque.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QThread>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace soporte {

namespace {
// A folder the build hands to every test through the environment.
QString CarpetaDeEntorno(const char* variable)
{
    // An unset variable marks the test as failed and yields an empty path; the caller is not
    // stopped.
    const QByteArray valor = qgetenv(variable);
    if (valor.isEmpty())
        ADD_FAILURE() << variable << " is not set";
    return QString::fromLocal8Bit(valor);
}

// A port from desde to hasta - 1 that a listen takes right now, or 0.
quint16 PuertoAlAzar(int desde, int hasta, const QHostAddress& direccion)
{
    for (int intento = 0; intento < 200; ++intento) {
        // bounded leaves out its upper limit, hence hasta - 1. The probe socket closes on return,
        // so the port is free for the caller but not reserved, and another process can still take
        // it first.
        const auto puerto = static_cast<quint16>(QRandomGenerator::global()->bounded(desde, hasta));
        QTcpServer s;
        if (s.listen(direccion, puerto))
            return puerto;
    }
    return 0;
}

// Whether the process has its own SIGTERM handler yet; before that a SIGTERM
// kills it, which on a loaded machine can be long after it started.
bool AtiendeSigterm(qint64 pid)
{
    // SigCgt is a hexadecimal mask in which signal n has bit n - 1. SIGTERM is 15, so a mask of
    // 4000 shifted right by 14 leaves 1. Text that does not parse counts as 0, meaning no handler.
    return (CampoDeEstado(pid, "SigCgt").toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1U;
}
} // namespace

QString CarpetaStage()
{
    return CarpetaDeEntorno("ZN_STAGE");
}

QString RutaPrograma(const QString& carpeta, const QString& programa)
{
    return QDir(CarpetaStage()).filePath(carpeta + u'/' + programa);
}

QString CarpetaDatos()
{
    return CarpetaDeEntorno("ZN_DATOS");
}

QString CopiarBaseDatos(const QString& nombre, const QString& carpetaDestino)
{
    const QString destino = QDir(carpetaDestino).filePath(nombre);
    // QFile::copy refuses to overwrite, so an earlier copy has to go first.
    QFile::remove(destino);
    if (!QFile::copy(QDir(CarpetaDatos()).filePath(nombre), destino))
        ADD_FAILURE() << "cannot copy " << nombre.toStdString();
    // The copy takes over the permissions of its source, which may be read-only; the test's
    // program needs to write to it.
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
    return destino;
}

QString CopiarPrograma(const QString& carpeta, const QString& programa, const QString& carpetaDestino)
{
    const QString origen = RutaPrograma(carpeta, programa);
    const QString destino = QDir(carpetaDestino).filePath(programa);
    // Unlike the database copy, nothing is removed first: a file already at the destination makes
    // this fail.
    if (!QFile::copy(origen, destino))
        ADD_FAILURE() << "cannot copy the program " << origen.toStdString();
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return destino;
}

QString EnlazarPrograma(const QString& carpeta, const QString& programa, const QString& carpetaDestino)
{
    const QString destino = QDir(carpetaDestino).filePath(programa);
    std::error_code error;
    // With an error code the call reports failure instead of throwing, for instance when the two
    // folders are on different file systems, and the copy takes over. The link shares its contents
    // with the staged program, so writing to it would change that too.
    std::filesystem::create_hard_link(QFile::encodeName(RutaPrograma(carpeta, programa)).toStdString(),
                                      QFile::encodeName(destino).toStdString(), error);
    return error ? CopiarPrograma(carpeta, programa, carpetaDestino) : destino;
}

quint16 PuertoLibre()
{
    // Below the system's ephemeral range: a port the kernel hands out for
    // port 0 or an outgoing connection could go to another test's stand-in
    // server or client between this probe and the program's own listen.
    int primeroEfimero = 32768;
    QFile rango(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    if (rango.open(QIODevice::ReadOnly))
        primeroEfimero = rango.readAll().simplified().split(' ').value(0).toInt();
    // With the usual 32768 the draw is from 10000 to 32767. A range starting at 12000 or lower, or
    // one that reads as 0, leaves too little room, and the system picks the port instead.
    if (primeroEfimero > 12000)
        if (const quint16 puerto = PuertoAlAzar(10000, primeroEfimero, QHostAddress::LocalHost))
            return puerto;
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0))
        return 0;
    return s.serverPort();
}

quint16 PuertoLibreDelAsistente()
{
    // Listening on all interfaces also rejects a port that is taken on just one of them.
    return PuertoAlAzar(1024, 9001, QHostAddress::Any);
}

void EntregarCanalEscucha(QProcess& proceso, int extremo, std::function<void()> ademas)
{
    QProcessEnvironment entorno = proceso.processEnvironment();
    // An empty environment stands for the inherited one. Inserting into it as it is would start
    // the child with this variable alone.
    if (entorno.isEmpty())
        entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QString::fromLatin1(mdlInterfase::kVariableAvisoEscucha),
                   QString::number(mdlInterfase::kDescriptorAvisoEscucha));
    proceso.setProcessEnvironment(entorno);
    // Call this before the process starts, and keep extremo open until then: the function runs in
    // the child between fork and exec. The duplicate made by dup2 stays open across exec, even if
    // extremo itself is marked to close.
    proceso.setChildProcessModifier([extremo, ademas = std::move(ademas)] {
        ::dup2(extremo, mdlInterfase::kDescriptorAvisoEscucha);
        if (ademas)
            ademas();
    });
}

Proceso::Proceso(const QString& programa, const QStringList& argumentos, const QString& carpetaTrabajo,
                 const QProcessEnvironment& agregadas)
    : proceso_(std::make_unique<QProcess>())
{
    if (!agregadas.isEmpty()) {
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(agregadas);
        proceso_->setProcessEnvironment(entorno);
    }
    proceso_->setProgram(programa);
    proceso_->setArguments(argumentos);
    if (!carpetaTrabajo.isEmpty())
        proceso_->setWorkingDirectory(carpetaTrabajo);
    // The child's error output appears in the test's own, while its standard output can still be
    // read through q().
    proceso_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proceso_->start();
}

Proceso::~Proceso()
{
    if (Corriendo()) {
        proceso_->kill();
        proceso_->waitForFinished(5000);
    }
}

// A process that has already ended gets no signal, and its earlier exit code is returned. A crash
// gives -1, as a forced kill does.
int Proceso::Terminar(int msEspera)
{
    if (Corriendo()) {
        proceso_->terminate();
        if (!proceso_->waitForFinished(msEspera)) {
            proceso_->kill();
            proceso_->waitForFinished(5000);
            return -1;
        }
    }
    return proceso_->exitStatus() == QProcess::NormalExit ? proceso_->exitCode() : -1;
}

RegistroErrores::RegistroErrores()
{
    // The reporter captures this object, so it must be taken out before the object dies.
    mdlInterfase::EstablecerReportador([this](const mdlInterfase::ErrorSistema& e) { errores_.push_back(e); });
}

RegistroErrores::~RegistroErrores()
{
    // This installs an empty reporter, not the one that was there before, so recorders cannot be
    // nested.
    mdlInterfase::EstablecerReportador({});
}

void ReiniciarPico(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/clear_refs").arg(pid));
    if (!f.open(QIODevice::WriteOnly) || f.write("5") != 1)
        ADD_FAILURE() << "cannot reset the peak of process " << pid;
}

void CorreYTerminaLimpio(Proceso& proceso)
{
    ASSERT_TRUE(proceso.q().waitForStarted(5000));
    const qint64 pid = proceso.q().processId();
    // An early death ends the wait as well, so it is reported by the check after the pause with
    // its exit code, not as a timeout.
    ASSERT_TRUE(EsperarQue([&] { return AtiendeSigterm(pid) || !proceso.Corriendo(); }, 20000));
    QThread::msleep(700);
    ASSERT_TRUE(proceso.Corriendo()) << "ended by itself with code " << proceso.q().exitCode();
    EXPECT_EQ(proceso.Terminar(), 0);
}

void TerminaAlArrancar(Proceso& proceso)
{
    ASSERT_TRUE(proceso.q().waitForStarted(5000));
    const qint64 pid = proceso.q().processId();
    // Read straight from the kernel, without handling events, so the signal
    // follows the handler as closely as it can.
    const QDeadlineTimer limite(20000);
    // QProcess learns of a death by handling events, which this loop does not do, so a child that
    // has ended is recognised by its zombie state, Z.
    while (!AtiendeSigterm(pid) && !CampoDeEstado(pid, "State").startsWith('Z') && !limite.hasExpired())
        QThread::usleep(100);
    ASSERT_TRUE(AtiendeSigterm(pid)) << "no SIGTERM handler: " << CampoDeEstado(pid, "State").toStdString();
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    ASSERT_TRUE(proceso.q().waitForFinished(20000)) << "a SIGTERM while starting was lost";
    // The exit code means something only after a normal exit, so both are checked.
    EXPECT_EQ(proceso.q().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(proceso.q().exitCode(), 0);
}

} // namespace soporte
