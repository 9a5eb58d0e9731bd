// The client's reports of one error within a second: the first few one by
// one, the rest counted into one report at the end of that second.
#include "AgrupadorErrores.h"
#include "Soporte.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using cliente::AgrupadorErrores;
using mdlInterfase::ErrorSistema;

struct Escritos {
    std::vector<std::pair<QString, long>> informes; // routine, repeats
    AgrupadorErrores agrupador{[this](const ErrorSistema& e, long r) { informes.emplace_back(e.rutina, r); }};
};

ErrorSistema Error(const char* rutina)
{
    return {QString::fromLatin1(rutina), QStringLiteral("mdlCliente"), QStringLiteral("falla"), 6, QStringLiteral("ZentarNet")};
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

} // namespace
