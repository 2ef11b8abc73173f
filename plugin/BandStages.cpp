// Per frame: the four bands, each the blend of its model and clean path, and the output stage.
#include "ORVANTE.h"

// Every model section inverts, so each band negates one path's input to add them in phase.
ORVANTE::Stereo ORVANTE::LowBand(Stereo in)
{
  const Stereo model{mLowModel[0].Process(-in.l), mLowModel[1].Process(-in.r)};
  const Stereo clean{mLowShelf[0].Process(in.l), mLowShelf[1].Process(in.r)};
  return Crossfade(clean, model, kSmoothLowBlend);
}

// Both paths run at twice the rate on the sample and an inserted zero, then are decimated side by
// side.
ORVANTE::Stereo ORVANTE::MidBand(Stereo in, M73 (&model)[2], SVF (&bell)[2],
                                 BasicOSEQ<Quad>& decimators, int blendSmoother)
{
  const double modelL = model[0].Process(in.l);
  const double modelR = model[1].Process(in.r);
  const double modelZeroL = model[0].Process(0.0);
  const double modelZeroR = model[1].Process(0.0);
  const double bellL = bell[0].Process(-in.l);
  const double bellR = bell[1].Process(-in.r);
  const double bellZeroL = bell[0].Process(0.0);
  const double bellZeroR = bell[1].Process(0.0);
  const Quad out = decimators.process(Quad{modelL, modelR, bellL, bellR},
                                      Quad{modelZeroL, modelZeroR, bellZeroL, bellZeroR});
  return Crossfade({out[2], out[3]}, {out[0], out[1]}, blendSmoother);
}

ORVANTE::Stereo ORVANTE::HighBand(Stereo in)
{
  const Stereo model{mHighModel[0].Process(in.l), mHighModel[1].Process(in.r)};
  const Stereo clean{mHighShelf[0].Process(-in.l), mHighShelf[1].Process(-in.r)};
  return Crossfade(clean, model, kSmoothHighBlend);
}

// Weights in percent from four consecutive ticks: left clean, left model, right clean, right model.
ORVANTE::Stereo ORVANTE::Crossfade(Stereo clean, Stereo model, int blendSmoother)
{
  const double w1 = Tick(blendSmoother);
  const double w2 = Tick(blendSmoother);
  const double w3 = Tick(blendSmoother);
  const double w4 = Tick(blendSmoother);
  return {clean.l * w1 + model.l * (100.0 - w2), clean.r * w3 + model.r * (100.0 - w4)};
}

// The last negation makes the chain non-inverting; the constant, 10^-10.02, removes the 100^5 of
// the five crossfades and 0.4 dB more; the trim applied at the input is divided out again.
void ORVANTE::OutputStage(Stereo high, double& outL, double& outR)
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
