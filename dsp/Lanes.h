#pragma once

#include <array>
#include <bit>
#include <cstddef>

// Doubles side by side in one register, one independent filter or channel per lane. The operators
// work lane by lane, so every lane does exactly the IEEE operations of the scalar code.
using Pair = double __attribute__((vector_size(2 * sizeof(double))));
using Quad = double __attribute__((vector_size(4 * sizeof(double))));
using Oct = double __attribute__((vector_size(8 * sizeof(double))));

inline Pair Low(Quad q) noexcept { return Pair{q[0], q[1]}; }
inline Pair High(Quad q) noexcept { return Pair{q[2], q[3]}; }
inline Quad Join(Pair low, Pair high) noexcept { return Quad{low[0], low[1], high[0], high[1]}; }

// Two sections of the same kind, every field a T, side by side in the lanes of one, and back: a
// loop over a chunk runs the left and right channels' sections as one.
template <template <typename> class Section>
Section<Pair> Join(const Section<double>& l, const Section<double>& r) noexcept
{
  constexpr std::size_t kFields = sizeof(Section<double>) / sizeof(double);
  static_assert(sizeof(Section<Pair>) == kFields * sizeof(Pair));
  const auto left = std::bit_cast<std::array<double, kFields>>(l);
  const auto right = std::bit_cast<std::array<double, kFields>>(r);
  std::array<Pair, kFields> lanes;
  for (std::size_t i = 0; i < kFields; ++i)
    lanes[i] = Pair{left[i], right[i]};
  return std::bit_cast<Section<Pair>>(lanes);
}

template <template <typename> class Section>
void Split(const Section<Pair>& lanes, Section<double>& l, Section<double>& r) noexcept
{
  constexpr std::size_t kFields = sizeof(Section<double>) / sizeof(double);
  const auto fields = std::bit_cast<std::array<Pair, kFields>>(lanes);
  std::array<double, kFields> left, right;
  for (std::size_t i = 0; i < kFields; ++i)
  {
    left[i] = fields[i][0];
    right[i] = fields[i][1];
  }
  l = std::bit_cast<Section<double>>(left);
  r = std::bit_cast<Section<double>>(right);
}
