// The four-lane tanh in SLEEF's AVX form; this file alone is built for AVX, and it is called
// only where the CPU has it.
#include "Math.h"

void TanhAvx(const Quad& x, Quad& y) noexcept { y = Sleef_cinz_tanhd4_u10avx(x); }
