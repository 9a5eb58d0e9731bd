#include "mdlProbabilidades.h"

#include "Aritmetica.h"

#include <algorithm>
#include <array>
#include <vector>

namespace mdlProbabilidades {

namespace {

// Counts of equally likely dice results for a attacker and d defender dice.
struct FilaTirada {
    int denominador;
    int atacantePierdeTodo;  // attacker loses all n pairs
    int division1;           // attacker loses 1, defender n - 1
    int division2;           // attacker loses n - 1, defender 1 (only told apart with n = 3)
    int defensorPierdeTodo;
};

constexpr FilaTirada kTirada[3][3] = {
    {{36, 21, 0, 0, 15}, {216, 161, 0, 0, 55}, {1296, 1071, 0, 0, 225}},
    {{216, 91, 0, 0, 125}, {1296, 581, 420, 0, 295}, {7776, 4816, 1981, 0, 979}},
    {{1296, 441, 0, 0, 855}, {7776, 2275, 2611, 0, 2890}, {46656, 17871, 10017, 12348, 6420}},
};

// The outcomes of one roll in the order their terms are added, as losses
// (attacker, defender), with their probabilities.
struct Terminos {
    int cantidad = 0;
    std::array<double, 4> p{};
    std::array<int, 4> pierdeA{};
    std::array<int, 4> pierdeD{};
};

std::array<std::array<Terminos, 4>, 4> CalcularTerminos()
{
    std::array<std::array<Terminos, 4>, 4> t{};
    for (int a = 1; a <= 3; ++a)
        for (int d = 1; d <= 3; ++d) {
            const int n = std::min(a, d);
            std::vector<std::array<int, 2>> perdidas = {{n, 0}, {0, n}};
            if (n >= 2)
                perdidas.push_back({1, n - 1});
            if (n == 3)
                perdidas.push_back({2, 1});
            Terminos& x = t[a][d];
            for (const auto& [pa, pd] : perdidas) {
                x.p[x.cantidad] = ProbabilidadTirada(static_cast<std::int16_t>(a), static_cast<std::int16_t>(d),
                                                     static_cast<std::int16_t>(a - pa), static_cast<std::int16_t>(d - pd));
                x.pierdeA[x.cantidad] = pa;
                x.pierdeD[x.cantidad] = pd;
                ++x.cantidad;
            }
        }
    return t;
}

const Terminos& TerminosDe(int A, int D)
{
    static const auto t = CalcularTerminos();
    return t[std::min(A, 3)][std::min(D, 3)];
}

// One step of the recursion, its children read from a table already filled.
template <class Hijo>
double Combinar(int A, int D, const Hijo& hijo)
{
    if (A <= 0)
        return 0.0;
    if (D <= 0)
        return 1.0;
    const Terminos& t = TerminosDe(A, D);
    double suma = 0.0;
    for (int k = 0; k < t.cantidad; ++k)
        suma += t.p[k] * hijo(A - t.pierdeA[k], D - t.pierdeD[k]);
    return suma;
}

// Values filled bottom-up: every child has a smaller side and is already there.
// A strip (one side of 3 or less) only needs its own strip and grows as far as
// asked; the square up to 40 holds every other pair a shrunk attack can ask
// for. Larger pairs are worked out afresh, keeping only the rows a child needs.
class TablaConquista {
public:
    double Valor(int A, int D)
    {
        if (A <= 0)
            return 0.0;
        if (D <= 0)
            return 1.0;
        if (A <= 3)
            return Tira(tiraA_, A, D, false);
        if (D <= 3)
            return Tira(tiraD_, D, A, true);
        if (A > kLadoBloque || D > kLadoBloque)
            return Rectangulo(A, D, nullptr);
        if (bloque_.empty()) {
            bloque_.resize((kLadoBloque + 1) * (kLadoBloque + 1));
            Rectangulo(kLadoBloque, kLadoBloque, &bloque_);
        }
        return bloque_[static_cast<size_t>(A) * (kLadoBloque + 1) + D];
    }

private:
    static constexpr int kLadoBloque = 40;

    // tira[chico][grande]: the small side 0..3 and the other side from 0.
    using Tira4 = std::array<std::vector<double>, 4>;

    static double Tira(Tira4& tira, int chico, int grande, bool chicoEsDefensor)
    {
        if (static_cast<size_t>(grande) >= tira[0].size()) {
            const size_t viejo = tira[0].size();
            const size_t nuevo = std::max<size_t>(static_cast<size_t>(grande) + 1, 2 * viejo);
            auto hijo = [&](int a, int d) { return chicoEsDefensor ? tira[d][a] : tira[a][d]; };
            for (int c = 0; c <= 3; ++c) {
                tira[c].resize(nuevo);
                for (size_t g = viejo; g < nuevo; ++g) {
                    const int gi = static_cast<int>(g);
                    tira[c][g] = chicoEsDefensor ? Combinar(gi, c, hijo) : Combinar(c, gi, hijo);
                }
            }
        }
        return tira[chico][grande];
    }

    // The rectangle (0, 0)..(A, D) row by row; a child lies at most three rows back.
    static double Rectangulo(int A, int D, std::vector<double>* guardar)
    {
        const size_t ancho = static_cast<size_t>(D) + 1;
        std::array<std::vector<double>, 4> filas;
        for (auto& f : filas)
            f.assign(ancho, 0.0);
        auto hijo = [&](int a, int d) { return filas[a % 4][d]; };
        for (int a = 0; a <= A; ++a)
            for (int d = 0; d <= D; ++d) {
                const double v = Combinar(a, d, hijo);
                filas[a % 4][d] = v;
                if (guardar)
                    (*guardar)[static_cast<size_t>(a) * ancho + d] = v;
            }
        return filas[A % 4][D];
    }

    Tira4 tiraA_, tiraD_;
    std::vector<double> bloque_;
};

} // namespace

double ProbabilidadTirada(std::int16_t a, std::int16_t d, std::int16_t aQuedan, std::int16_t dQuedan)
{
    if (a < 1 || a > 3 || d < 1 || d > 3)
        return 0.0;
    const FilaTirada& f = kTirada[a - 1][d - 1];
    const int n = std::min<int>(a, d);
    const int pierdeA = a - aQuedan;
    const int pierdeD = d - dQuedan;
    int cuenta = f.defensorPierdeTodo;  // also every outcome the row does not list
    if (pierdeA == n && pierdeD == 0)
        cuenta = f.atacantePierdeTodo;
    else if (n >= 2 && pierdeA == 1 && pierdeD == n - 1)
        cuenta = f.division1;
    else if (n == 3 && pierdeA == 2 && pierdeD == 1)
        cuenta = f.division2;
    return static_cast<double>(cuenta) / static_cast<double>(f.denominador);
}

std::int16_t CantidadDados(std::int16_t ejercitos)
{
    return ejercitos < 4 ? ejercitos : static_cast<std::int16_t>(3);
}

double ProbabilidadConquista(std::int16_t A, std::int16_t D)
{
    static TablaConquista tabla;
    return tabla.Valor(A, D);
}

bool EsCalculable(std::int16_t x, std::int16_t y)
{
    const int lo = std::min(x, y);
    const int hi = std::max(x, y);
    if (hi <= 3 || lo <= 3)
        return true;
    if (x + y > 30 && lo > 10)
        return false;
    return hi <= 40;
}

double ProbabilidadAtaque(std::int16_t A, std::int16_t D)
{
    float fA = static_cast<float>(A);
    float fD = static_cast<float>(D);
    std::int16_t iA = aritmetica::Redondear16(fA);
    std::int16_t iD = aritmetica::Redondear16(fD);
    while (!EsCalculable(iA, iD)) {
        // Each difference is formed in double and stored back in single precision.
        fA = static_cast<float>(static_cast<double>(fA) - 1.9);
        fD = static_cast<float>(static_cast<double>(fD) - 1.1);
        iA = aritmetica::Redondear16(fA);
        iD = aritmetica::Redondear16(fD);
    }
    return ProbabilidadConquista(iA, iD);
}

} // namespace mdlProbabilidades
