// The checks of texts that people type and that travel in messages.
#include "Validacion.h"

#include <gtest/gtest.h>

namespace {

TEST(Validacion, TextosYNumerosComoElClienteLosAcepta)
{
    struct Caso { const char* texto; int maximo; bool valido; };
    for (const Caso& c : {Caso{"Bot", 20, true}, Caso{"a#b", 0, false}, Caso{"@adm", 20, false},
                          Caso{"o'neil", 20, false}, Caso{"a|b", 20, false}, Caso{"abcd", 3, false},
                          Caso{"abcd", 0, true}})
        EXPECT_EQ(mdlInterfase::ValidaTexto(QString::fromUtf8(c.texto), c.maximo), c.valido) << c.texto;

    struct CasoEntero { QString texto; int minimo, maximo; bool valido; };
    for (const CasoEntero& c : {CasoEntero{"0", 0, 999, true}, CasoEntero{"", 1, 999, false},
                                CasoEntero{"99999999999", 1, 9000, false}, CasoEntero{QString(QChar(8)), 0, 0, true},
                                CasoEntero{"12a", 0, 0, false}, CasoEntero{"9000", 1, 9000, true}})
        EXPECT_EQ(mdlInterfase::ValidaEntero(c.texto, c.minimo, c.maximo), c.valido) << c.texto.toStdString();

    struct CasoNombre { QString texto; bool valido; };
    for (const CasoNombre& c : {CasoNombre{" Bot ", true}, CasoNombre{"", false}, CasoNombre{"   ", false},
                                CasoNombre{QString(20, u'x'), true}, CasoNombre{QString(21, u'x'), false},
                                CasoNombre{"Bot\n", false}, CasoNombre{QString::fromUtf8("Ñandú"), true}})
        EXPECT_EQ(mdlInterfase::ValidaNombre(c.texto), c.valido) << c.texto.toStdString();
}

TEST(Validacion, LaLongitudCuentaElTextoComoSeEscribio)
{
    // The senders trim what they send; the check measures what was typed, so a
    // name that only fits once trimmed is refused, and a control character at
    // its ends too.
    EXPECT_FALSE(mdlInterfase::ValidaNombre(QStringLiteral("  ") + QString(20, u'x')));
    EXPECT_FALSE(mdlInterfase::ValidaNombre(QStringLiteral("Bot\t")));
    EXPECT_TRUE(mdlInterfase::ValidaTextoDeJugador(QString(255, u'x'), 255));
    EXPECT_FALSE(mdlInterfase::ValidaTextoDeJugador(QString(256, u'x'), 255));
    EXPECT_FALSE(mdlInterfase::ValidaTextoDeJugador(QStringLiteral(" "), 255));
}

} // namespace
