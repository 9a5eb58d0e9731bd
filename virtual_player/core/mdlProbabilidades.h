#pragma once
// Probability that an attack conquers a country under the game's dice rule.
// Every value is exact to the bit: ProbabilidadConquista is tabulated, and its
// table holds the very doubles the roll-by-roll recursion gives. The table
// grows on first use: call it from the program's one thread.
#include <cstdint>

namespace mdlProbabilidades {

// Probability of one roll outcome: a attacker and d defender dice, leaving
// aQuedan and dQuedan of them after the losses. 0 for dice counts outside 1..3.
double ProbabilidadTirada(std::int16_t a, std::int16_t d, std::int16_t aQuedan, std::int16_t dQuedan);

// Dice thrown for that many armies: the armies up to 3, else 3.
std::int16_t CantidadDados(std::int16_t ejercitos);

// Exact probability that A attacking armies eliminate D defending troops.
double ProbabilidadConquista(std::int16_t A, std::int16_t D);

// True when the pair is small enough to be evaluated as it is.
bool EsCalculable(std::int16_t x, std::int16_t y);

// The probability the decisions use: pairs that are too large are shrunk first.
double ProbabilidadAtaque(std::int16_t A, std::int16_t D);

} // namespace mdlProbabilidades
