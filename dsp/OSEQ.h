#pragma once

#include <algorithm>
#include <iterator>

// Linear-phase half-band FIR of 65 taps that decimates by 2: two twice-rate samples in, one host-rate
// sample out per call, with a delay of 16 calls. The output carries the factor 2 of the decimation.
struct OSEQ {
  double buf[65] = {};
  double coef[33] = {};

  // Taps 0 to 31; the centre tap is 0.5 and the other half mirrors these.
  static constexpr double oseqTaps[32] = {
      0.0, -1.6e-5,    0.0, 6.7e-5,   0.0, -0.000189, 0.0, 0.000438,
      0.0, -0.000891,  0.0, 0.001653, 0.0, -0.002862, 0.0, 0.00469,
      0.0, -0.007364,  0.0, 0.011189, 0.0, -0.016631, 0.0, 0.0245,
      0.0, -0.036479,  0.0, 0.056928, 0.0, -0.101933, 0.0, 0.316897,
  };

  // a is the earlier of the two samples and the point at which the filter is evaluated.
  double process(double a, double b) noexcept {
    std::copy(std::begin(oseqTaps), std::end(oseqTaps), coef);
    coef[32] = 0.5;
    double acc = coef[0] * (a + buf[63]);
    for (int k = 1; k < 32; ++k) acc = acc + coef[k] * (buf[k - 1] + buf[63 - k]);
    acc = acc + coef[32] * buf[31];
    std::copy_backward(buf, buf + 63, buf + 65);
    buf[1] = a;
    buf[0] = b;
    return acc + acc;
  }

  void Clear() noexcept;
};
