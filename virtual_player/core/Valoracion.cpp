/*
 * Scores the countries and the own mission from the tables of Tablero.h, and estimates attacks
 * through mdlProbabilidades. CalcularValorPais asks for the mission completion once, then adds up
 * a continent, a card and a mission term for each country. Those terms read Propios and Mitad as
 * last stored, so CalcularMisPaisesPorContinente has to run first.
 */
#include "Valoracion.h"

#include "Aritmetica.h"
#include "mdlInterfase.h"
#include "mdlProbabilidades.h"

namespace mdlVP {

using aritmetica::Dividir;
using aritmetica::En;
using aritmetica::Entero16;
using mdlInterfase::Atrapar;

namespace {

const QString kModulo = QStringLiteral("mdlVP");

// The objective table is unsized until the first mission message.
const std::vector<RegistroObjetivo>& Objetivos()
{
    // A known mission without objective rows passes and gives an empty list; only an unknown one
    // fails.
    if (!MisionConocida())
        throw mdlInterfase::ErrorEjecucion(mdlInterfase::ErrSubindice,
                                           QStringLiteral("El subíndice está fuera del intervalo"));
    return vecObjetivos;
}

// One matching objective is enough. A colour to destroy matches the countries it holds; otherwise
// the continent decides, whoever the owner is, and continent 0 matches every country.
bool EsRelevante(const RegistroPaisVP& pais)
{
    for (const RegistroObjetivo& o : Objetivos()) {
        if (o.EsDestruir ? pais.Color == o.Color : (o.Continente == 0 || pais.Continente == o.Continente))
            return true;
    }
    return false;
}

} // namespace

float CalcularPorcentajeCompletitudMision()
{
    float completitud = 0.0f;
    Atrapar(QStringLiteral("CalcularPorcentajeCompletitudMision"), kModulo, [&] {
        const int n = UltimoPais();
        Objetivos();  // fails before the first mission message
        std::int16_t faltan = 0;
        for (RegistroObjetivo& o : vecObjetivos) {
            if (o.EsDestruir) {
                const std::int16_t a = CantidadPaisesJugador(o.Color);
                // Progress is the share of the map the target no longer holds: 10 of 50 countries
                // left gives 0.8, and those 10 count as missing.
                o.Completitud = static_cast<float>(1.0 - Dividir(a, n));
                faltan = Entero16(faltan + a);
            } else {
                const std::int16_t tiene = o.Continente != 0 ? En(vecContinentes, o.Continente).Propios
                                                             : CantidadPaisesJugador(intMiColor);
                o.Completitud = static_cast<float>(Dividir(tiene, o.Cantidad));
                // Holding 3 of 5 adds 2 missing countries. A surplus counts as negative and
                // offsets what other objectives lack.
                faltan = Entero16(faltan + Entero16(o.Cantidad - tiene));
            }
        }
        // With the 10 and 2 missing from the examples above and 50 countries, the result is 1 -
        // 12/50 = 0.76.
        completitud = static_cast<float>(1.0 - Dividir(faltan, n));
    });
    return completitud;
}

void CalcularValorPais()
{
    Atrapar(QStringLiteral("CalcularValorPais"), kModulo, [] {
        const int n = UltimoPais();
        // The same for every country of one pass: computed (and any failure reported) once.
        const double c = CalcularPorcentajeCompletitudMision();
        for (int i = 1; i <= n; ++i) {
            RegistroPaisVP& pais = vecPaises[static_cast<size_t>(i)];
            const RegistroContinente& continente = En(vecContinentes, pais.Continente);
            // Each term in double; the running sum is a float, rounded after every step.
            float v = 0.0f;
            if (continente.Total >= 1) {
                const double parte = static_cast<double>(continente.Propios) / continente.Total;
                // The share is squared, so nearly complete continents weigh far more. Holding 3 of
                // 6, with Mitad 3 and weight 5, gives 0.25 * 15 = 3.75.
                v = static_cast<float>(parte * parte * (continente.Mitad * static_cast<double>(sngPesoContinente)));
            }
            for (int s = 1; s <= 5; ++s) {
                const RegistroTarjetaVP& t = En(vecTarjetas, s);
                // A card adds value only while it is uncollected and its country belongs to
                // someone else.
                if (t.Pais == i && !t.Cobrada && pais.Color != intMiColor)
                    v = static_cast<float>(static_cast<double>(v) + sngPesoTarjeta);
            }
            // The completion is squared too: at 0.5 a relevant country gains 0.25 * 50 = 12.5.
            if (EsRelevante(pais))
                v = static_cast<float>(static_cast<double>(v) + c * c * static_cast<double>(sngPesoMision));
            pais.Valor = v;
            if (Vista())
                Vista()->MostrarValor(static_cast<std::uint8_t>(i), v);
        }
    });
}

double vCalcularProbabilidadGanar(std::int16_t atacantes, std::int16_t defensores)
{
    double p = 0.0;
    Atrapar(QStringLiteral("vCalcularProbabilidadGanar"), kModulo, [&] {
        // With 5 troops against 3, the chance is that of 4 against 3. A single troop leaves 0
        // attackers, and the result is 0.
        p = mdlProbabilidades::ProbabilidadAtaque(Entero16(atacantes - 1), defensores);
    });
    return p;
}

} // namespace mdlVP
