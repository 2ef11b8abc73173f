// Over a chunk: the four bands, each the blend of its model and clean path, and the output stage.
#include <algorithm>

#include "ORVANTE.h"

// Every model section inverts, so each band negates one path's input to add them in phase.
void ORVANTE::LowBand(Chunk& x, int n)
{
  L73 model[2] = {mLowModel[0], mLowModel[1]};
  SVF shelf[2] = {mLowShelf[0], mLowShelf[1]};
  Smoother blend = mSmoothers[kSmoothLowBlend];
  for (int s = 0; s < n; ++s)
  {
    const Pair modelOut{model[0].Process(-x[s][0]), model[1].Process(-x[s][1])};
    const Pair cleanOut{shelf[0].Process(x[s][0]), shelf[1].Process(x[s][1])};
    x[s] = Crossfade(cleanOut, modelOut, blend, kSmoothLowBlend);
  }
  std::copy_n(model, 2, mLowModel);
  std::copy_n(shelf, 2, mLowShelf);
  mSmoothers[kSmoothLowBlend] = blend;
}

// Both paths run at twice the rate on the sample and an inserted zero, then are decimated side by
// side.
void ORVANTE::MidBand(Chunk& x, int n, M73 (&bandModel)[2], SVF (&bandBell)[2],
                      BasicOSEQ<Quad>& decimators, int blendSmoother)
{
  M73 model[2] = {bandModel[0], bandModel[1]};
  SVF bell[2] = {bandBell[0], bandBell[1]};
  Smoother blend = mSmoothers[blendSmoother];
  for (int s = 0; s < n; ++s)
  {
    const double modelL = model[0].Process(x[s][0]);
    const double modelR = model[1].Process(x[s][1]);
    const double modelZeroL = model[0].Process(0.0);
    const double modelZeroR = model[1].Process(0.0);
    const double bellL = bell[0].Process(-x[s][0]);
    const double bellR = bell[1].Process(-x[s][1]);
    const double bellZeroL = bell[0].Process(0.0);
    const double bellZeroR = bell[1].Process(0.0);
    const Quad out = decimators.process(Quad{modelL, modelR, bellL, bellR},
                                        Quad{modelZeroL, modelZeroR, bellZeroL, bellZeroR});
    x[s] = Crossfade(High(out), Low(out), blend, blendSmoother);
  }
  std::copy_n(model, 2, bandModel);
  std::copy_n(bell, 2, bandBell);
  mSmoothers[blendSmoother] = blend;
}

void ORVANTE::HighBand(Chunk& x, int n)
{
  H73 model[2] = {mHighModel[0], mHighModel[1]};
  SVF shelf[2] = {mHighShelf[0], mHighShelf[1]};
  Smoother blend = mSmoothers[kSmoothHighBlend];
  for (int s = 0; s < n; ++s)
  {
    const Pair modelOut{model[0].Process(x[s][0]), model[1].Process(x[s][1])};
    const Pair cleanOut{shelf[0].Process(-x[s][0]), shelf[1].Process(-x[s][1])};
    x[s] = Crossfade(cleanOut, modelOut, blend, kSmoothHighBlend);
  }
  std::copy_n(model, 2, mHighModel);
  std::copy_n(shelf, 2, mHighShelf);
  mSmoothers[kSmoothHighBlend] = blend;
}

// Weights in percent from four consecutive ticks: left clean, left model, right clean, right model.
Pair ORVANTE::Crossfade(Pair clean, Pair model, Smoother& blend, int blendSmoother)
{
  const double w1 = Tick(blend, blendSmoother);
  const double w2 = Tick(blend, blendSmoother);
  const double w3 = Tick(blend, blendSmoother);
  const double w4 = Tick(blend, blendSmoother);
  return clean * Pair{w1, w3} + model * (100.0 - Pair{w2, w4});
}

// The last negation makes the chain non-inverting; the constant, 10^-10.02, removes the 100^5 of
// the five crossfades and 0.4 dB more; the trim applied at the input is divided out again. The
// offset is the one the input stage left for the chunk's first frame and alternates likewise.
void ORVANTE::OutputStage(const Chunk& x, const ChunkTicks& ticks, double offset,
                          const iplug::sample* inL, const iplug::sample* inR, iplug::sample* outL,
                          iplug::sample* outR, int n)
{
  constexpr double kOutputScale = 9.549925860214369e-11;
  Smoother gain = mSmoothers[kSmoothOutputGain];
  double e = offset;
  for (int s = 0; s < n; ++s, e = -e)
  {
    if (ticks.active[s] == 0)
    {
      outL[s] = inL[s];
      outR[s] = inR[s];
      continue;
    }
    const double gainL = Tick(gain, kSmoothOutputGain);
    const double gainR = Tick(gain, kSmoothOutputGain);
    const Pair scaled = ((-x[s] - e) * Pair{gainL, gainR}) * kOutputScale;
    const Pair out = scaled / ticks.trimOut[s];
    outL[s] = out[0];
    outR[s] = out[1];
  }
  mSmoothers[kSmoothOutputGain] = gain;
}
