// Over a chunk: the alternating offset, the input filters and trim, the two waveshapers and their mix.
// The waveshapers run side by side in lanes: A left, A right, B left, B right.
#include "Math.h"
#include "ORVANTE.h"

namespace
{
// x = v × D, then SatA = (x + s) / D and SatB = (tanh(x) + s) / D with the shared curve term
// s = 0.9·tanh(x³) − 0.02·tanh(x⁴), the fourth power as x times the cube.
Quad Shape(Quad v, Quad drive, bool equalDrives)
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
  const Quad s = 0.9 * tc - 0.02 * tf;
  const Quad linear = Join(Low(x), Tanh(High(x)));
  return (linear + s) / drive;
}
} // namespace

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
void ORVANTE::Waveshape(Chunk& x, int n)
{
  for (int s = 0; s < n; ++s)
  {
    const double driveA = mDriveA.load();
    const double driveB = mDriveB.load();
    const Quad drive{driveA, driveA, driveB, driveB};
    const bool equalDrives = driveA == driveB;
    Quad shaped;
    if (mOversampleFactor.load() == 2)
    {
      if (mWaveshaperFiltersStale)
      {
        mUpFilter.Clear();
        mDownFilters.Clear();
        mWaveshaperFiltersStale = false;
      }
      const Pair up = 2.0 * mUpFilter.process(x[s]);
      shaped = mDownFilters.process(Shape(Join(up, up), drive, equalDrives));
      const Pair zero = 2.0 * mUpFilter.process(Pair{0.0, 0.0});
      mDownFilters.push(Shape(Join(zero, zero), drive, equalDrives));
    }
    else
    {
      mWaveshaperFiltersStale = true;
      shaped = Shape(Join(x[s], x[s]), drive, equalDrives);
    }
    const double in = mInputPercent.load();
    const double w = 100.0 - in;
    x[s] = Low(shaped) * in + High(shaped) * w;
  }
}
