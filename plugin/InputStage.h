#pragma once
// Over a chunk: the alternating offset, the input filters and trim, the two waveshapers and their mix.
// The waveshapers run side by side in lanes: A left, A right, B left, B right.
#include "Math.h"
#include "ORVANTE.h"

namespace
{
// Four lanes of tanh: in SLEEF's AVX form where this file is built for AVX, else as two SSE2
// calls; the same bits either way.
Quad Tanh(Quad x) noexcept
{
#ifdef __AVX__
  return Sleef_cinz_tanhd4_u10avx(x);
#else
  return Join(::Tanh(Low(x)), ::Tanh(High(x)));
#endif
}

// x = v × D and the curve term s = 0.9·tanh(x³) − 0.02·tanh(x⁴) that both waveshapers share,
// the fourth power as x times the cube.
struct Curve
{
  Quad x, s;
};

Curve CurveOf(Quad v, Quad drive, bool equalDrives)
{
  const Quad x = v * drive;
  const Quad q = x * x;
  const Quad c = x * q;
  const Quad f = x * c;
  Quad tc, tf;
  if (equalDrives)
  {
    // The halves are equal, and one of each is enough.
    const Quad t = Tanh(Join(Low(c), Low(f)));
    tc = Join(Low(t), Low(t));
    tf = Join(High(t), High(t));
  }
  else
  {
    tc = Tanh(c);
    tf = Tanh(f);
  }
  return {x, 0.9 * tc - 0.02 * tf};
}

// SatA = (x + s) / D in the low lanes, SatB = (tanh(x) + s) / D in the high ones.
Quad Saturate(Curve curve, Pair tanhX, Quad drive)
{
  return (Join(Low(curve.x), tanhX) + curve.s) / drive;
}

Quad Drives(double driveA, double driveB)
{
  return Quad{driveA, driveA, driveB, driveB};
}

void Shape(Quad& v, Quad drive, bool equalDrives)
{
  const Curve curve = CurveOf(v, drive, equalDrives);
  v = Saturate(curve, ::Tanh(High(curve.x)), drive);
}

// Two shapes at once, so that SatB's tanh of both fills four lanes.
void Shape(Quad& v, Quad driveV, bool equalV, Quad& w, Quad driveW, bool equalW)
{
  const Curve curveV = CurveOf(v, driveV, equalV);
  const Curve curveW = CurveOf(w, driveW, equalW);
  const Quad t = Tanh(Join(High(curveV.x), High(curveW.x)));
  v = Saturate(curveV, Low(t), driveV);
  w = Saturate(curveW, High(t), driveW);
}
} // namespace

template <VectorTarget>
void ORVANTE::InputStage(const iplug::sample* inL, const iplug::sample* inR, Chunk& x, int n)
{
  auto highpass = Join(mHighpassFilter[0], mHighpassFilter[1]);
  auto lowpass = Join(mLowpassFilter[0], mLowpassFilter[1]);
  double d = mDenormOffset;
  for (int s = 0; s < n; ++s, d = -d)
    x[s] = lowpass.Process(highpass.Process(Pair{inL[s], inR[s]} - d)) * mTicks.trimIn[s];
  mDenormOffset = d;
  Split(highpass, mHighpassFilter[0], mHighpassFilter[1]);
  Split(lowpass, mLowpassFilter[0], mLowpassFilter[1]);
}

// "Input" sets both drives and the mix: A alone at 100, B alone at 0. At twice the rate each frame
// becomes the sample and an inserted zero, through the up-filter (doubled back to level), the
// curve and the down-filter, of which the first output is kept; the second is never summed.
// A and B share the up-filter: the same input through the same history.
template <VectorTarget>
void ORVANTE::Waveshape(Chunk& x, int n)
{
  // Per frame: what the stage reads, the stale rule and the up-filter.
  for (int s = 0; s < n; ++s)
  {
    ShaperFrame& frame = mShaperFrames[s];
    frame.driveA = mDriveA.load();
    frame.driveB = mDriveB.load();
    frame.twiceRate = mOversampleFactor.load() == 2;
    frame.clearFilters = frame.twiceRate && mWaveshaperFiltersStale;
    mWaveshaperFiltersStale = !frame.twiceRate;
    frame.inputPercent = mInputPercent.load();
    if (!frame.twiceRate)
    {
      mShapes[2 * s] = Join(x[s], x[s]);
      continue;
    }
    if (frame.clearFilters)
      mUpFilter.Clear();
    const Pair up = 2.0 * mUpFilter.process(x[s]);
    const Pair zero = 2.0 * mUpFilter.process(Pair{0.0, 0.0});
    mShapes[2 * s] = Join(up, up);
    mShapes[2 * s + 1] = Join(zero, zero);
  }

  // The curves two at a time: a twice-rate frame's pair, or two host-rate frames.
  for (int s = 0; s < n; ++s)
  {
    const ShaperFrame& frame = mShaperFrames[s];
    const Quad drive = Drives(frame.driveA, frame.driveB);
    const bool equal = frame.driveA == frame.driveB;
    if (frame.twiceRate)
      Shape(mShapes[2 * s], drive, equal, mShapes[2 * s + 1], drive, equal);
    else if (s + 1 < n && !mShaperFrames[s + 1].twiceRate)
    {
      const ShaperFrame& next = mShaperFrames[s + 1];
      Shape(mShapes[2 * s], drive, equal, mShapes[2 * s + 2], Drives(next.driveA, next.driveB),
            next.driveA == next.driveB);
      ++s;
    }
    else
      Shape(mShapes[2 * s], drive, equal);
  }

  // Per frame: the down-filter and the mix.
  for (int s = 0; s < n; ++s)
  {
    const ShaperFrame& frame = mShaperFrames[s];
    Quad shaped = mShapes[2 * s];
    if (frame.twiceRate)
    {
      if (frame.clearFilters)
        mDownFilters.Clear();
      shaped = mDownFilters.process(mShapes[2 * s]);
      mDownFilters.push(mShapes[2 * s + 1]);
    }
    const double in = frame.inputPercent;
    const double w = 100.0 - in;
    x[s] = Low(shaped) * in + High(shaped) * w;
  }
}
