#include "Instalacion.h"

#include "Soporte.h"

#include <QDir>
#include <QFile>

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
    // The sleep takes the script's own process, so ending that process ends it.
    Guion(Servidor() + QStringLiteral("/ZentarNet_Server"), "#!/bin/sh\nexec sleep 3600\n");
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

} // namespace soporte
