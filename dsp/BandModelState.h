#pragma once

#include "Lanes.h"

// Direct form I section shared by the band models. The coefficients stay unnormalised: the output is
// divided by a0 on every sample, which keeps the models' results exact to the bit.
// T is double, or lanes of doubles for sections that run side by side, each lane on its own.
template <typename T>
struct BasicBandModelState {
  T xn = T{};
  T yn = T{};
  T x1 = T{};
  T x2 = T{};
  T y1 = T{};
  T y2 = T{};
  T a0 = T{};
  T a1 = T{};
  T a2 = T{};
  T b0 = T{};
  T b1 = T{};
  T b2 = T{};

  T Process(T x) noexcept {
    const T y = ((((b0 * x + b1 * x1) + b2 * x2) - a1 * y1) - a2 * y2) / a0;
    xn = x;
    yn = y;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }

  // Inputs and outputs back to silence; the coefficients stay.
  void ClearHistory() noexcept {
    xn = yn = x1 = x2 = y1 = y2 = T{};
  }
};

using BandModelState = BasicBandModelState<double>;
