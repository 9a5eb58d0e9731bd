// The reports of one error within a second: the first few one by
// one, the rest counted into one report at the end of that second.
#include "AgrupadorErrores.h"
#include "Soporte.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using mdlInterfase::AgrupadorErrores;
using mdlInterfase::ErrorSistema;

struct Escritos {
    std::vector<std::pair<QString, long>> informes; // routine, repeats
    AgrupadorErrores agrupador{[this](const ErrorSistema& e, long r) { informes.emplace_back(e.rutina, r); }};
};

ErrorSistema Error(const char* rutina, const char* descripcion = "falla")
{
    return {QString::fromLatin1(rutina), QStringLiteral("mdlCliente"), QString::fromLatin1(descripcion), 6,
            QStringLiteral("ZentarNet")};
}

TEST(AgrupadorErrores, LasRepeticionesDeUnSegundoSeInformanJuntas)
{
    Escritos e;
    for (int i = 0; i < 25; ++i)
        e.agrupador.Informar(Error("A"));
    for (int i = 0; i < 3; ++i)
        e.agrupador.Informar(Error("B"));
    std::vector<std::pair<QString, long>> esperados(AgrupadorErrores::PorVentana, {"A", 0});
    esperados.insert(esperados.end(), 3, {"B", 0});
    EXPECT_EQ(e.informes, esperados);
    // At the end of the second: one report for the rest of A; B had none.
    ASSERT_TRUE(soporte::EsperarQue([&] { return e.informes.size() > esperados.size(); }, 3000));
    esperados.emplace_back("A", 25 - AgrupadorErrores::PorVentana);
    soporte::Procesar(50);
    EXPECT_EQ(e.informes, esperados);
    // A second later the error comes again: reported by itself at once.
    soporte::Procesar(AgrupadorErrores::Ventana + 100);
    e.agrupador.Informar(Error("A"));
    esperados.emplace_back("A", 0);
    EXPECT_EQ(e.informes, esperados);
}

// Errors that differ in any of their lines are told apart, and each second
// counts its own repeats from zero.
TEST(AgrupadorErrores, CadaErrorYCadaSegundoCuentanPorSi)
{
    std::vector<std::pair<QString, long>> informes; // description, repeats
    AgrupadorErrores agrupador{[&](const ErrorSistema& e, long r) { informes.emplace_back(e.descripcion, r); }};
    const long n = AgrupadorErrores::PorVentana;
    for (const char* descripcion : {"una", "otra"})
        for (long i = 0; i < n; ++i)
            agrupador.Informar(Error("A", descripcion));
    agrupador.Informar(Error("A", "una"));
    ASSERT_EQ(informes.size(), static_cast<size_t>(2 * n));
    EXPECT_EQ(informes.back(), (std::pair<QString, long>{QStringLiteral("otra"), 0}));
    ASSERT_TRUE(soporte::EsperarQue([&] { return informes.size() > static_cast<size_t>(2 * n); }, 3000));
    EXPECT_EQ(informes.back(), (std::pair<QString, long>{QStringLiteral("una"), 1}));
    for (int segundo = 0; segundo < 2; ++segundo) {
        informes.clear();
        for (long i = 0; i < n + 5; ++i)
            agrupador.Informar(Error("A", "una"));
        ASSERT_TRUE(soporte::EsperarQue([&] { return informes.size() > static_cast<size_t>(n); }, 3000));
        EXPECT_EQ(informes.size(), static_cast<size_t>(n + 1)) << segundo;
        EXPECT_EQ(informes.back(), (std::pair<QString, long>{QStringLiteral("una"), 5})) << segundo;
    }
}

} // namespace
