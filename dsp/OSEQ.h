#pragma once

#include <algorithm>
#include <iterator>

#include "HalfBand.h"

// Linear-phase half-band FIR of 65 taps that decimates by 2: two twice-rate samples in, one host-rate
// sample out per call, with a delay of 16 calls. The output carries the factor 2 of the decimation.
// T is double, or lanes of doubles for decimators that run side by side, each lane on its own.
template <typename T>
struct BasicOSEQ {
  // The sum reads the last 64 inputs before the new pair (the oldest tap meets the new sample).
  static constexpr int kLength = 64;
  // A ring of the last kLength inputs, written twice so that the window is always contiguous.
  T buf[2 * kLength] = {};
  int newest = 0;

  // Taps 0 to 31; the centre tap is 0.5 and the other half mirrors these.
  static constexpr double oseqTaps[32] = {
      0.0, -1.6e-5,    0.0, 6.7e-5,   0.0, -0.000189, 0.0, 0.000438,
      0.0, -0.000891,  0.0, 0.001653, 0.0, -0.002862, 0.0, 0.00469,
      0.0, -0.007364,  0.0, 0.011189, 0.0, -0.016631, 0.0, 0.0245,
      0.0, -0.036479,  0.0, 0.056928, 0.0, -0.101933, 0.0, 0.316897,
  };

  // a is the earlier of the two samples and the point at which the filter is evaluated.
  T process(T a, T b) noexcept {
    const T* h = buf + newest;
    // Tap 0 is zero but stays, so that a non-finite sample spoils the sum on arrival. The other
    // even taps below the centre add exact zeros, which could change only the sign of a zero
    // result; every later stage carries such a zero as a zero, and the output stage's offset
    // turns either sign into the same sample.
    T acc = oseqTaps[0] * (a + h[63]);
    // Unrolled, the sum stays in registers: a loop would carry lanes wider than the target's
    // registers through memory.
#pragma GCC unroll 32
    for (int k = 1; k < 32; k += 2) acc = acc + oseqTaps[k] * (h[k - 1] + h[63 - k]);
    acc = acc + 0.5 * h[31];
    Append(a, b);
    return acc + acc;
  }

  // A run of whole frames (a and b of each call), with process()'s bits call by call: the history
  // goes into the run, the caller puts each frame's a as its sample and b as its next value, the
  // outputs of any frames whose inputs are in come at once, and the run's inputs join the history.
  using Run = HalfBandRun<T, 32>;

  void BeginRun(Run& run) const noexcept {
    // Oldest first; the earlier of each pair is a.
    for (int i = 0; i < 32; ++i) {
      run.samples[i] = buf[newest + 63 - 2 * i];
      run.nexts[i] = buf[newest + 62 - 2 * i];
    }
  }

  // Outputs of the run's frames from to to - 1, into out[from] onwards.
  template <typename Wide>
  static void Decimate(const Run& run, int from, int to, T* out) noexcept {
    HalfBandSums<Wide>(oseqTaps, run.samples + from, run.nexts + from, to - from, out + from);
    for (int r = from; r < to; ++r) out[r] = out[r] + out[r];
  }

  void EndRun(const Run& run, int frames) noexcept { RingAfterRun(run, frames, buf, newest); }

  void Clear() noexcept { std::fill(std::begin(buf), std::end(buf), T{}); }

  void Append(T a, T b) noexcept {
    newest = newest == 0 ? kLength - 2 : newest - 2;
    buf[newest] = buf[newest + kLength] = b;
    buf[newest + 1] = buf[newest + 1 + kLength] = a;
  }
};

using OSEQ = BasicOSEQ<double>;
