#pragma once
// One uniform generator per program. It starts from a fixed state; only the
// server reseeds it.
#include <cstdint>

namespace mdlInterfase {

float Rnd();                       // next value r, 0 <= r < 1
void Randomize(std::uint32_t semilla);
short Aleatorio(int lo, int hi);   // uniform integer in [lo, hi]; lo when the range is empty
short Dado();                      // one six-sided die

} // namespace mdlInterfase
