#pragma once

#include "BandModelState.h"

// Circuit-modelled high shelf, brought to z by the bilinear transform s = k (1 - z^-1) / (1 + z^-1)
// without prewarping. It has a single prototype: the caller moves its frequency through k alone.
struct H73 : BandModelState {
  void Calc(double k, double pot) noexcept;
};
