#pragma once

#include <array>
#include <bit>
#include <cstddef>

// Doubles side by side in one register, one independent filter or channel per lane. The operators
// work lane by lane, so every lane does exactly the IEEE operations of the scalar code.
using Pair = double __attribute__((vector_size(2 * sizeof(double))));
using Quad = double __attribute__((vector_size(4 * sizeof(double))));
using Oct = double __attribute__((vector_size(8 * sizeof(double))));

inline double Low(Pair p) noexcept { return p[0]; }
inline double High(Pair p) noexcept { return p[1]; }
inline Pair Low(Quad q) noexcept { return Pair{q[0], q[1]}; }
inline Pair High(Quad q) noexcept { return Pair{q[2], q[3]}; }
inline Pair Join(double low, double high) noexcept { return Pair{low, high}; }
inline Quad Join(Pair low, Pair high) noexcept { return Quad{low[0], low[1], high[0], high[1]}; }

// Lanes of two values side by side.
template <typename T>
using Wider = decltype(Join(T{}, T{}));

// Two sections of the same kind, every field a T, side by side in the lanes of one, and back: a
// loop over a chunk runs the left and right channels' sections as one, or two bands' as one.
template <template <typename> class Section, typename T>
Section<Wider<T>> Join(const Section<T>& l, const Section<T>& r) noexcept
{
  constexpr std::size_t kFields = sizeof(Section<T>) / sizeof(T);
  static_assert(sizeof(Section<Wider<T>>) == kFields * sizeof(Wider<T>));
  const auto left = std::bit_cast<std::array<T, kFields>>(l);
  const auto right = std::bit_cast<std::array<T, kFields>>(r);
  std::array<Wider<T>, kFields> lanes;
  for (std::size_t i = 0; i < kFields; ++i)
    lanes[i] = Join(left[i], right[i]);
  return std::bit_cast<Section<Wider<T>>>(lanes);
}

template <template <typename> class Section, typename T>
void Split(const Section<Wider<T>>& lanes, Section<T>& l, Section<T>& r) noexcept
{
  constexpr std::size_t kFields = sizeof(Section<T>) / sizeof(T);
  const auto fields = std::bit_cast<std::array<Wider<T>, kFields>>(lanes);
  std::array<T, kFields> left, right;
  for (std::size_t i = 0; i < kFields; ++i)
  {
    left[i] = Low(fields[i]);
    right[i] = High(fields[i]);
  }
  l = std::bit_cast<Section<T>>(left);
  r = std::bit_cast<Section<T>>(right);
}
