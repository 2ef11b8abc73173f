#pragma once
// Over a chunk: the alternating offset, the input filters and trim, the two waveshapers and their mix.
// The waveshapers run side by side in lanes: A left, A right, B left, B right.
#include <algorithm>
#include <cstring>

#include "Math.h"
#include "ORVANTE.h"

namespace
{
// tanh of every lane of a run, in place, at the widest form this file is built for (the lanes of
// Wide<target>): SLEEF's eight-lane AVX-512 form, its four-lane AVX form or its two-lane SSE2
// form, which all give the same bits. The run starts on an eight-lane boundary; the lanes after it
// up to the next are zeroed and taken too.
#if defined(__AVX512F__)
using TanhLanes = Oct;
Oct Tanh(Oct x) noexcept { return Sleef_cinz_tanhd8_u10avx512fnofma(x); }
#elif defined(__AVX__)
using TanhLanes = Quad;
Quad Tanh(Quad x) noexcept { return Sleef_cinz_tanhd4_u10avx(x); }
#else
using TanhLanes = Pair;
#endif

void TanhOfRun(double* lanes, int count) noexcept
{
  constexpr int kLanes = sizeof(TanhLanes) / sizeof(double);
  const int whole = (count + kLanes - 1) / kLanes;
  std::fill(lanes + count, lanes + whole * kLanes, 0.0);
  for (int i = 0; i < whole; ++i)
  {
    TanhLanes v;
    std::memcpy(&v, lanes + i * kLanes, sizeof v);
    v = Tanh(v);
    std::memcpy(lanes + i * kLanes, &v, sizeof v);
  }
}

Quad Drives(double driveA, double driveB)
{
  return Quad{driveA, driveA, driveB, driveB};
}

// The part of a four-lane curve term that its tanh needs: where A's and B's drives are equal, the
// halves are equal, and one of them is enough.
Pair Needed(Quad v, Pair) noexcept { return Low(v); }
Quad Needed(Quad v, Quad) noexcept { return v; }
Quad Whole(Pair half) noexcept { return Join(half, half); }
Quad Whole(Quad v) noexcept { return v; }
} // namespace

// The low-pass runs a frame behind the high-pass, in the lanes of the same section, so that the
// two recurrences overlap where in series each would wait on the other.
template <VectorTarget>
void ORVANTE::InputStage(const iplug::sample* inL, const iplug::sample* inR, Chunk& x, int n)
{
  auto highpass = Join(mHighpassFilter[0], mHighpassFilter[1]);
  auto lowpass = Join(mLowpassFilter[0], mLowpassFilter[1]);
  double d = mDenormOffset;
  Pair highpassed = highpass.Process(Pair{inL[0], inR[0]} - d);
  d = -d;
  if (n > 1)
  {
    auto both = Join(highpass, lowpass);
    for (int s = 1; s < n; ++s, d = -d)
    {
      const Quad out = both.Process(Join(Pair{inL[s], inR[s]} - d, highpassed));
      x[s - 1] = High(out) * mTicks.trimIn[s - 1];
      highpassed = Low(out);
    }
    Split(both, highpass, lowpass);
  }
  x[n - 1] = lowpass.Process(highpassed) * mTicks.trimIn[n - 1];
  mDenormOffset = d;
  Split(highpass, mHighpassFilter[0], mHighpassFilter[1]);
  Split(lowpass, mLowpassFilter[0], mLowpassFilter[1]);
}

// "Input" sets both drives and the mix: A alone at 100, B alone at 0. At twice the rate each frame
// becomes the sample and an inserted zero, through the up-filter (doubled back to level), the
// curve and the down-filter, of which the first output is kept; the second is never summed.
// A and B share the up-filter: the same input through the same history.
template <VectorTarget target>
void ORVANTE::Waveshape(Chunk& x, int n)
{
  // Per frame: what the stage reads and the stale rule.
  int shapes = 0;
  bool equalDrives = true;
  for (int s = 0; s < n; ++s)
  {
    ShaperFrame& frame = mShaperFrames[s];
    frame.driveA = mDriveA.load();
    frame.driveB = mDriveB.load();
    frame.twiceRate = mOversampleFactor.load() == 2;
    frame.clearFilters = frame.twiceRate && mWaveshaperFiltersStale;
    mWaveshaperFiltersStale = !frame.twiceRate;
    frame.inputPercent = mInputPercent.load();
    shapes += frame.twiceRate ? 2 : 1;
    equalDrives = equalDrives && frame.driveA == frame.driveB;
    if (!frame.twiceRate)
      mShapes[2 * s] = Join(x[s], x[s]);
  }

  // Each run of twice-rate frames through the half-band filters at once; only a run's first frame
  // can find them stale.
  const auto eachTwiceRateRun = [&](auto&& filter)
  {
    for (int s = 0; s < n;)
    {
      int end = s;
      while (end < n && mShaperFrames[end].twiceRate)
        ++end;
      if (end > s)
        filter(s, end - s);
      s = end + 1;
    }
  };
  eachTwiceRateRun([&](int start, int frames)
  {
    if (mShaperFrames[start].clearFilters)
      mUpFilter.Clear();
    auto& run = mScratch.upRun;
    for (int r = 0; r < frames; ++r)
    {
      run.Samples()[r] = x[start + r];
      run.Nexts()[r] = Pair{0.0, 0.0};
    }
    Pair up[kChunkFrames], zero[kChunkFrames];
    mUpFilter.ProcessFrames<Wide<target>>(run, frames, up, zero);
    for (int r = 0; r < frames; ++r)
    {
      const Pair upLevel = 2.0 * up[r];
      const Pair zeroLevel = 2.0 * zero[r];
      mShapes[2 * (start + r)] = Join(upLevel, upLevel);
      mShapes[2 * (start + r) + 1] = Join(zeroLevel, zeroLevel);
    }
  });

  // The curves in three passes over the chunk's shapes: their tanh arguments, each kind in a run
  // of its own (cubes, fourth powers, SatB's x, where x = v × D) and the runs one after another,
  // so that the widest form takes them whole; the tanh of every lane; then SatA = (x + s) / D in
  // the low lanes and SatB = (tanh(x) + s) / D in the high ones, with s = 0.9·tanh(x³) −
  // 0.02·tanh(x⁴) and the fourth power as x times the cube.
  auto curves = [&](auto part)
  {
    using Part = decltype(part);
    constexpr int kPartLanes = sizeof(Part) / sizeof(double);
    Part* cubes = reinterpret_cast<Part*>(mScratch.tanhLanes);
    Part* powers = cubes + shapes;
    Pair* shapedX = reinterpret_cast<Pair*>(powers + shapes);
    for (int s = 0, k = 0; s < n; ++s)
    {
      const Quad drive = Drives(mShaperFrames[s].driveA, mShaperFrames[s].driveB);
      for (int j = 0; j < (mShaperFrames[s].twiceRate ? 2 : 1); ++j, ++k)
      {
        const Quad xv = mShapes[2 * s + j] * drive;
        const Quad q = xv * xv;
        const Quad c = xv * q;
        const Quad f = xv * c;
        mShapes[2 * s + j] = xv;
        cubes[k] = Needed(c, part);
        powers[k] = Needed(f, part);
        shapedX[k] = High(xv);
      }
    }
    TanhOfRun(mScratch.tanhLanes, (2 * kPartLanes + 2) * shapes);
    for (int s = 0, k = 0; s < n; ++s)
    {
      const Quad drive = Drives(mShaperFrames[s].driveA, mShaperFrames[s].driveB);
      for (int j = 0; j < (mShaperFrames[s].twiceRate ? 2 : 1); ++j, ++k)
      {
        Quad& v = mShapes[2 * s + j];
        const Quad sum = 0.9 * Whole(cubes[k]) - 0.02 * Whole(powers[k]);
        v = (Join(Low(v), shapedX[k]) + sum) / drive;
      }
    }
  };
  if (equalDrives)
    curves(Pair{});
  else
    curves(Quad{});

  // The down-filter, of which only the outputs at the samples are summed, then per frame the mix.
  eachTwiceRateRun([&](int start, int frames)
  {
    if (mShaperFrames[start].clearFilters)
      mDownFilters.Clear();
    auto& run = mScratch.downRun;
    for (int r = 0; r < frames; ++r)
    {
      run.Samples()[r] = mShapes[2 * (start + r)];
      run.Nexts()[r] = mShapes[2 * (start + r) + 1];
    }
    Quad shaped[kChunkFrames];
    mDownFilters.ProcessFrames<Wide<target>>(run, frames, shaped, nullptr);
    for (int r = 0; r < frames; ++r)
      mShapes[2 * (start + r)] = shaped[r];
  });
  for (int s = 0; s < n; ++s)
  {
    const Quad shaped = mShapes[2 * s];
    const double in = mShaperFrames[s].inputPercent;
    const double w = 100.0 - in;
    x[s] = Low(shaped) * in + High(shaped) * w;
  }
}
