#include "LineaVisible.h"

#include "Reglas.h"

namespace cliente {

namespace {

constexpr char16_t kFsi = u'\u2068';
constexpr char16_t kPdi = u'\u2069';

// The mark that shows a character which would break or hide the line; 0 for
// a character shown as it is. The marks are in the common fonts.
char16_t Marca(char16_t c)
{
    switch (c) {
    case u'\t':
        return u' ';
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x85:
    case 0x2028:
    case 0x2029:
        return u'\u21B5';
    default:
        return c < 0x20 || (c >= 0x7F && c <= 0x9F) ? u'\uFFFD' : 0;
    }
}

// Whether a character can reorder what stands around it.
bool Direccional(QChar::Direction d)
{
    switch (d) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return true;
    default:
        return false;
    }
}

} // namespace

QString LineaVisible(const QString& texto)
{
    QString linea;
    linea.reserve(texto.size() + 2);
    bool direccional = false;
    // Isolates the text opens and has not closed: the outer PDI must close ours, not one of them.
    qsizetype abiertos = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (const char16_t marca = Marca(c)) {
            // CR LF is one line break, with one mark.
            if (!(c == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n'))
                linea += QChar(marca);
            continue;
        }
        char32_t punto = c;
        if (QChar::isHighSurrogate(c) && i + 1 < texto.size() && texto[i + 1].isLowSurrogate())
            punto = QChar::surrogateToUcs4(c, texto[i + 1].unicode());
        const QChar::Direction d = QChar::direction(punto);
        direccional = direccional || Direccional(d);
        if (d == QChar::DirLRI || d == QChar::DirRLI || d == QChar::DirFSI) {
            ++abiertos;
        } else if (d == QChar::DirPDI) {
            // A PDI that closes nothing of the text's own would close the isolate around it.
            if (abiertos == 0)
                continue;
            --abiertos;
        }
        linea += QChar(c);
    }
    if (!direccional)
        return linea;
    linea += QString(abiertos, QChar(kPdi));
    return QChar(kFsi) + linea + QChar(kPdi);
}

QString NombreAcotado(const QString& nombre)
{
    qsizetype largo = Reglas::LargoMaximoNombre + 1;
    if (nombre.size() <= largo)
        return nombre;
    // A character of two code units stays whole.
    if (nombre[largo].isLowSurrogate())
        --largo;
    return nombre.left(largo) + u'…';
}

} // namespace cliente
