#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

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
// Field by field, so that the compiler keeps each where it goes: a copy of the whole in between
// would be read back in pieces other than those it was written in.
template <template <typename> class Section, typename T>
Section<Wider<T>> Join(const Section<T>& l, const Section<T>& r) noexcept
{
  constexpr std::size_t kFields = sizeof(Section<T>) / sizeof(T);
  static_assert(sizeof(Section<Wider<T>>) == kFields * sizeof(Wider<T>));
  Section<Wider<T>> lanes;
  for (std::size_t i = 0; i < kFields; ++i)
  {
    T left, right;
    std::memcpy(&left, reinterpret_cast<const char*>(&l) + i * sizeof(T), sizeof(T));
    std::memcpy(&right, reinterpret_cast<const char*>(&r) + i * sizeof(T), sizeof(T));
    const Wider<T> field = Join(left, right);
    std::memcpy(reinterpret_cast<char*>(&lanes) + i * sizeof(field), &field, sizeof(field));
  }
  return lanes;
}

template <template <typename> class Section, typename T>
void Split(const Section<Wider<T>>& lanes, Section<T>& l, Section<T>& r) noexcept
{
  constexpr std::size_t kFields = sizeof(Section<T>) / sizeof(T);
  for (std::size_t i = 0; i < kFields; ++i)
  {
    Wider<T> field;
    std::memcpy(&field, reinterpret_cast<const char*>(&lanes) + i * sizeof(field), sizeof(field));
    const T left = Low(field), right = High(field);
    std::memcpy(reinterpret_cast<char*>(&l) + i * sizeof(T), &left, sizeof(T));
    std::memcpy(reinterpret_cast<char*>(&r) + i * sizeof(T), &right, sizeof(T));
  }
}
