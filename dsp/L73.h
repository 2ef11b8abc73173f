#pragma once

#include "BandModelState.h"

// Circuit-modelled low shelf with four switch positions, brought to z by the bilinear transform
// s = k (1 - z^-1) / (1 + z^-1) without prewarping. Like every band model it inverts the signal.
struct L73 : BandModelState {
  // Position 0 is flat whatever pot is; any position outside 0..4 leaves the coefficients as they are.
  void Calc(double k, double pot, int position) noexcept;

  // The flat response of position 0, which M73 shares.
  static void CalcFlat(BandModelState& section, double k) noexcept;
};
