// One block: Blend Link, the block stage, then the chain or the pass-through, and the latency.
#include <algorithm>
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

  for (int start = 0; start < nFrames; start += kChunkFrames)
    active = ProcessChunk(inputs[0] + start, inputs[1] + start, outputs[0] + start,
                          outputs[1] + start, std::min(kChunkFrames, nFrames - start));
  SilenceFromFirstNonFinite(outputs, nFrames);
  ReportLatency(active);
}

// The stages in the order of the signal path, each over the whole chunk; returns the last
// frame's Bypass state.
int32_t ORVANTE::ProcessChunk(const iplug::sample* inL, const iplug::sample* inR,
                              iplug::sample* outL, iplug::sample* outR, int n)
{
  ChunkTicks ticks;
  TickChunk(ticks, n);
  // The input stage flips the offset every frame; the output stage takes it back from there.
  const double offset = mDenormOffset;
  Chunk x;
  InputStage(inL, inR, ticks.trimIn, x, n);
  Waveshape(x, n);
  LowBand(x, n);
  MidBand(x, n, mMidAModel, mMidABell, mMidADecimators, kSmoothMidABlend);
  MidBand(x, n, mMidBModel, mMidBBell, mMidBDecimators, kSmoothMidBBlend);
  HighBand(x, n);
  OutputStage(x, ticks, -offset, inL, inR, outL, outR, n);
  return ticks.active[n - 1];
}

// The trim smoother is ticked by both the input and the output stage of a frame, so its ticks
// are taken here in the frame's order. "Bypass" may go to 0 in the middle of a block: from that
// frame on the block passes through dry, without the output stage's ticks.
void ORVANTE::TickChunk(ChunkTicks& ticks, int n)
{
  Smoother trim = mSmoothers[kSmoothTrim];
  for (int s = 0; s < n; ++s)
  {
    const double inL = Tick(trim, kSmoothTrim);
    const double inR = Tick(trim, kSmoothTrim);
    ticks.trimIn[s] = Pair{inL, inR};
    ticks.active[s] = mActive.load();
    if (ticks.active[s] == 0)
      continue;
    const double outL = Tick(trim, kSmoothTrim);
    const double outR = Tick(trim, kSmoothTrim);
    ticks.trimOut[s] = Pair{outL, outR};
  }
  mSmoothers[kSmoothTrim] = trim;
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
