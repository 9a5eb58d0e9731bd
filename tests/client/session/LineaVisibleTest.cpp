// A text from the network as the windows show it: on one line, with its
// control characters as visible marks, and isolated when its directions could
// reach what stands around it.
#include "LineaVisible.h"

#include <gtest/gtest.h>

namespace {

// The comparison is exact, so an isolation added around text that does not need it fails just as
// one left out does.
TEST(LineaVisible, UnaLineaQueNoAlcanzaASusVecinos)
{
    struct Caso {
        const char* nombre;
        QString texto;
        QString visible;
    };
    const QString fsi(QChar(0x2068));
    // Each PDI ends the nearest isolate still open. One that the text brings without its own
    // opener would close the outer FSI early and let what follows, such as an override, reach the
    // neighbours.
    const QString pdi(QChar(0x2069));
    const Caso casos[] = {
        {"plain text stays as it is", QStringLiteral("Ana <b>&amp;</b> 12"), QStringLiteral("Ana <b>&amp;</b> 12")},
        {"empty", QString(), QString()},
        {"CR LF is one line break", QStringLiteral("hola\r\nBeto: 1"), QStringLiteral("hola\u21B5Beto: 1")},
        {"each line break shows", QStringLiteral("a\n\nb\rc\n\rd\ve\ff"),
         QStringLiteral("a\u21B5\u21B5b\u21B5c\u21B5\u21B5d\u21B5e\u21B5f")},
        {"the other line breaks", QStringLiteral("a\u2028b\u2029c") + QChar(0x85), QStringLiteral("a\u21B5b\u21B5c\u21B5")},
        {"a tab is a blank", QStringLiteral("a\tb"), QStringLiteral("a b")},
        {"other controls", QStringLiteral("a") + QChar(0) + QChar(0x1B) + QChar(0x7F) + QChar(0x9B) + QStringLiteral("\r"),
         QStringLiteral("a\uFFFD\uFFFD\uFFFD\uFFFD\u21B5")},
        {"right-to-left letters are isolated", QStringLiteral("\u05E9\u05DC\u05D5\u05DD"),
         fsi + QStringLiteral("\u05E9\u05DC\u05D5\u05DD") + pdi},
        {"a right-to-left letter beyond 16 bits", QStringLiteral("x\U00010800"), fsi + QStringLiteral("x\U00010800") + pdi},
        {"an override is isolated", QStringLiteral("Eva\u202E: 123"), fsi + QStringLiteral("Eva\u202E: 123") + pdi},
        {"a PDI that closes nothing of its own is dropped", QStringLiteral("a\u2069\u202Eb"),
         fsi + QStringLiteral("a\u202Eb") + pdi},
        {"an isolate left open is closed", QStringLiteral("a\u2067b\u2066c\u2069"),
         fsi + QStringLiteral("a\u2067b\u2066c\u2069") + pdi + pdi},
        {"a break inside a right-to-left text", QStringLiteral("\u05D0\n\u05D1"),
         fsi + QStringLiteral("\u05D0\u21B5\u05D1") + pdi},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        EXPECT_EQ(cliente::LineaVisible(caso.texto), caso.visible);
    }
}

} // namespace
