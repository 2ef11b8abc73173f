#pragma once
// The half-band filters in their first, straightforward form: the history shifted and the taps
// copied on every call, every tap multiplied.
#include <algorithm>
#include <iterator>

#include "OSAA.h"
#include "OSEQ.h"

struct ShiftingOSAA
{
  double denormOffset = 1e-15;
  double buf[129] = {};
  double coef[129] = {};

  double process(double v) noexcept
  {
    denormOffset = -denormOffset;
    std::copy_backward(buf, buf + 128, buf + 129);
    buf[0] = v + denormOffset;
    std::copy(std::begin(OSAA::osaaTaps), std::end(OSAA::osaaTaps), coef);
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
  double buf[65] = {};
  double coef[33] = {};

  double process(double a, double b) noexcept
  {
    std::copy(std::begin(OSEQ::oseqTaps), std::end(OSEQ::oseqTaps), coef);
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
