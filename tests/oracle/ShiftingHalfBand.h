#pragma once
// The half-band filters in their first, straightforward form: the history shifted and the taps
// copied on every call, every tap multiplied, with tap tables of their own.
#include <algorithm>
#include <iterator>

struct ShiftingOSAA
{
  // Taps 0 to 63; the centre tap is 0.5 and the other half mirrors these.
  static constexpr double kTaps[64] = {
    0.0, -5e-6, 0.0, 1.2e-5, 0.0, -2.5e-5, 0.0, 4.5e-5,
    0.0, -7.5e-5, 0.0, 0.000118, 0.0, -0.00018, 0.0, 0.000264,
    0.0, -0.000377, 0.0, 0.000524, 0.0, -0.000713, 0.0, 0.000954,
    0.0, -0.001255, 0.0, 0.001627, 0.0, -0.002082, 0.0, 0.002635,
    0.0, -0.003301, 0.0, 0.004099, 0.0, -0.005051, 0.0, 0.006187,
    0.0, -0.007542, 0.0, 0.009163, 0.0, -0.011119, 0.0, 0.013505,
    0.0, -0.01647, 0.0, 0.020254, 0.0, -0.025272, 0.0, 0.032309,
    0.0, -0.043056, 0.0, 0.061915, 0.0, -0.105047, 0.0, 0.317956,
  };

  double denormOffset = 1e-15;
  double buf[129] = {};
  double coef[129] = {};

  double process(double v) noexcept
  {
    denormOffset = -denormOffset;
    std::copy_backward(buf, buf + 128, buf + 129);
    buf[0] = v + denormOffset;
    std::copy(std::begin(kTaps), std::end(kTaps), coef);
    coef[64] = 0.5;
    double acc = coef[0] * (buf[0] + buf[128]);
    for (int k = 1; k < 64; ++k)
      acc = acc + coef[k] * (buf[k] + buf[128 - k]);
    acc = acc + coef[64] * buf[64];
    return acc - denormOffset;
  }

  void Clear() noexcept
  {
    std::fill(std::begin(buf), std::end(buf), 0.0);
    std::fill(std::begin(coef), std::end(coef), 0.0);
  }
};

struct ShiftingOSEQ
{
  // Taps 0 to 31; the centre tap is 0.5 and the other half mirrors these.
  static constexpr double kTaps[32] = {
    0.0, -1.6e-5, 0.0, 6.7e-5, 0.0, -0.000189, 0.0, 0.000438,
    0.0, -0.000891, 0.0, 0.001653, 0.0, -0.002862, 0.0, 0.00469,
    0.0, -0.007364, 0.0, 0.011189, 0.0, -0.016631, 0.0, 0.0245,
    0.0, -0.036479, 0.0, 0.056928, 0.0, -0.101933, 0.0, 0.316897,
  };

  double buf[65] = {};
  double coef[33] = {};

  double process(double a, double b) noexcept
  {
    std::copy(std::begin(kTaps), std::end(kTaps), coef);
    coef[32] = 0.5;
    double acc = coef[0] * (a + buf[63]);
    for (int k = 1; k < 32; ++k)
      acc = acc + coef[k] * (buf[k - 1] + buf[63 - k]);
    acc = acc + coef[32] * buf[31];
    std::copy_backward(buf, buf + 63, buf + 65);
    buf[1] = a;
    buf[0] = b;
    return acc + acc;
  }

  void Clear() noexcept
  {
    std::fill(std::begin(buf), std::end(buf), 0.0);
    std::fill(std::begin(coef), std::end(coef), 0.0);
  }
};
