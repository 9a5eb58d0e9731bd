// Starting the game's other programs. Each lies in its own folder beside the
// client's (never found through a search path) and is started with an
// argument vector, without a shell and without waiting for it.
#include "mdlCliente.h"

#include "AcuerdoDeArranque.h"

#include <QDir>
#include <QFileInfo>

namespace cliente {

namespace {

constexpr long ErrArchivoNoEncontrado = 53;
constexpr long ErrAccesoArchivo = 75;

[[noreturn]] void NoSeInicio(const QString& ruta)
{
    throw mdlInterfase::ErrorEjecucion(ErrArchivoNoEncontrado,
                                       QStringLiteral("No se pudo iniciar el programa '") + ruta + u'\'');
}

} // namespace

QString mdlCliente::RutaPrograma(const QString& carpeta, const QString& programa) const
{
    const QString ruta = QDir(QDir::cleanPath(carpetaPrograma_ + QStringLiteral("/../") + carpeta)).filePath(programa);
    const QFileInfo archivo(ruta);
    if (!archivo.isFile())
        throw mdlInterfase::ErrorEjecucion(ErrArchivoNoEncontrado,
                                           QStringLiteral("No se encuentra el archivo '") + ruta + u'\'');
    if (!archivo.isExecutable())
        throw mdlInterfase::ErrorEjecucion(ErrAccesoArchivo,
                                           QStringLiteral("No se puede ejecutar el archivo '") + ruta + u'\'');
    return ruta;
}

ServidorIniciado& mdlCliente::IniciarServidor(quint16 puerto)
{
    const QString ruta = RutaPrograma(QStringLiteral("Servidor"), QStringLiteral("ZentarNet_Server"));
    // Minimised: the server's window stays out of the way of the board.
    ServidorIniciado* servidor = lanzador_.IniciarServidor(
        ruta, {QString::number(puerto), mdlInterfase::kArgumentoMinimizado}, QFileInfo(ruta).path());
    if (!servidor)
        NoSeInicio(ruta);
    return *servidor;
}

void mdlCliente::IniciarJugadorVirtual(const QString& argumento)
{
    const QString ruta = RutaPrograma(QStringLiteral("ZentarNet VP"), QStringLiteral("ZentarNet_Virtual_Player"));
    if (!lanzador_.Iniciar(ruta, {argumento}, QFileInfo(ruta).path()))
        NoSeInicio(ruta);
}

} // namespace cliente
