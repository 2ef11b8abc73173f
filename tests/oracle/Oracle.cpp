// A verbatim per-frame chain: Blend Link and the block stage, then per frame the input stage,
// four bands and the output, or the pass-through; last the latency.
#include "Oracle.h"

#include <algorithm>
#include <cmath>
#include <limits>

using plain::Tanh;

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
Oracle::Stereo Oversampled(Oracle::Stereo in, ShiftingOSAA* filters, Saturator sat,
                          double drive)
{
  const double upL = filters[0].process(in.l);
  const double upR = filters[2].process(in.r);
  const double shapedL = sat(2.0 * upL, drive);
  const double shapedR = sat(2.0 * upR, drive);
  const Oracle::Stereo out{filters[1].process(shapedL), filters[3].process(shapedR)};

  const double zeroL = filters[0].process(0.0);
  const double zeroR = filters[2].process(0.0);
  filters[1].process(sat(2.0 * zeroL, drive));
  filters[3].process(sat(2.0 * zeroR, drive));
  return out;
}
} // namespace

void Oracle::ProcessBlock(iplug::sample** inputs, iplug::sample** outputs, int nFrames)
{
  // The plug-in's mark of a master bypass since the last block: its histories are stale.
  if (mMasterBypassed.exchange(false))
    mHistoriesStale = true;
  ApplyBlendLink();
  RunBlockStage();

  int32_t active = mActive.load();
  if (active == 0)
  {
    PassThroughBlock(inputs, outputs, nFrames);
    mHistoriesStale = true;
    return;
  }
  if (mHistoriesStale)
  {
    ClearAudioHistories();
    mHistoriesStale = false;
  }

  for (int start = 0; start < nFrames; start += kChunkFrames)
    active = ProcessChunk(inputs[0] + start, inputs[1] + start, outputs[0] + start,
                          outputs[1] + start, std::min(kChunkFrames, nFrames - start));
  SilenceFromFirstNonFinite(outputs, nFrames);
  ReportLatency(active);
}

// The members are read when the plug-in reads them; the frames then run one by one.
int32_t Oracle::ProcessChunk(const iplug::sample* inL, const iplug::sample* inR,
                             iplug::sample* outL, iplug::sample* outR, int n)
{
  mTargets.active = mActive.load();
  for (int k = 0; k < kNumSmoothers; ++k)
    mTargets.smoothed[k] = (this->*kSmootherTargets[k]).load();
  double left[kChunkFrames], right[kChunkFrames];
  for (int s = 0; s < n; ++s)
  {
    left[s] = inL[s];
    right[s] = inR[s];
  }
  mShaper = {mDriveA.load(), mDriveB.load(), mInputPercent.load(), mOversampleFactor.load()};

  for (int s = 0; s < n; ++s)
  {
    const Stereo low = LowBand(InputStage(left[s], right[s]));
    const Stereo midA = MidBand(low, mMidAModel, mMidABell, &mOSEQ[0], kSmoothMidABlend);
    const Stereo midB = MidBand(midA, mMidBModel, mMidBBell, &mOSEQ[4], kSmoothMidBBlend);
    const Stereo high = HighBand(midB);

    // "Bypass" may go to 0 in the middle of a block: the rest of it passes through dry.
    if (mTargets.active != 0)
      OutputStage(high, outL[s], outR[s]);
    else
    {
      outL[s] = left[s];
      outR[s] = right[s];
    }
  }
  return mTargets.active;
}

Oracle::Stereo Oracle::InputStage(double inL, double inR)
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
Oracle::Stereo Oracle::Waveshape(Stereo trimmed)
{
  const double driveA = mShaper.driveA;
  const double driveB = mShaper.driveB;
  Stereo a, b;
  if (mShaper.oversampleFactor == 2)
  {
    if (mWaveshaperFiltersStale)
    {
      for (ShiftingOSAA& filter : mOSAA)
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
  const double in = mShaper.inputPercent;
  const double w = 100.0 - in;
  return {a.l * in + b.l * w, a.r * in + b.r * w};
}

Oracle::Stereo Oracle::LowBand(Stereo in)
{
  const Stereo model{mLowModel[0].Process(-in.l), mLowModel[1].Process(-in.r)};
  const Stereo clean{mLowShelf[0].Process(in.l), mLowShelf[1].Process(in.r)};
  return Crossfade(clean, model, kSmoothLowBlend);
}

// Both paths run at twice the rate on the sample and an inserted zero, then are decimated.
// decimators: model L, model R, bell L, bell R.
Oracle::Stereo Oracle::MidBand(Stereo in, plain::M73 (&model)[2], plain::SVF (&bell)[2],
                               ShiftingOSEQ* decimators, int blendSmoother)
{
  const double modelL = model[0].Process(in.l);
  const double modelR = model[1].Process(in.r);
  const double modelZeroL = model[0].Process(0.0);
  const double modelZeroR = model[1].Process(0.0);
  const Stereo modelOut{decimators[0].process(modelL, modelZeroL),
                        decimators[1].process(modelR, modelZeroR)};

  const double bellL = bell[0].Process(-in.l);
  const double bellR = bell[1].Process(-in.r);
  const double bellZeroL = bell[0].Process(0.0);
  const double bellZeroR = bell[1].Process(0.0);
  const Stereo cleanOut{decimators[2].process(bellL, bellZeroL),
                        decimators[3].process(bellR, bellZeroR)};
  return Crossfade(cleanOut, modelOut, blendSmoother);
}

Oracle::Stereo Oracle::HighBand(Stereo in)
{
  const Stereo model{mHighModel[0].Process(in.l), mHighModel[1].Process(in.r)};
  const Stereo clean{mHighShelf[0].Process(-in.l), mHighShelf[1].Process(-in.r)};
  return Crossfade(clean, model, kSmoothHighBlend);
}

// Weights in percent from four consecutive ticks: left clean, left model, right clean, right model.
Oracle::Stereo Oracle::Crossfade(Stereo clean, Stereo model, int blendSmoother)
{
  const double w1 = Tick(blendSmoother);
  const double w2 = Tick(blendSmoother);
  const double w3 = Tick(blendSmoother);
  const double w4 = Tick(blendSmoother);
  return {clean.l * w1 + model.l * (100.0 - w2), clean.r * w3 + model.r * (100.0 - w4)};
}

// The last negation makes the chain non-inverting; the constant, 10^-10.02, removes the 100^5 of
// the five crossfades and 0.4 dB more; the trim applied at the input is divided out again.
void Oracle::OutputStage(Stereo high, double& outL, double& outR)
{
  constexpr double kOutputScale = 9.549925860214369e-11;
  const double e = mDenormOffset;
  const double gainL = Tick(kSmoothOutputGain);
  const double scaledL = ((-high.l - e) * gainL) * kOutputScale;
  outL = scaledL / Tick(kSmoothTrim);
  const double gainR = Tick(kSmoothOutputGain);
  const double scaledR = ((-high.r - e) * gainR) * kOutputScale;
  outR = scaledR / Tick(kSmoothTrim);
}

void Oracle::PassThroughBlock(iplug::sample** inputs, iplug::sample** outputs, int nFrames)
{
  const int channels = NChannelsConnected(iplug::kOutput);
  for (int s = 0; s < nFrames; ++s)
    for (int c = 0; c < channels; ++c)
      outputs[c][s] = inputs[c][s];
  if (GetLatency() != 0)
    SetLatency(0);
}

// A non-finite sample never reaches the host: from the first one both channels are silent for
// the rest of the block, and the chain starts again from silence. Beyond the float range counts
// as non-finite.
void Oracle::SilenceFromFirstNonFinite(iplug::sample** outputs, int nFrames)
{
  const auto usable = [](double v) { return std::abs(v) <= std::numeric_limits<float>::max(); };
  for (int s = 0; s < nFrames; ++s)
  {
    if (usable(outputs[0][s]) && usable(outputs[1][s]))
      continue;
    for (int t = s; t < nFrames; ++t)
      outputs[0][t] = outputs[1][t] = 0.0;
    mHistoriesStale = true;
    return;
  }
}

void Oracle::ReportLatency(int32_t active)
{
  const int32_t latency = active * mLatencySamples.load();
  if (latency != GetLatency())
    SetLatency(latency);
}
