#pragma once

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "Lanes.h"

// What the half-band filters share for a run of whole frames, each two calls: one at the frame's
// sample and one at the value after it. Their inputs lie in time order with the two calls' apart
// (the history of kHistory frames, then the run's), so that consecutive frames' sums read
// consecutive lanes and run side by side in wide lanes.
template <typename T, int kHistory>
struct HalfBandRun {
  static constexpr int kMaxFrames = 64;
  T samples[kHistory + kMaxFrames];
  T nexts[kHistory + kMaxFrames];

  // Where the run's own inputs go.
  T* Samples() noexcept { return samples + kHistory; }
  T* Nexts() noexcept { return nexts + kHistory; }
};

// A ring of the last kLength inputs, written twice, as the run's calls one by one would have left
// it: newest first from newest on, each frame's next value before its sample; the inputs from
// before the run stay where they are.
template <typename T, int kHistory, int kRing>
void RingAfterRun(const HalfBandRun<T, kHistory>& run, int frames, T (&buf)[kRing],
                  int& newest) noexcept {
  constexpr int kLength = kRing / 2;
  newest = ((newest - 2 * frames) % kLength + kLength) % kLength;
  const auto put = [&](int i, T v) {
    const int slot = newest + i < kLength ? newest + i : newest + i - kLength;
    buf[slot] = buf[slot + kLength] = v;
  };
  const int written = std::min(2 * frames, kLength);
  for (int i = 0, frame = kHistory + frames - 1; i < written; i += 2, --frame) {
    put(i, run.nexts[frame]);
    if (i + 1 < written) put(i + 1, run.samples[frame]);
  }
}

namespace halfband {
template <typename V, typename T>
V Load(const T* p) noexcept {
  V v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// kVectors × G frames from frame j on, G = sizeof(V) / sizeof(T) frames to a V. Each frame's sum
// in the order of the filter's own: tap 0 on the newest and oldest of the evaluated phase, each
// odd tap on the other phase (newest first), the centre tap last.
template <typename V, int kVectors, typename T, int P>
void Sums(const double (&taps)[P], const T* evaluated, const T* other, int j, T* out) noexcept {
  constexpr int G = sizeof(V) / sizeof(T);
  V acc[kVectors];
  for (int v = 0; v < kVectors; ++v) {
    const int f = j + v * G;
    acc[v] = taps[0] * (Load<V>(evaluated + P + f) + Load<V>(evaluated + f));
  }
#pragma GCC unroll 32
  for (int k = 1; k < P; k += 2)
    for (int v = 0; v < kVectors; ++v) {
      const int f = j + v * G;
      const V newer = Load<V>(other + P - (k + 1) / 2 + f);
      const V older = Load<V>(other + (k - 1) / 2 + f);
      acc[v] = acc[v] + taps[k] * (newer + older);
    }
  for (int v = 0; v < kVectors; ++v) {
    const int f = j + v * G;
    acc[v] = acc[v] + 0.5 * Load<V>(evaluated + P / 2 + f);
    std::memcpy(out + f, &acc[v], sizeof(V));
  }
}
}  // namespace halfband

// The sums of frames 0 to frames - 1 into out, in the widest lanes Wide where they hold whole
// frames, four vectors at a time so that their sums overlap; P is the taps' count below the centre,
// which is also the history's length in frames.
template <typename Wide, typename T, int P>
void HalfBandSums(const double (&taps)[P], const T* evaluated, const T* other, int frames,
                  T* out) noexcept {
  using V = std::conditional_t<(sizeof(Wide) > sizeof(T)), Wide, T>;
  constexpr int G = sizeof(V) / sizeof(T);
  int j = 0;
  for (; j + 4 * G <= frames; j += 4 * G) halfband::Sums<V, 4>(taps, evaluated, other, j, out);
  for (; j + G <= frames; j += G) halfband::Sums<V, 1>(taps, evaluated, other, j, out);
  for (; j < frames; ++j) halfband::Sums<T, 1>(taps, evaluated, other, j, out);
}
