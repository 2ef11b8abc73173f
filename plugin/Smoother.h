#pragma once

#include <bit>
#include <cstdint>

// One-pole smoother, one step towards its target on every use. A result that is zero or subnormal is
// flushed to +0.0 by its exponent bits, so a value settling on zero never crawls through subnormals.
struct Smoother {
  double a = 0.9741597847140443;
  double b = 0.025840215285955703;
  double z = 0.0;

  double Tick(double target) noexcept {
    constexpr std::uint64_t kExponentBits = 0x7ff0000000000000;
    double next = target * b + z * a;
    if ((std::bit_cast<std::uint64_t>(next) & kExponentBits) == 0) next = 0.0;
    z = next;
    return next;
  }

  // Where the next tick gives the value again, so does every tick after it while the target stays.
  bool AtRest(double target) const noexcept {
    Smoother next = *this;
    return std::bit_cast<std::uint64_t>(next.Tick(target)) == std::bit_cast<std::uint64_t>(z);
  }
};
