// Per frame: the alternating offset, the input filters and trim, the two waveshapers and their mix.
#include "Math.h"
#include "ORVANTE.h"

namespace
{
// x = v × D and the shared curve term 0.9·tanh(x³) − 0.02·tanh(x⁴), the fourth power as x times
// the cube.
struct Curve
{
  double x, s;
};

Curve Shape(double v, double drive)
{
  const double x = v * drive;
  const double q = x * x;
  const double c = x * q;
  const double f = x * c;
  return {x, 0.9 * Tanh(c) - 0.02 * Tanh(f)};
}

double SatA(double v, double drive)
{
  const Curve curve = Shape(v, drive);
  return (curve.x + curve.s) / drive;
}

double SatB(double v, double drive)
{
  const Curve curve = Shape(v, drive);
  return (Tanh(curve.x) + curve.s) / drive;
}

// One waveshaper at twice the rate: each frame becomes the sample and an inserted zero, through
// the up-filter (doubled back to level), the curve and the down-filter, of which the first
// output is kept. filters: up L, down L, up R, down R.
template <typename Saturator>
ORVANTE::Stereo Oversampled(ORVANTE::Stereo in, OSAA* filters, Saturator sat, double drive)
{
  const double upL = filters[0].process(in.l);
  const double upR = filters[2].process(in.r);
  const double shapedL = sat(2.0 * upL, drive);
  const double shapedR = sat(2.0 * upR, drive);
  const ORVANTE::Stereo out{filters[1].process(shapedL), filters[3].process(shapedR)};

  const double zeroL = filters[0].process(0.0);
  const double zeroR = filters[2].process(0.0);
  filters[1].process(sat(2.0 * zeroL, drive));
  filters[3].process(sat(2.0 * zeroR, drive));
  return out;
}
} // namespace

ORVANTE::Stereo ORVANTE::InputStage(double inL, double inR)
{
  const double d = mDenormOffset;
  mDenormOffset = -d;

  const double lowL = mLowpassFilter[0].Process(mHighpassFilter[0].Process(inL - d));
  const double trimmedL = lowL * Tick(kSmoothTrim);
  const double lowR = mLowpassFilter[1].Process(mHighpassFilter[1].Process(inR - d));
  const double trimmedR = lowR * Tick(kSmoothTrim);
  return Waveshape({trimmedL, trimmedR});
}

// "Input" sets both drives and the mix: A alone at 100, B alone at 0.
ORVANTE::Stereo ORVANTE::Waveshape(Stereo trimmed)
{
  const double driveA = mDriveA.load();
  const double driveB = mDriveB.load();
  Stereo a, b;
  if (mOversampleFactor.load() == 2)
  {
    if (mWaveshaperFiltersStale)
    {
      for (OSAA& filter : mOSAA)
        filter.Clear();
      mWaveshaperFiltersStale = false;
    }
    a = Oversampled(trimmed, &mOSAA[0], SatA, driveA);
    b = Oversampled(trimmed, &mOSAA[4], SatB, driveB);
  }
  else
  {
    mWaveshaperFiltersStale = true;
    a = {SatA(trimmed.l, driveA), SatA(trimmed.r, driveA)};
    b = {SatB(trimmed.l, driveB), SatB(trimmed.r, driveB)};
  }
  const double in = mInputPercent.load();
  const double w = 100.0 - in;
  return {a.l * in + b.l * w, a.r * in + b.r * w};
}
