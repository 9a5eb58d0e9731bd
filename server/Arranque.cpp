#include "Arranque.h"

#include "Anfitrion.h"
#include "Esquema.h"
#include "Programas.h"
#include "mdlServidor.h"

#include <cstring>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mdlServidor {

namespace {
// A desktop's usual limit of open files is far below what the system allows
// a program: every connection takes one, so the server asks for all it may.
void AmpliarDescriptores()
{
    rlimit limite{};
    if (::getrlimit(RLIMIT_NOFILE, &limite) == 0 && limite.rlim_cur < limite.rlim_max) {
        limite.rlim_cur = limite.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limite);
    }
}

// The program that started this server and waits to hear that it listens is
// told so once, on the descriptor it named; the descriptor is let go then.
// Only a socket is written to: a variable left behind by someone else never
// makes the server write into whatever that number holds. A starter that has
// stopped waiting has closed its end: the line is lost, and raises no signal.
void AvisarQueEscucha()
{
    const QByteArray nombre = qgetenv(mdlInterfase::kVariableAvisoEscucha);
    if (nombre.isEmpty())
        return;
    qunsetenv(mdlInterfase::kVariableAvisoEscucha);
    bool ok = false;
    const int descriptor = nombre.toInt(&ok);
    struct stat datos {};
    if (!ok || descriptor < 0 || ::fstat(descriptor, &datos) != 0 || !S_ISSOCK(datos.st_mode))
        return;
    [[maybe_unused]] const auto n = ::send(descriptor, mdlInterfase::kLineaEscucha,
                                           std::strlen(mdlInterfase::kLineaEscucha), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::close(descriptor);
}

void Fallar(const QString& descripcion, long numero)
{
    ReportErr(QStringLiteral("Form_Load"), QStringLiteral("frmServer"), descripcion, numero,
              QStringLiteral("ZentarNet_Server"));
}
} // namespace

bool PuertoDeArgumentos(const QStringList& argumentos, quint16& puerto)
{
    const QString texto = argumentos.join(u' ').trimmed();
    if (texto.isEmpty()) {
        puerto = kPuertoPorDefecto;
        return true;
    }
    bool ok = false;
    const int valor = texto.toInt(&ok);
    if (!ok || valor < 1 || valor > 65535)
        return false;
    puerto = static_cast<quint16>(valor);
    return true;
}

bool QuitarArgumentoMinimizado(QStringList& argumentos)
{
    if (argumentos.size() < 2 || argumentos.last() != mdlInterfase::kArgumentoMinimizado)
        return false;
    argumentos.removeLast();
    return true;
}

bool IniciarServidor(Anfitrion& anfitrion, const QStringList& argumentos, const QString& carpetaBase)
{
    quint16 puerto = 0;
    if (!PuertoDeArgumentos(argumentos, puerto)) {
        Fallar(QStringLiteral("El puerto indicado no es válido: ") + argumentos.join(u' '), mdlInterfase::ErrTiposNoCoinciden);
        return false;
    }
    if (!mdlInterfase::conectarBaseDatos(QStringLiteral("Servidor.zorv"), mdlInterfase::ModoBaseDatos::Escritura,
                                         carpetaBase)) {
        Fallar(QStringLiteral("No se pudo abrir la base de datos Servidor.zorv."), mdlInterfase::ErrBaseDatos);
        return false;
    }
    // Without them the server still plays, only slower: a failure is reported and the start goes on.
    mdlInterfase::Atrapar(QStringLiteral("Form_Load"), QStringLiteral("frmServer"), [] { CompletarEsquema(); });
    AmpliarDescriptores();
    intIndiceAdm = 1;
    AlIniciarServidor();
    CargarVectorColores();
    CargarVectorPaises();
    CargarVectorContinentes();
    intTiempoRestante = 9999;
    CambiarEstadoServidor(EsperandoAdm);
    // Listening comes last, so no request arrives before the server is ready.
    QString error;
    if (!anfitrion.Escuchar(puerto, error)) {
        Fallar(QStringLiteral("No se puede escuchar en el puerto ") + QString::number(puerto) + QStringLiteral(": ") + error,
               mdlInterfase::ErrDireccionEnUso);
        return false;
    }
    AvisarQueEscucha();
    return true;
}

} // namespace mdlServidor
