#pragma once

#include <algorithm>
#include <iterator>

#include "HalfBand.h"

// Linear-phase half-band FIR of 129 taps, one sample in and one out per call: the interpolation and
// decimation filter of the twice-rate waveshaper path. Its group delay is 64 samples at its rate.
// T is double, or lanes of doubles for filters that run side by side, each lane on its own.
template <typename T>
struct BasicOSAA {
  static constexpr int kLength = 129;
  // Rides on the input and alternates in sign every call, so the history never turns subnormal.
  double denormOffset = 1e-15;
  // A ring of the last kLength inputs, written twice so that the window is always contiguous.
  T buf[2 * kLength] = {};
  int newest = 0;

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

  // A call whose output is not wanted: the input goes into the history as process() puts it.
  void push(T v) noexcept {
    denormOffset = -denormOffset;
    Append(v + denormOffset);
  }

  T process(T v) noexcept {
    push(v);
    const T* h = buf + newest;
    // Tap 0 is zero but stays, so that a non-finite sample spoils the sum on arrival. The other
    // even taps below the centre add exact zeros, which could change only the sign of a zero
    // sum, and subtracting the offset gives the same result for either sign.
    T acc = osaaTaps[0] * (h[0] + h[128]);
    // Unrolled, the sum stays in registers: a loop would carry lanes wider than the target's
    // registers through memory.
#pragma GCC unroll 32
    for (int k = 1; k < 64; k += 2) acc = acc + osaaTaps[k] * (h[k] + h[128 - k]);
    acc = acc + 0.5 * h[64];
    return acc - denormOffset;
  }

  // A run of whole frames, each a call at its sample and a call at the value after it, with the
  // bits of process() and push() call by call; since the last Clear() every call came in such a
  // pair. The caller puts the frames' inputs in the run; atNexts may be null where those outputs
  // are not wanted.
  using Run = HalfBandRun<T, 64>;

  template <typename Wide>
  void ProcessFrames(Run& run, int frames, T* atSamples, T* atNexts) noexcept {
    // A few frames go call by call: the history's copy would cost more than their sums save.
    if (frames < 8) {
      for (int r = 0; r < frames; ++r) {
        atSamples[r] = process(run.Samples()[r]);
        if (atNexts != nullptr)
          atNexts[r] = process(run.Nexts()[r]);
        else
          push(run.Nexts()[r]);
      }
      return;
    }
    // The history oldest first; its even places are samples, since the calls came in pairs.
    for (int i = 0; i < 64; ++i) {
      run.samples[i] = buf[newest + 127 - 2 * i];
      run.nexts[i] = buf[newest + 126 - 2 * i];
    }
    // The offset alternates every call and so comes back after each frame.
    const double atSample = -denormOffset;
    for (int r = 64; r < 64 + frames; ++r) {
      run.samples[r] = run.samples[r] + atSample;
      run.nexts[r] = run.nexts[r] + denormOffset;
    }
    HalfBandSums<Wide>(osaaTaps, run.samples, run.nexts, frames, atSamples);
    for (int r = 0; r < frames; ++r) atSamples[r] = atSamples[r] - atSample;
    if (atNexts != nullptr) {
      // At a next value the phases swap, and the newest of the other is the frame's own sample.
      HalfBandSums<Wide>(osaaTaps, run.nexts, run.samples + 1, frames, atNexts);
      for (int r = 0; r < frames; ++r) atNexts[r] = atNexts[r] - denormOffset;
    }
    RingAfterRun(run, frames, buf, newest);
  }

  // Empties the history; the offset keeps its sign.
  void Clear() noexcept { std::fill(std::begin(buf), std::end(buf), T{}); }

  void Append(T stored) noexcept {
    newest = newest == 0 ? kLength - 1 : newest - 1;
    buf[newest] = buf[newest + kLength] = stored;
  }
};

using OSAA = BasicOSAA<double>;
