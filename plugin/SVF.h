#pragma once

#include "Lanes.h"

// Trapezoidal (topology-preserving) state-variable filter section. The coefficient modes run once
// per block and keep the integrator states, so a section changes mode or setting without a click.
// T is double, or lanes of doubles for sections that run side by side, each lane on its own.
template <typename T>
struct BasicSVF {
  T a1 = T{};
  T a2 = T{};
  T a3 = T{};
  T m0 = T{};
  T m1 = T{};
  T m2 = T{};
  T A = T{} + 1.0;
  T sqrtA = T{} + 1.0;
  T ic1eq = T{};
  T ic2eq = T{};
  T lastV1 = T{};
  T lastV2 = T{};
  T lastV3 = T{};

  T Process(T v0) noexcept {
    const T v3 = v0 - ic2eq;
    const T v1 = a1 * ic1eq + a2 * v3;
    const T v2 = (ic2eq + a2 * ic1eq) + a3 * v3;
    ic1eq = (v1 + v1) - ic1eq;
    ic2eq = (v2 + v2) - ic2eq;
    lastV1 = v1;
    lastV2 = v2;
    lastV3 = v3;
    return (m0 * v0 + m1 * v1) + m2 * v2;
  }

  // Integrators and the last tick's values back to silence; the coefficients stay.
  void ClearState() noexcept {
    ic1eq = ic2eq = lastV1 = lastV2 = lastV3 = T{};
  }

  // The coefficient modes, for double and for two lanes of doubles.
  void CalcHighpass(T f, T rate) noexcept;
  void CalcLowpass(T f, T rate) noexcept;
  void CalcLowShelf(T f, T rate, T gainDb) noexcept;
  void CalcBell(T f, T rate, T gainDb, T q) noexcept;
  void CalcHighShelf(T f, T rate, T gainDb) noexcept;
};

// A channel's section.
using SVF = BasicSVF<double>;
