#pragma once

// Doubles side by side in one register, one independent filter or channel per lane. The operators
// work lane by lane, so every lane does exactly the IEEE operations of the scalar code.
using Pair = double __attribute__((vector_size(2 * sizeof(double))));
using Quad = double __attribute__((vector_size(4 * sizeof(double))));

inline Pair Low(Quad q) noexcept { return Pair{q[0], q[1]}; }
inline Pair High(Quad q) noexcept { return Pair{q[2], q[3]}; }
inline Quad Join(Pair low, Pair high) noexcept { return Quad{low[0], low[1], high[0], high[1]}; }
