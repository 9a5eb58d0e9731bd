#include "Arranque.h"

#include "AcuerdoDeArranque.h"
#include "Anfitrion.h"
#include "Esquema.h"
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
// makes the server write into whatever that number holds. False when there
// was such a starter and the line did not reach it: it has gone (a client
// killed during a slow start closes its end), or it could not hear, and
// nobody will come to this server. Raises no signal.
bool AvisarQueEscucha()
{
    const QByteArray nombre = qgetenv(mdlInterfase::kVariableAvisoEscucha);
    if (nombre.isEmpty())
        return true;
    qunsetenv(mdlInterfase::kVariableAvisoEscucha);
    bool ok = false;
    const int descriptor = nombre.toInt(&ok);
    struct stat datos {};
    if (!ok || descriptor < 0 || ::fstat(descriptor, &datos) != 0 || !S_ISSOCK(datos.st_mode))
        return true;
    const auto largo = static_cast<ssize_t>(std::strlen(mdlInterfase::kLineaEscucha));
    const bool oido = ::send(descriptor, mdlInterfase::kLineaEscucha, static_cast<size_t>(largo),
                             MSG_NOSIGNAL | MSG_DONTWAIT) == largo;
    ::close(descriptor);
    return oido;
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

Inicio IniciarServidor(Anfitrion& anfitrion, const QStringList& argumentos, const QString& carpetaBase)
{
    quint16 puerto = 0;
    if (!PuertoDeArgumentos(argumentos, puerto)) {
        Fallar(QStringLiteral("El puerto indicado no es válido: ") + argumentos.join(u' '), mdlInterfase::ErrTiposNoCoinciden);
        return Inicio::Fallido;
    }
    if (!mdlInterfase::conectarBaseDatos(QStringLiteral("Servidor.zorv"), mdlInterfase::ModoBaseDatos::Escritura,
                                         carpetaBase)) {
        Fallar(QStringLiteral("No se pudo abrir la base de datos Servidor.zorv."), mdlInterfase::ErrBaseDatos);
        return Inicio::Fallido;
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
        return Inicio::Fallido;
    }
    // Left running, a server nobody waits for would hold the port with
    // nobody in it, and the organiser's next try would find it taken. Once a
    // starter has heard, the server outlives it as any server outlives its
    // organiser.
    return AvisarQueEscucha() ? Inicio::Escuchando : Inicio::Abandonado;
}

} // namespace mdlServidor
