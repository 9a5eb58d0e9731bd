/*
 * Loads Qt's Spanish catalogue and hands it to the application object, which must exist by then
 * and owns the translator.
 */
#include "Traduccion.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace mdlInterfase {

void TraducirTextosQt()
{
    auto* traductor = new QTranslator(QCoreApplication::instance());
    if (traductor->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traductor);
    else
        delete traductor;
}

} // namespace mdlInterfase
