#pragma once

#include "BandModelState.h"

// Circuit-modelled mid bell with six switch positions, brought to z by the bilinear transform
// s = k (1 - z^-1) / (1 + z^-1) without prewarping. A small pot boosts, a large one cuts.
struct M73 : BandModelState {
  // Position 0 is the flat response of L73's position 0; any position outside 0..6 leaves the
  // coefficients as they are.
  void Calc(double k, double pot, int position) noexcept;
};
