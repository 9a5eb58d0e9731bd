// Who waits for whom, without sockets: a sender waits only while its own
// requests leave some reader owed more than its share, whatever others and
// nobody's timers left owed; readers that read no more hold nobody; the held
// are woken in the order they were held.
#include "Ritmo.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using mdlServidor::Ritmo;
using Ids = std::vector<quint64>;

constexpr qint64 kCuota = 100;
constexpr quint64 kNadie = 0;
constexpr quint64 kLector = 50, kOtroLector = 51;

TEST(ReglaDeRitmo, SoloLoQueDejaronSusPropiosPedidosFrenaAUnEmisor)
{
    struct Paso {
        const char* que;
        quint64 lector;
        quint64 emisor;   // kNadie with `bytes` > 0: nobody's output; with `bytes` < 0 the reader takes -bytes
        qint64 bytes;
        Ids frenados;     // afterwards, among senders 1 to 3
    };
    const std::vector<Paso> pasos = {
        {"up to its share: nobody waits", kLector, 1, kCuota, {}},
        {"past it: that sender waits", kLector, 1, 1, {1}},
        {"another sender's own share", kLector, 2, kCuota, {1}},
        {"nobody's output, far past any share", kLector, kNadie, 100 * kCuota, {1}},
        {"a second reader owed on 3's requests", kOtroLector, 3, kCuota + 1, {1, 3}},
        // The oldest bytes leave first: all of 1's, then 2's, then nobody's.
        {"the reader takes 1's bytes and some of 2's", kLector, kNadie, -(kCuota + 50), {3}},
        {"2 writes again: what is left of its part and this", kLector, 2, 51, {2, 3}},
        {"the other reader takes a byte: 3 is at its share", kOtroLector, kNadie, -1, {2}},
    };
    Ritmo ritmo(kCuota);
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.que);
        if (p.bytes < 0)
            ritmo.Saldar(p.lector, -p.bytes);
        else
            ritmo.Anotar(p.lector, p.emisor, p.bytes);
        Ids frenados;
        for (quint64 e = 1; e <= 3; ++e)
            if (ritmo.Frenado(e))
                frenados.push_back(e);
        EXPECT_EQ(frenados, p.frenados);
    }
    EXPECT_EQ(ritmo.Debido(kLector), 100 * kCuota + 51 + 51);
    EXPECT_FALSE(ritmo.Frenado(kNadie));
}

TEST(ReglaDeRitmo, LosFrenadosDespiertanEnElOrdenEnQueSeFrenaron)
{
    Ritmo ritmo(kCuota);
    // Held in the order 3, 1, 2, each by a reader of its own; 3 asks twice.
    auto suyo = [](quint64 emisor) { return 60 + emisor; };
    for (const quint64 emisor : {3, 1, 2}) {
        EXPECT_FALSE(ritmo.Retener(emisor)) << "held before it was over its share";
        ritmo.Anotar(suyo(emisor), emisor, kCuota + 1);
        EXPECT_TRUE(ritmo.Retener(emisor));
    }
    EXPECT_TRUE(ritmo.Retener(3));
    EXPECT_EQ(ritmo.Despertar(), Ids{}) << "woken while all still wait";

    // Their readers catch up together, in the opposite order: they go on as held.
    for (const quint64 emisor : {2, 1, 3})
        ritmo.Saldar(suyo(emisor), 1);
    EXPECT_EQ(ritmo.Despertar(), (Ids{3, 1, 2}));
    EXPECT_EQ(ritmo.Despertar(), Ids{}) << "woken twice";

    // One that waits again goes after those still held.
    ritmo.Anotar(kLector, 1, kCuota + 1);
    ritmo.Anotar(kOtroLector, 2, kCuota + 1);
    ASSERT_TRUE(ritmo.Retener(1));
    ASSERT_TRUE(ritmo.Retener(2));
    ritmo.Anotar(kLector, 3, kCuota + 1);
    ASSERT_TRUE(ritmo.Retener(3));
    ritmo.Saldar(kLector, 3 * kCuota);
    EXPECT_EQ(ritmo.Despertar(), (Ids{1, 3})) << "2's reader has not read";
    ritmo.Saldar(kOtroLector, kCuota);
    EXPECT_EQ(ritmo.Despertar(), Ids{2});
}

TEST(ReglaDeRitmo, UnLectorQueYaNoLeeNoFrenaANadie)
{
    Ritmo ritmo(kCuota);
    // 1 is over its share at both readers, 2 only at the one that goes.
    ritmo.Anotar(kLector, 1, kCuota + 1);
    ritmo.Anotar(kOtroLector, 1, kCuota + 1);
    ritmo.Anotar(kOtroLector, 2, kCuota + 1);
    ASSERT_TRUE(ritmo.Retener(1));
    ASSERT_TRUE(ritmo.Retener(2));
    ritmo.OlvidarLector(kOtroLector);
    EXPECT_EQ(ritmo.Debido(kOtroLector), 0);
    EXPECT_EQ(ritmo.Despertar(), Ids{2});
    EXPECT_TRUE(ritmo.Frenado(1));

    // A sender that has gone is not woken.
    ritmo.OlvidarEmisor(1);
    ritmo.OlvidarLector(kLector);
    EXPECT_FALSE(ritmo.Frenado(1));
    EXPECT_EQ(ritmo.Despertar(), Ids{});
}

} // namespace
