#pragma once
// Over a chunk: the four bands, each the blend of its model and clean path, and the output stage.
#include <algorithm>
#include <array>

#include "ORVANTE.h"

// Every model section inverts, so each band negates one path's input to add them in phase.
template <VectorTarget>
void ORVANTE::LowBand(Chunk& x, int n)
{
  auto model = Join(mLowModel[0], mLowModel[1]);
  auto shelf = Join(mLowShelf[0], mLowShelf[1]);
  for (int s = 0; s < n; ++s)
    x[s] = Crossfade(shelf.Process(x[s]), model.Process(-x[s]), mTicks.weights[kLowBand][s]);
  Split(model, mLowModel[0], mLowModel[1]);
  Split(shelf, mLowShelf[0], mLowShelf[1]);
}

namespace
{
// A mid band's paths at twice the rate, on a frame's sample and the zero after it, in the lanes
// of one band or of two.
template <typename Lanes, typename Model, typename Bell>
std::array<Lanes, 4> MidSections(Model& model, Bell& bell, Lanes in) noexcept
{
  const Lanes modelOut = model.Process(in);
  const Lanes modelZero = model.Process(Lanes{});
  const Lanes bellOut = bell.Process(-in);
  const Lanes bellZero = bell.Process(Lanes{});
  return {modelOut, modelZero, bellOut, bellZero};
}

// A frame's sections as its decimators take them: model L, R, bell L, R, on the sample and on
// the zero.
std::array<Quad, 2> DecimatorInputs(const std::array<Pair, 4>& sections) noexcept
{
  const auto [modelOut, modelZero, bellOut, bellZero] = sections;
  return {Join(modelOut, bellOut), Join(modelZero, bellZero)};
}

void Feed(BasicOSEQ<Quad>::Run& run, int s, const std::array<Pair, 4>& sections) noexcept
{
  const auto [sample, zero] = DecimatorInputs(sections);
  run.Samples()[s] = sample;
  run.Nexts()[s] = zero;
}

// One band's lanes of two bands' sections.
std::array<Pair, 4> Band(const std::array<Quad, 4>& lanes, bool high) noexcept
{
  std::array<Pair, 4> band;
  for (int i = 0; i < 4; ++i)
    band[i] = high ? High(lanes[i]) : Low(lanes[i]);
  return band;
}
} // namespace

// Both paths of a mid band run at twice the rate, then are decimated side by side. The sections
// are recurrences that wait on their own last outputs: mid B runs a group of frames behind mid A
// in the lanes of the same sections, so that a wait holds up both bands no longer than it would
// hold up one. Each band still takes its frames in order; mid A's are decimated a group at a
// time, each before mid B takes it. Fewer frames than a group go through both bands a frame at a
// time, since the decimators' histories would cost more to copy than their sums save.
template <VectorTarget target>
void ORVANTE::MidBands(Chunk& x, int n)
{
  constexpr int kLag = 8;
  auto modelA = Join(mMidAModel[0], mMidAModel[1]);
  auto bellA = Join(mMidABell[0], mMidABell[1]);
  auto modelB = Join(mMidBModel[0], mMidBModel[1]);
  auto bellB = Join(mMidBBell[0], mMidBBell[1]);
  const auto crossfade = [&](Quad decimated, EBand band, int s)
  { x[s] = Crossfade(High(decimated), Low(decimated), mTicks.weights[band][s]); };

  if (n < kLag)
    for (int s = 0; s < n; ++s)
    {
      const auto [sampleA, zeroA] = DecimatorInputs(MidSections(modelA, bellA, x[s]));
      crossfade(mMidADecimators.process(sampleA, zeroA), kMidABand, s);
      const auto [sampleB, zeroB] = DecimatorInputs(MidSections(modelB, bellB, x[s]));
      crossfade(mMidBDecimators.process(sampleB, zeroB), kMidBBand, s);
    }
  else
  {
    auto& runA = mScratch.midRuns[0];
    auto& runB = mScratch.midRuns[1];
    mMidADecimators.BeginRun(runA);
    mMidBDecimators.BeginRun(runB);
    Quad decimated[kChunkFrames];
    const auto decimate = [&](const BasicOSEQ<Quad>::Run& run, int from, int to, EBand band)
    {
      BasicOSEQ<Quad>::Decimate<Wide<target>>(run, from, to, decimated);
      for (int s = from; s < to; ++s)
        crossfade(decimated[s], band, s);
    };

    for (int s = 0; s < kLag; ++s)
      Feed(runA, s, MidSections(modelA, bellA, x[s]));
    decimate(runA, 0, kLag, kMidABand);
    auto models = Join(modelA, modelB);
    auto bells = Join(bellA, bellB);
    for (int start = kLag; start < n; start += kLag)
    {
      const int end = std::min(start + kLag, n);
      for (int s = start; s < end; ++s)
      {
        const auto sections = MidSections(models, bells, Join(x[s], x[s - kLag]));
        Feed(runA, s, Band(sections, false));
        Feed(runB, s - kLag, Band(sections, true));
      }
      decimate(runA, start, end, kMidABand);
      decimate(runB, start - kLag, end - kLag, kMidBBand);
    }
    Split(models, modelA, modelB);
    Split(bells, bellA, bellB);
    for (int s = n - kLag; s < n; ++s)
      Feed(runB, s, MidSections(modelB, bellB, x[s]));
    decimate(runB, n - kLag, n, kMidBBand);
    mMidADecimators.EndRun(runA, n);
    mMidBDecimators.EndRun(runB, n);
  }
  Split(modelA, mMidAModel[0], mMidAModel[1]);
  Split(bellA, mMidABell[0], mMidABell[1]);
  Split(modelB, mMidBModel[0], mMidBModel[1]);
  Split(bellB, mMidBBell[0], mMidBBell[1]);
}

template <VectorTarget>
void ORVANTE::HighBand(Chunk& x, int n)
{
  auto model = Join(mHighModel[0], mHighModel[1]);
  auto shelf = Join(mHighShelf[0], mHighShelf[1]);
  for (int s = 0; s < n; ++s)
    x[s] = Crossfade(shelf.Process(-x[s]), model.Process(x[s]), mTicks.weights[kHighBand][s]);
  Split(model, mHighModel[0], mHighModel[1]);
  Split(shelf, mHighShelf[0], mHighShelf[1]);
}

inline Pair ORVANTE::Crossfade(Pair clean, Pair model, const Weights& w)
{
  return clean * w.clean + model * (100.0 - w.model);
}

// The last negation makes the chain non-inverting; the constant, 10^-10.02, removes the 100^5 of
// the five crossfades and 0.4 dB more; the trim applied at the input is divided out again. The
// offset is the one the input stage left for the chunk's first frame and alternates likewise.
template <VectorTarget>
void ORVANTE::OutputStage(const Chunk& x, double offset, const iplug::sample* inL,
                          const iplug::sample* inR, iplug::sample* outL, iplug::sample* outR, int n)
{
  constexpr double kOutputScale = 9.549925860214369e-11;
  double e = offset;
  for (int s = 0; s < n; ++s, e = -e)
  {
    if (mTicks.active[s] == 0)
    {
      outL[s] = inL[s];
      outR[s] = inR[s];
      continue;
    }
    const Pair scaled = ((-x[s] - e) * mTicks.outputGain[s]) * kOutputScale;
    const Pair out = scaled / mTicks.trimOut[s];
    outL[s] = out[0];
    outR[s] = out[1];
  }
}
