#pragma once

#include <array>
#include <bit>
#include <cstdint>

// The inputs that some coefficients were last computed from, by their bits. The same bits give the
// same coefficients, so a block whose inputs match the last ones can keep them; a smoother still
// moving, a NaN or a -0.0 in place of +0.0 all count as new.
template <int N>
class LastInputs
{
public:
  // Remembers the inputs; true on the first call and whenever any of them differs in any bit.
  bool Changed(const std::array<double, N>& inputs) noexcept
  {
    const auto bits = std::bit_cast<std::array<uint64_t, N>>(inputs);
    if (mKnown && bits == mBits)
      return false;
    mBits = bits;
    mKnown = true;
    return true;
  }

private:
  std::array<uint64_t, N> mBits{};
  bool mKnown = false;
};
