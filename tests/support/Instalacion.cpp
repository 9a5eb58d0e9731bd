#include "Instalacion.h"

#include "Soporte.h"

#include <QDir>
#include <QFile>

namespace soporte {

Instalacion::Instalacion(bool conMapa)
{
    QDir(carpeta_.path()).mkpath(QStringLiteral("Cliente"));
    QDir(carpeta_.path()).mkpath(QStringLiteral("Servidor"));
    EnlazarPrograma(QStringLiteral("Servidor"), QStringLiteral("ZentarNet_Server"), Servidor());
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

void Instalacion::InstalarJugadorVirtual()
{
    QDir(carpeta_.path()).mkpath(QStringLiteral("ZentarNet VP"));
    CopiarPrograma(QStringLiteral("ZentarNet VP"), QStringLiteral("ZentarNet_Virtual_Player"), JugadorVirtual());
    CopiarBaseDatos(QStringLiteral("Virtual.zorv"), JugadorVirtual());
}

void Instalacion::InstalarGrabadorArgumentos()
{
    QDir(carpeta_.path()).mkpath(QStringLiteral("ZentarNet VP"));
    QFile programa(JugadorVirtual() + QStringLiteral("/ZentarNet_Virtual_Player"));
    programa.open(QIODevice::WriteOnly);
    // Written whole, then renamed, so a reader never sees half of it.
    programa.write("#!/bin/sh\n"
                   "{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$0.tmp\" &&\n"
                   "mv \"$0.tmp\" \"$(dirname \"$0\")/argumentos\"\n");
    programa.close();
    programa.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString Instalacion::ArgumentosRecibidos() const
{
    return JugadorVirtual() + QStringLiteral("/argumentos");
}

} // namespace soporte
