#pragma once
// Over a chunk: the four bands, each the blend of its model and clean path, and the output stage.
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

// Both paths run at twice the rate on the sample and an inserted zero, then are decimated side by
// side. The sections go through the whole chunk first, so that their recurrences overlap without
// the decimators' sums in between.
template <VectorTarget target>
void ORVANTE::MidBand(Chunk& x, int n, M73 (&bandModel)[2], SVF (&bandBell)[2],
                      BasicOSEQ<Quad>& decimators, EBand band)
{
  auto model = Join(bandModel[0], bandModel[1]);
  auto bell = Join(bandBell[0], bandBell[1]);
  auto& run = mScratch.midRun;
  for (int s = 0; s < n; ++s)
  {
    const Pair modelOut = model.Process(x[s]);
    const Pair modelZero = model.Process(Pair{0.0, 0.0});
    const Pair bellOut = bell.Process(-x[s]);
    const Pair bellZero = bell.Process(Pair{0.0, 0.0});
    run.Samples()[s] = Join(modelOut, bellOut);
    run.Nexts()[s] = Join(modelZero, bellZero);
  }
  Split(model, bandModel[0], bandModel[1]);
  Split(bell, bandBell[0], bandBell[1]);

  Quad out[kChunkFrames];
  decimators.ProcessFrames<Wide<target>>(run, n, out);
  for (int s = 0; s < n; ++s)
    x[s] = Crossfade(High(out[s]), Low(out[s]), mTicks.weights[band][s]);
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
