#pragma once

#include <algorithm>
#include <iterator>

// Linear-phase half-band FIR of 129 taps, one sample in and one out per call: the interpolation and
// decimation filter of the twice-rate waveshaper path. Its group delay is 64 samples at its rate.
struct OSAA {
  // Rides on the input and alternates in sign every call, so the history never turns subnormal.
  double denormOffset = 1e-15;
  double buf[129] = {};
  double coef[129] = {};

  // Taps 0 to 63; the centre tap is 0.5 and the other half mirrors these.
  static constexpr double osaaTaps[64] = {
      0.0, -5e-6,     0.0, 1.2e-5,    0.0, -2.5e-5,    0.0, 4.5e-5,
      0.0, -7.5e-5,   0.0, 0.000118,  0.0, -0.00018,   0.0, 0.000264,
      0.0, -0.000377, 0.0, 0.000524,  0.0, -0.000713,  0.0, 0.000954,
      0.0, -0.001255, 0.0, 0.001627,  0.0, -0.002082,  0.0, 0.002635,
      0.0, -0.003301, 0.0, 0.004099,  0.0, -0.005051,  0.0, 0.006187,
      0.0, -0.007542, 0.0, 0.009163,  0.0, -0.011119,  0.0, 0.013505,
      0.0, -0.01647,  0.0, 0.020254,  0.0, -0.025272,  0.0, 0.032309,
      0.0, -0.043056, 0.0, 0.061915,  0.0, -0.105047,  0.0, 0.317956,
  };

  double process(double v) noexcept {
    denormOffset = -denormOffset;
    std::copy_backward(buf, buf + 128, buf + 129);
    buf[0] = v + denormOffset;
    std::copy(std::begin(osaaTaps), std::end(osaaTaps), coef);
    coef[64] = 0.5;
    double acc = coef[0] * (buf[0] + buf[128]);
    for (int k = 1; k < 64; ++k) acc = acc + coef[k] * (buf[k] + buf[128 - k]);
    acc = acc + coef[64] * buf[64];
    return acc - denormOffset;
  }

  // Empties the history; the offset keeps its sign.
  void Clear() noexcept;
};
