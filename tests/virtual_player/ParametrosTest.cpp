// The argument text: how it is split, and every field checked.
#include "Parametros.h"
#include "mdlVP.h"
#include "JugadorPrueba.h"

#include <gtest/gtest.h>

using namespace mdlVP;

// Runs of separators count as one, yet the empty text before the first bar stays as entry 0, so
// the port is entry 1. The limit of 6 counts the entries after that one, which is why the trailing
// 99 is dropped. An empty nickname vanishes and shifts the rest left, putting 3 in its place,
// while spaces around a name are kept.
TEST(Parametros, SeparaComoElClienteLosArma)
{
    struct Caso { const char* texto; QStringList campos; };
    for (const Caso& c : {
             Caso{"|5479|localhost|Bot|3|40|75", {"", "5479", "localhost", "Bot", "3", "40", "75"}},
             Caso{"||5479||localhost|Bot|3|40|75|", {"", "5479", "localhost", "Bot", "3", "40", "75"}},
             Caso{"|5479|localhost|Bot|3|40|75|99", {"", "5479", "localhost", "Bot", "3", "40", "75"}},
             Caso{"|5479|localhost||3|40|75", {"", "5479", "localhost", "3", "40", "75"}},
             Caso{"|5479|localhost| Bot |3|40|75", {"", "5479", "localhost", " Bot ", "3", "40", "75"}},
             Caso{"", {""}},
         })
        EXPECT_EQ(SepararParametros(QString::fromUtf8(c.texto), 6), c.campos) << c.texto;
}

// The cases sit on both sides of each limit: port 1 to 65535, colour 1 to 6, whole percentages 0
// to 100. The repeated Bot name has 21 characters and is refused.
TEST(Parametros, CadaCampoSeComprueba)
{
    struct Caso { const char* texto; bool valido; };
    for (const Caso& c : {
             Caso{"|5479|localhost|Bot|3|40|75", true}, Caso{"|1|127.0.0.1| Bot |1|0|0", true},
             Caso{"|65535|::1|Bot|6|100|100", true}, Caso{"|5479|localhost||3|40|75", false},
             Caso{"|0|localhost|Bot|3|40|75", false}, Caso{"|65536|localhost|Bot|3|40|75", false},
             Caso{"|54a|localhost|Bot|3|40|75", false}, Caso{"|-5|localhost|Bot|3|40|75", false},
             Caso{"|5479|local host|Bot|3|40|75", false}, Caso{"|5479|localhost|Bot#308|3|40|75", false},
             Caso{"|5479|localhost|@Bot|3|40|75", false}, Caso{"|5479|localhost|O'Bot|3|40|75", false},
             Caso{"|5479|localhost|BotBotBotBotBotBotBot|3|40|75", false}, Caso{"|5479|localhost|Bot|0|40|75", false},
             Caso{"|5479|localhost|Bot|7|40|75", false}, Caso{"|5479|localhost|Bot|3|101|75", false},
             Caso{"|5479|localhost|Bot|3|40|-1", false}, Caso{"|5479|localhost|Bot|3|4.5|75", false},
         }) {
        // Fresh for each case, so a reason left by an earlier refusal cannot be mistaken for this
        // one's.
        QString motivo;
        const auto p = LeerParametros(QString::fromUtf8(c.texto), motivo);
        EXPECT_EQ(p.has_value(), c.valido) << c.texto;
        EXPECT_EQ(motivo.isEmpty(), c.valido) << c.texto;
    }
    QString motivo;
    const auto p = LeerParametros(QStringLiteral("|5479|localhost| Bot |3|40|75"), motivo);
    // Stops here on failure, since the lines below dereference p.
    ASSERT_TRUE(p);
    EXPECT_EQ(p->puerto, 5479);
    EXPECT_EQ(p->servidor, QStringLiteral("localhost"));
    EXPECT_EQ(p->apodo, QStringLiteral(" Bot "));
    EXPECT_EQ(p->color, 3);
}

TEST(Parametros, AgresividadYActitudEnPrecisionSimple)
{
    struct Caso { int agresividad; float umbral; int actitud; float actitud_f; };
    prueba::Grabador g;
    // The threshold is 0.45 times the aggressiveness, so 40 gives 18 and 100 gives 45; the
    // attitude is divided by 100. Comparison is exact, so the expected values are float literals:
    // 17 must give the single-precision neighbour of 7.65.
    for (const Caso& c : {Caso{40, 18.0f, 75, 0.75f}, Caso{0, 0.0f, 0, 0.0f}, Caso{17, 7.650000095f, 17, 0.1700000018f},
                          Caso{90, 40.5f, 100, 1.0f}, Caso{100, 45.0f, 33, 0.33f}}) {
        Inicializar(&g, 3, QStringLiteral("Bot"), c.agresividad, c.actitud);
        EXPECT_EQ(sngAgresividad, c.umbral) << c.agresividad;
        EXPECT_EQ(sngUmbralAtaque, c.umbral) << c.agresividad;
        EXPECT_EQ(sngActitud, c.actitud_f) << c.actitud;
    }
}
