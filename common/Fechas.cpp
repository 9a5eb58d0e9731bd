/*
 * Formats dates and times through one Spanish QLocale, built on first use and shared, with fixed
 * patterns instead of locale defaults.
 */
#include "Fechas.h"

#include <QLocale>

namespace mdlInterfase {

namespace {

const QLocale& Castellano()
{
    static const QLocale castellano(QLocale::Spanish);
    return castellano;
}

} // namespace

QString TextoFecha(const QDate& fecha)
{
    return Castellano().toString(fecha, QStringLiteral("d MMM yyyy"));
}

QString TextoHora(const QTime& hora)
{
    return Castellano().toString(hora, QStringLiteral("HH:mm:ss"));
}

} // namespace mdlInterfase
