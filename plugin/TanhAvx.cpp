// The four-lane tanh in SLEEF's AVX form; this file alone is built for AVX, and it is called
// only where the CPU has it.
#include "Math.h"

// Nothing inline from the shared headers is called here, so no AVX copy of it reaches the linker.
void TanhAvx(Pair low, Pair high, Quad& y) noexcept
{
  y = Sleef_cinz_tanhd4_u10avx(Quad{low[0], low[1], high[0], high[1]});
}
