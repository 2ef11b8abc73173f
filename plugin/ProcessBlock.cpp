// One block: Blend Link, the block stage, then the chain or the pass-through, and the latency.
#include <cmath>

#include "ORVANTE.h"

void ORVANTE::ProcessBlock(iplug::sample** inputs, iplug::sample** outputs, int nFrames)
{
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

  const iplug::sample* inL = inputs[0];
  const iplug::sample* inR = inputs[1];
  iplug::sample* outL = outputs[0];
  iplug::sample* outR = outputs[1];
  for (int s = 0; s < nFrames; ++s)
  {
    const Stereo low = LowBand(InputStage(inL[s], inR[s]));
    const Stereo midA = MidBand(low, mMidAModel, mMidABell, mMidADecimators, kSmoothMidABlend);
    const Stereo midB = MidBand(midA, mMidBModel, mMidBBell, mMidBDecimators, kSmoothMidBBlend);
    const Stereo high = HighBand(midB);

    // "Bypass" may go to 0 in the middle of a block: the rest of it passes through dry.
    active = mActive.load();
    if (active != 0)
      OutputStage(high, outL[s], outR[s]);
    else
    {
      outL[s] = inL[s];
      outR[s] = inR[s];
    }
  }
  SilenceFromFirstNonFinite(outputs, nFrames);
  ReportLatency(active);
}

// A non-finite sample never reaches the host: from the first one, both channels are silent for
// the rest of the block, and the chain starts again from silence.
void ORVANTE::SilenceFromFirstNonFinite(iplug::sample** outputs, int nFrames)
{
  iplug::sample* outL = outputs[0];
  iplug::sample* outR = outputs[1];
  for (int s = 0; s < nFrames; ++s)
  {
    if (std::isfinite(outL[s]) && std::isfinite(outR[s]))
      continue;
    std::fill(outL + s, outL + nFrames, 0.0);
    std::fill(outR + s, outR + nFrames, 0.0);
    mHistoriesStale = true;
    return;
  }
}

void ORVANTE::PassThroughBlock(iplug::sample** inputs, iplug::sample** outputs, int nFrames)
{
  const int channels = NChannelsConnected(iplug::kOutput);
  for (int s = 0; s < nFrames; ++s)
    for (int c = 0; c < channels; ++c)
      outputs[c][s] = inputs[c][s];
  if (GetLatency() != 0)
    SetLatency(0);
}

// The two mid decimators in series, plus the twice-rate waveshaper filters when they run.
void ORVANTE::ReportLatency(int32_t active)
{
  const int32_t latency = active * mLatencySamples.load();
  if (latency != GetLatency())
    SetLatency(latency);
}
