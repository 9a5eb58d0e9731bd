#include "Instalacion.h"

#include "Soporte.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace soporte {

Instalacion::Instalacion(bool conMapa)
{
    QDir(carpeta_.path()).mkpath(QStringLiteral("Cliente"));
    QDir(carpeta_.path()).mkpath(QStringLiteral("Servidor"));
    InstalarServidor();
    CopiarBaseDatos(QStringLiteral("Servidor.zorv"), Servidor());
    if (conMapa)
        CopiarBaseDatos(QStringLiteral("Cliente.zorv"), Cliente());
}

Instalacion::~Instalacion()
{
    if (retencion_ >= 0)
        ::close(retencion_);
}

QString Instalacion::Cliente() const
{
    return carpeta_.path() + QStringLiteral("/Cliente");
}

QString Instalacion::Servidor() const
{
    return carpeta_.path() + QStringLiteral("/Servidor");
}

QString Instalacion::JugadorVirtual() const
{
    return carpeta_.path() + QStringLiteral("/ZentarNet VP");
}

void Instalacion::InstalarServidor()
{
    QFile::remove(Servidor() + QStringLiteral("/ZentarNet_Server"));
    EnlazarPrograma(QStringLiteral("Servidor"), QStringLiteral("ZentarNet_Server"), Servidor());
}

void Instalacion::InstalarServidorColgado()
{
    // The sleep takes the script's own process, so killing that process
    // ends it; it keeps the script's deafness to a request to end.
    Guion(Servidor() + QStringLiteral("/ZentarNet_Server"),
          "#!/bin/sh\ntrap '' TERM\necho $$ > \"${0%/*}/suplente.pid\"\nexec sleep 3600\n");
}

void Instalacion::InstalarServidorRetenido()
{
    const QString real = Servidor() + QStringLiteral("/ZentarNet_Server.retenido");
    const QString fila = Servidor() + QStringLiteral("/fila");
    if (retencion_ < 0) {
        // The real one under another name beside its database, as the stand-in's exec finds it.
        const QString staged = RutaPrograma(QStringLiteral("Servidor"), QStringLiteral("ZentarNet_Server"));
        std::error_code error;
        std::filesystem::create_hard_link(QFile::encodeName(staged).toStdString(), QFile::encodeName(real).toStdString(),
                                          error);
        if (error && QFile::copy(staged, real))
            QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ::mkfifo(QFile::encodeName(fila).constData(), 0600);
        retencion_ = ::open(QFile::encodeName(fila).constData(), O_RDWR | O_CLOEXEC);
    }
    // The read and the exec take the script's own process, with no child of
    // its own: ending it ends the stand-in. Its process id is written first.
    Guion(Servidor() + QStringLiteral("/ZentarNet_Server"),
          "#!/bin/sh\n"
          "echo $$ > \"${0%/*}/suplente.pid\"\n"
          "read suelto < \"${0%/*}/fila\"\n"
          "exec \"$0.retenido\" \"$@\"\n");
}

qint64 Instalacion::PidSuplente() const
{
    QFile pid(Servidor() + QStringLiteral("/suplente.pid"));
    return pid.open(QIODevice::ReadOnly) ? pid.readAll().trimmed().toLongLong() : 0;
}

void Instalacion::SoltarServidor()
{
    [[maybe_unused]] const auto n = ::write(retencion_, "\n", 1);
}

void Instalacion::Guion(const QString& ruta, const QByteArray& texto)
{
    QFile::remove(ruta);
    QFile programa(ruta);
    programa.open(QIODevice::WriteOnly);
    programa.write(texto);
    programa.close();
    programa.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void Instalacion::InstalarJugadorVirtual()
{
    QDir(carpeta_.path()).mkpath(QStringLiteral("ZentarNet VP"));
    CopiarPrograma(QStringLiteral("ZentarNet VP"), QStringLiteral("ZentarNet_Virtual_Player"), JugadorVirtual());
    CopiarBaseDatos(QStringLiteral("Virtual.zorv"), JugadorVirtual());
}

void Instalacion::InstalarGrabadorArgumentos()
{
    QDir(carpeta_.path()).mkpath(QStringLiteral("ZentarNet VP"));
    // The arguments written whole, then renamed, so a reader never sees half of them.
    Guion(JugadorVirtual() + QStringLiteral("/ZentarNet_Virtual_Player"),
          "#!/bin/sh\n"
          "{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$0.tmp\" &&\n"
          "mv \"$0.tmp\" \"$(dirname \"$0\")/argumentos\"\n");
}

QString Instalacion::ArgumentosRecibidos() const
{
    return JugadorVirtual() + QStringLiteral("/argumentos");
}

void Instalacion::InstalarGrabadorArranque()
{
    QDir(carpeta_.path()).mkpath(QStringLiteral("ZentarNet VP"));
    // Its descriptors are listed by a child of its own (find) that writes
    // the list itself, so the shell opens nothing meanwhile; the fields of
    // its stat after the name are the state, the parent, the group and the
    // session.
    Guion(JugadorVirtual() + QStringLiteral("/ZentarNet_Virtual_Player"),
          "#!/bin/sh\n"
          "find /proc/$$/fd -mindepth 1 -fprintf \"$0.tmp\" '%f %l\\n' &&\n"
          "estado=$(cat /proc/$$/stat) &&\n"
          "set -- ${estado##*) } &&\n"
          "echo \"grupo $3 sesion $4\" >> \"$0.tmp\" &&\n"
          "mv \"$0.tmp\" \"$(dirname \"$0\")/arranque\"\n");
}

QString Instalacion::ArranqueRecibido() const
{
    return JugadorVirtual() + QStringLiteral("/arranque");
}

} // namespace soporte
