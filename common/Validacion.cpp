/*
 * Checks text character by character first and by length or value afterwards; the check for
 * players' texts builds on the general one.
 */
#include "Validacion.h"

namespace mdlInterfase {

bool ValidaTexto(const QString& texto, int maximo)
{
    for (const QChar c : texto)
        if (EsCaracterReservado(c))
            return false;
    return maximo <= 0 || texto.size() <= maximo;
}

bool ValidaEntero(const QString& texto, int minimo, int maximo)
{
    // A minus sign fails here, so no negative number passes.
    for (const QChar c : texto)
        if (!(c >= u'0' && c <= u'9') && c != QChar(8))
            return false;
    // With no bound above 0 even an empty text passes.
    if (minimo <= 0 && maximo <= 0)
        return true;
    // With a bound, an empty text, one holding a Backspace or a number beyond 64 bits fails here.
    bool ok = false;
    const qlonglong valor = texto.toLongLong(&ok);
    if (!ok)
        return false;
    if (minimo > 0 && valor < minimo)
        return false;
    return !(maximo > 0 && valor > maximo);
}

bool ValidaTextoDeJugador(const QString& texto, int maximo)
{
    if (texto.trimmed().isEmpty() || !ValidaTexto(texto, maximo))
        return false;
    // Tabs and line breaks inside the text count as control characters too.
    for (const QChar c : texto)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

} // namespace mdlInterfase
