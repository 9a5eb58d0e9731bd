// Starting the game's other programs. Each lies in its own folder beside the
// client's (never found through a search path) and is started with an
// argument vector, without a shell and without waiting for it.
#include "mdlCliente.h"

#include <QDir>
#include <QFileInfo>

namespace cliente {

namespace {

constexpr long ErrArchivoNoEncontrado = 53;
constexpr long ErrAccesoArchivo = 75;

} // namespace

qint64 mdlCliente::IniciarPrograma(const QString& carpeta, const QString& programa, const QStringList& argumentos)
{
    const QString dondeEsta = QDir::cleanPath(carpetaPrograma_ + QStringLiteral("/../") + carpeta);
    const QString ruta = QDir(dondeEsta).filePath(programa);
    const QFileInfo archivo(ruta);
    if (!archivo.isFile())
        throw mdlInterfase::ErrorEjecucion(ErrArchivoNoEncontrado,
                                           QStringLiteral("No se encuentra el archivo '") + ruta + u'\'');
    if (!archivo.isExecutable())
        throw mdlInterfase::ErrorEjecucion(ErrAccesoArchivo,
                                           QStringLiteral("No se puede ejecutar el archivo '") + ruta + u'\'');
    const std::optional<qint64> pid = lanzador_.Iniciar(ruta, argumentos, dondeEsta);
    if (!pid)
        throw mdlInterfase::ErrorEjecucion(ErrArchivoNoEncontrado,
                                           QStringLiteral("No se pudo iniciar el programa '") + ruta + u'\'');
    return *pid;
}

void mdlCliente::IniciarJugadorVirtual(const QString& argumento)
{
    IniciarPrograma(QStringLiteral("ZentarNet VP"), QStringLiteral("ZentarNet_Virtual_Player"), {argumento});
}

} // namespace cliente
