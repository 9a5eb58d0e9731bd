// Where to place a troop, whom to attack, where to move a troop.
#include "Aritmetica.h"
#include "Errores.h"
#include "Valoracion.h"
#include "mdlVP.h"

namespace mdlVP {

using aritmetica::En;

namespace {

const QString Modulo = QStringLiteral("mdlVP");

const RegistroPaisVP& P(std::uint8_t pais)
{
    return En(vecPaises, pais);
}

float AFloat(double v)
{
    return static_cast<float>(v);
}

} // namespace

// Blends two scores for a candidate country, each scaled by its Valor: defensa uses the chance
// vCalcularProbabilidadGanar gives the surrounding rivals against it, ataque the largest result
// over single hostile neighbours. sngActitud is the weight: 0 leaves only defensa, 1 only ataque.
// With no hostile neighbour ataque stays 0.
float vPuntajeAgregar(std::uint8_t c)
{
    ListaPaises vecinos;
    vPaisesLimitrofes(c, vecinos, false);
    const RegistroPaisVP& candidato = P(c);
    // Starts at 1 and adds each hostile neighbour's troops less the one that must stay behind.
    // Neighbours with 3 and 5 troops give 1 + 2 + 4 = 7.
    std::int16_t suma = 1;
    for (const std::uint8_t n : vecinos)
        if (P(n).Color != intMiColor)
            suma = aritmetica::Entero16(static_cast<long long>(suma) + (P(n).Tropas - 1));
    const float pCaida = AFloat(vCalcularProbabilidadGanar(suma, candidato.Tropas));
    const float defensa = AFloat(static_cast<double>(pCaida) * candidato.Valor);
    float ataque = 0.0f;
    for (const std::uint8_t n : vecinos) {
        if (P(n).Color == intMiColor)
            continue;
        const float pGanar = AFloat(vCalcularProbabilidadGanar(candidato.Tropas, P(n).Tropas));
        const float h = AFloat((1.0 - static_cast<double>(pGanar)) * candidato.Valor);
        if (h > ataque)
            ataque = h;
    }
    return AFloat((1.0 - static_cast<double>(sngActitud)) * defensa + static_cast<double>(sngActitud) * ataque);
}

// Returns the country with the highest vPuntajeAgregar, or 0 when the list is empty or the scoring
// fails, so callers must test for 0 before using the result.
std::uint8_t vObtenerPaisObjetivoAgregar(const ListaPaises& lista)
{
    std::uint8_t elegido = 0;
    const bool ok = mdlInterfase::Atrapar(QStringLiteral("vObtenerPaisObjetivoAgregar"), Modulo, [&] {
        float mejor = 0.0f;
        for (const std::uint8_t c : lista) {
            const float puntaje = vPuntajeAgregar(c);
            // With >= from a start of 0, a country scoring exactly 0 can still be chosen, and
            // among equal scores the later one in the list wins.
            if (puntaje >= mejor) {
                mejor = puntaje;
                elegido = c;
            }
        }
    });
    return ok ? elegido : 0;
}

// Places one troop per call. With nothing left to place it ends the turn instead.
void vAgregar()
{
    mdlInterfase::Atrapar(QStringLiteral("vAgregar"), Modulo, [] {
        // Taken before the choice is worked out, so the time spent thinking counts towards the
        // pause.
        const Instante inicio = EntornoActual()->Ahora();
        const RegistroJugador& yo = En(vecJugadores, intMiColor);
        if (yo.TropasDisponibles <= 0) {
            cFinTurno();
            return;
        }
        ListaPaises lista;
        int pausa = 0;
        std::int32_t continente = 0;
        // Troops tied to a continent go first, lowest continent number first, and without a pause.
        // Only when pools 1 to 6 are empty does continente stay 0 and the pause apply.
        for (std::int32_t k = 1; k <= 6; ++k)
            if (yo.TropasPorPool[static_cast<size_t>(k)] > 0) {
                continente = k;
                break;
            }
        if (continente == 0)
            pausa = intPausaAgregar;
        CargarVectorConMisPaises(lista, continente);
        const std::uint8_t pais = vObtenerPaisObjetivoAgregar(lista);
        // No country to name: the placement is over for this turn.
        if (pais == 0) {
            cFinTurno();
            return;
        }
        if (pausa > 0)
            EntornoActual()->EsperarHasta(inicio, pausa);
        IniciarTimer();
        cAgregarTropas(pais, 1);
        RegistrarPedido(QStringLiteral("410|%1").arg(pais), Fase::Agregar);
    });
}

// Fills e[c][n] with the chance of c beating its neighbour n times the Valor of n; own countries
// and pairs that are not neighbours stay 0. Clearing comes before the guarded part, so a failure
// midway leaves defined cells for vAtacar to read.
void vCalcularMatrizE(MatrizE& e, const ListaPaises& lista)
{
    for (auto& fila : e)
        fila.fill(0.0f);
    mdlInterfase::Atrapar(QStringLiteral("vCalcularMatrizE"), Modulo, [&] {
        for (const std::uint8_t c : lista) {
            ListaPaises vecinos;
            CargarPaisesLimitrofes(vecinos, c);
            for (const std::uint8_t n : vecinos) {
                // The matrix is indexed directly below, so both numbers are checked here and a bad
                // one ends the calculation as a subscript error.
                if (c >= e.size() || n >= e.size())
                    throw mdlInterfase::ErrorEjecucion(mdlInterfase::ErrSubindice,
                                                       QStringLiteral("El subíndice está fuera del intervalo"));
                float valor = 0.0f;
                if (n != 0 && P(n).Color != intMiColor)
                    valor = AFloat(vCalcularProbabilidadGanar(P(c).Tropas, P(n).Tropas)) * P(n).Valor;
                e[c][n] = valor;
            }
        }
    });
}

// Finds the largest cell; on a tie the first in row order stays. desde and hasta may be written
// even when the result is false, so the return value decides. A best cell of 0.5 x 4 = 2.0 is an
// attack only if sngUmbralAtaque is below 2.0.
bool vObtenerPaisObjetivoAtaque(std::uint8_t& desde, std::uint8_t& hasta, const MatrizE& e)
{
    float mejor = 0.0f;
    for (size_t i = 0; i < e.size(); ++i)
        for (size_t j = 0; j < e[i].size(); ++j)
            if (e[i][j] > mejor) {
                mejor = e[i][j];
                desde = static_cast<std::uint8_t>(i);
                hasta = static_cast<std::uint8_t>(j);
            }
    return mejor > sngUmbralAtaque;
}

// Orders the best attack if it clears the threshold, and otherwise passes straight on to vMover
// without waiting.
void vAtacar()
{
    mdlInterfase::Atrapar(QStringLiteral("vAtacar"), Modulo, [] {
        const Instante inicio = EntornoActual()->Ahora();
        ListaPaises lista;
        CargarVectorConMisPaises(lista, 0);
        MatrizE e;
        vCalcularMatrizE(e, lista);
        std::uint8_t desde = 0;
        std::uint8_t hasta = 0;
        // A negative bar would pick the empty pair (0, 0): no attack then either.
        if (vObtenerPaisObjetivoAtaque(desde, hasta, e) && desde != 0 && hasta != 0) {
            EntornoActual()->EsperarHasta(inicio, intPausaAtacar);
            IniciarTimer();
            cAtacar(desde, hasta);
            RegistrarPedido(QStringLiteral("411|%1|%2").arg(desde).arg(hasta), Fase::Atacar);
            return;
        }
        vMover();
    });
}

// Moves one troop out of the first own country that has a better place for it, and goes on to
// vTomarTarjeta when none has.
void vMover()
{
    mdlInterfase::Atrapar(QStringLiteral("vMover"), Modulo, [] {
        const Instante inicio = EntornoActual()->Ahora();
        std::uint8_t origen = 0;
        std::uint8_t destino = 0;
        const int ultimo = UltimoPais();
        for (int i = 1; i <= ultimo && destino == 0; ++i) {
            RegistroPaisVP& p = En(vecPaises, i);
            // At least two troops must be free of TropasFijas, so that one can leave and one
            // remain: 5 troops with 4 fixed give 1, and the country is skipped.
            if (p.Color != intMiColor || p.Tropas - p.TropasFijas <= 1)
                continue;
            ListaPaises lista;
            vPaisesLimitrofes(static_cast<std::uint8_t>(i), lista, true);
            if (lista.size() <= 1)
                continue;
            const std::uint8_t d = vObtenerPaisObjetivoAgregar(lista);
            if (d == 0)
                continue;
            if (d != i) {
                origen = static_cast<std::uint8_t>(i);
                destino = d;
            } else {
                // The country itself is the best place, so one more of its troops is fixed and
                // later calls in the turn have fewer to consider. cInicioTurno sets these counts
                // back to 0.
                p.TropasFijas = aritmetica::Entero16(p.TropasFijas + 1);
            }
        }
        if (destino == 0) {
            vTomarTarjeta();
            return;
        }
        EntornoActual()->EsperarHasta(inicio, intPausaMover);
        IniciarTimer();
        cMover(origen, destino, 1, 1);
        RegistrarPedido(QStringLiteral("413|%1|%2").arg(origen).arg(destino), Fase::Mover);
    });
}

} // namespace mdlVP
