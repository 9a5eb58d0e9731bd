/*
 * Builds the shown version from ZN_VERSION; a missing or non-numeric part counts as 0, so "1.2"
 * shows 1.2.0.
 */
#include "Version.h"

#include <QStringList>

QString TextoVersion()
{
    const QStringList partes = QStringLiteral(ZN_VERSION).split(u'.');
    return QStringLiteral("Versión %1.%2.%3")
        .arg(partes.value(0, QStringLiteral("0")).toInt())
        .arg(partes.value(1, QStringLiteral("0")).toInt())
        .arg(partes.value(2, QStringLiteral("0")).toInt());
}
