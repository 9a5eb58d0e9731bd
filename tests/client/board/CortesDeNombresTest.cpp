// A name cut short, by its count of characters or by the width a window
// gives it: the cut never splits a character of two code units, and every
// isolate the shown name opens is closed again, so its directions end where
// the name ends.
#include "AyudaVentanas.h"
#include "LineaVisible.h"
#include "Reglas.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Where the text splits a character of two code units; -1 when it splits none.
qsizetype CaracterPartido(const QString& texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i].isHighSurrogate() && !(i + 1 < texto.size() && texto[i + 1].isLowSurrogate()))
            return i;
        if (texto[i].isLowSurrogate() && !(i > 0 && texto[i - 1].isHighSurrogate()))
            return i;
    }
    return -1;
}

// Whether every isolate the text opens is closed within it, and nothing closes
// an isolate it did not open.
bool AisladosCerrados(const QString& texto)
{
    int abiertos = 0;
    for (const QChar c : texto) {
        if (c == u'\u2066' || c == u'\u2067' || c == u'\u2068')
            ++abiertos;
        else if (c == u'\u2069' && --abiertos < 0)
            return false;
    }
    return abiertos == 0;
}

// Names past the longest the server takes, with a character of two code
// units where the count of characters cuts them.
TEST(CortesDeNombres, ElNombreAcotadoGuardaLosCaracteresEnteros)
{
    const QString astral = QStringLiteral("\U0001D400");  // a letter beyond 16 bits
    const QString derecha = QStringLiteral("\U00010800"); // a right-to-left one
    struct Caso {
        const char* nombre;
        QString largo;
        QString acotado;
    };
    const QString a20(Reglas::LargoMaximoNombre, u'a');
    const Caso casos[] = {
        {"the pair across the cut", a20 + astral + QStringLiteral("bc"), a20 + u'…'},
        {"the pair right before the cut", QString(Reglas::LargoMaximoNombre - 1, u'a') + astral + QStringLiteral("bc"),
         QString(Reglas::LargoMaximoNombre - 1, u'a') + astral + u'…'},
        {"a right-to-left pair across the cut", a20 + derecha + derecha, a20 + u'…'},
        {"pairs only", QString(astral).repeated(15), QString(astral).repeated(10) + u'…'},
        {"one more than the cut, plain", a20 + QStringLiteral("bc"), a20 + QStringLiteral("b…")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ASSERT_GE(caso.largo.size(), Reglas::LargoMaximoNombre + 2);
        const QString acotado = cliente::NombreAcotado(caso.largo);
        EXPECT_EQ(acotado, caso.acotado);
        EXPECT_EQ(CaracterPartido(acotado), -1);
    }
}

// Long names cut at every width from a few letters to their whole: whatever
// the width, the shown name keeps its characters whole and its isolates closed.
TEST(CortesDeNombres, ElNombreCortadoAlAnchoCierraSusAislados)
{
    const QFontMetrics metrica(QApplication::font());
    struct Caso {
        const char* nombre;
        QString largo;
    };
    const Caso casos[] = {
        {"right-to-left, holding an isolate",
         QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u2067\u05D0\u05D1\u05D2 abc ") + QString(40, QChar(0x05D3))},
        {"an isolate opened and closed early", QStringLiteral("\u2066Ana\u2069 ") + QString(40, QChar(0x05D3))},
        {"isolates one inside another",
         QStringLiteral("\u05D0\u2067\u05D1\u2066abc\u2068\u05D2") + QString(40, QChar(0x05D3))},
        {"letters beyond 16 bits", QStringLiteral("\U0001D400\U0001D401").repeated(30)},
        {"right-to-left letters beyond 16 bits", QStringLiteral("\U00010800\u2067\U00010801").repeated(20)},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QString visible = cliente::LineaVisible(caso.largo);
        ASSERT_TRUE(AisladosCerrados(visible));
        const int entero = metrica.horizontalAdvance(visible);
        int cortados = 0;
        for (int ancho = metrica.horizontalAdvance(u'W'); ancho < entero; ancho += 3, ++cortados) {
            const QString corto = NombreCorto(caso.largo, metrica, ancho);
            // The first width that shows a fault is enough to tell it.
            if (corto == visible || !corto.contains(u'…') || CaracterPartido(corto) != -1 || !AisladosCerrados(corto) ||
                metrica.horizontalAdvance(corto) > ancho) {
                ADD_FAILURE() << "cut at " << ancho << " of " << entero << ": " << corto.toStdString();
                break;
            }
        }
        EXPECT_GT(cortados, 10);
        EXPECT_EQ(NombreCorto(caso.largo, metrica, entero), visible);
    }
}

} // namespace
