#include "Instalacion.h"

#include "Soporte.h"

#include <QDir>
#include <QFile>

namespace soporte {

Instalacion::Instalacion(bool conMapa)
{
    QDir(carpeta_.path()).mkpath(QStringLiteral("Cliente"));
    QDir(carpeta_.path()).mkpath(QStringLiteral("Servidor"));
    const QString programa = Servidor() + QStringLiteral("/ZentarNet_Server");
    QFile::copy(RutaPrograma(QStringLiteral("Servidor"), QStringLiteral("ZentarNet_Server")), programa);
    QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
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

} // namespace soporte
