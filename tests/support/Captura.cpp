/*
 * Saves a picture of the whole primary screen, but only when ZN_CAPTURAS names a folder.
 */
#include "Captura.h"

#include "Soporte.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace soporte {

void Captura(const QString& nombre)
{
    const QString carpeta = qEnvironmentVariable("ZN_CAPTURAS");
    if (carpeta.isEmpty())
        return;
    Procesar(300);
    QScreen* pantalla = QGuiApplication::primaryScreen();
    if (!pantalla)
        return;
    QDir().mkpath(carpeta);
    const QPixmap imagen = pantalla->grabWindow(0);
    // The pixel ratio is part of the name, so runs at 1 and 2 give -dpr1 and -dpr2 files side by
    // side.
    const QString archivo =
        QDir(carpeta).filePath(QStringLiteral("%1-dpr%2.png").arg(nombre).arg(pantalla->devicePixelRatio()));
    imagen.save(archivo);
}

} // namespace soporte
