// What a connection is owed, by whose request: the system takes the bytes in
// the order they were written, so each sender's share falls only as its own
// bytes leave.
#include "Deuda.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

using mdlServidor::Deuda;

TEST(Deuda, CadaEmisorDebeLoSuyoHastaQueSaleEnSuOrden)
{
    struct Paso {
        quint64 emisor;  // 0 with `bytes` taken by the system instead of written
        qint64 bytes;
        std::map<quint64, qint64> despues;  // each sender's share afterwards
    };
    const std::vector<Paso> pasos = {
        {7, 100, {{7, 100}}},
        {7, 50, {{7, 150}}},                   // consecutive writes of one sender make one run
        {9, 30, {{7, 150}, {9, 30}}},
        {7, 20, {{7, 170}, {9, 30}}},
        {0, 120, {{7, 50}, {9, 30}}},          // the oldest bytes leave first: 7's first run
        {0, 40, {{7, 20}, {9, 20}}},           // the rest of that run, then part of 9's
        {0, 25, {{7, 15}, {9, 0}}},
        {0, 500, {{7, 0}, {9, 0}}},            // more than is owed takes all, nothing below zero
    };
    Deuda d;
    qint64 total = 0;
    for (size_t i = 0; i < pasos.size(); ++i) {
        const Paso& p = pasos[i];
        if (p.emisor != 0) {
            d.Anotar(p.emisor, p.bytes);
            total += p.bytes;
        } else {
            d.Saldar(p.bytes, [](quint64, qint64, qint64) {});
            total = std::max<qint64>(0, total - p.bytes);
        }
        for (const auto& [emisor, bytes] : p.despues)
            EXPECT_EQ(d.De(emisor), bytes) << "step " << i << ", sender " << emisor;
        EXPECT_EQ(d.Total(), total) << "step " << i;
    }
}

} // namespace
