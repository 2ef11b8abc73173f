// One block: Blend Link, the block stage, then the chain or the pass-through, and the latency.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "ORVANTE.h"

void ORVANTE::ProcessBlock(iplug::sample** inputs, iplug::sample** outputs, int nFrames)
{
  // Pairs with the fence of MarkMasterBypass: a block that the framework lets through after its
  // master bypass sees the mark.
  std::atomic_thread_fence(std::memory_order_acquire);
  if (mMasterBypassed.exchange(false, std::memory_order_relaxed))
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
    active = (this->*mProcessChunk)(inputs[0] + start, inputs[1] + start, outputs[0] + start,
                                    outputs[1] + start, std::min(kChunkFrames, nFrames - start));
  SilenceFromFirstNonFinite(outputs, nFrames);
  ReportLatency(active);
}

// Per frame: the trim's two input ticks, each band's four crossfade ticks (left clean, left
// model, right clean, right model), Bypass, and on a frame that runs the output stage the trim's
// two output ticks and the output gain's two (left, right). Each smoother's target is read once
// for the chunk, as Bypass and Oversampling are taken up per chunk.
void ORVANTE::TickChunk(int n)
{
  constexpr int kBlendSmoothers[kNumBands] = {kSmoothLowBlend, kSmoothMidABlend,
                                              kSmoothMidBBlend, kSmoothHighBlend};
  Smoother trim = mSmoothers[kSmoothTrim];
  Smoother gain = mSmoothers[kSmoothOutputGain];
  Smoother blend[kNumBands];
  const double trimTarget = Target(kSmoothTrim);
  const double gainTarget = Target(kSmoothOutputGain);
  double blendTarget[kNumBands];
  bool atRest = trim.AtRest(trimTarget) && gain.AtRest(gainTarget);
  for (int b = 0; b < kNumBands; ++b)
  {
    blend[b] = mSmoothers[kBlendSmoothers[b]];
    blendTarget[b] = Target(kBlendSmoothers[b]);
    atRest = atRest && blend[b].AtRest(blendTarget[b]);
  }
  for (int s = 0; s < n; ++s)
    mTicks.active[s] = mActive.load();

  // Smoothers at rest give their values on every tick, however many a frame takes.
  if (atRest)
  {
    for (int s = 0; s < n; ++s)
    {
      mTicks.trimIn[s] = mTicks.trimOut[s] = Pair{trim.z, trim.z};
      mTicks.outputGain[s] = Pair{gain.z, gain.z};
      for (int b = 0; b < kNumBands; ++b)
        mTicks.weights[b][s] = {Pair{blend[b].z, blend[b].z}, Pair{blend[b].z, blend[b].z}};
    }
    return;
  }
  for (int s = 0; s < n; ++s)
  {
    const double trimInL = trim.Tick(trimTarget);
    const double trimInR = trim.Tick(trimTarget);
    mTicks.trimIn[s] = Pair{trimInL, trimInR};
    for (int b = 0; b < kNumBands; ++b)
    {
      const double w1 = blend[b].Tick(blendTarget[b]);
      const double w2 = blend[b].Tick(blendTarget[b]);
      const double w3 = blend[b].Tick(blendTarget[b]);
      const double w4 = blend[b].Tick(blendTarget[b]);
      mTicks.weights[b][s] = {Pair{w1, w3}, Pair{w2, w4}};
    }
    if (mTicks.active[s] == 0)
      continue;
    const double trimOutL = trim.Tick(trimTarget);
    const double trimOutR = trim.Tick(trimTarget);
    mTicks.trimOut[s] = Pair{trimOutL, trimOutR};
    const double gainL = gain.Tick(gainTarget);
    const double gainR = gain.Tick(gainTarget);
    mTicks.outputGain[s] = Pair{gainL, gainR};
  }
  mSmoothers[kSmoothTrim] = trim;
  mSmoothers[kSmoothOutputGain] = gain;
  for (int b = 0; b < kNumBands; ++b)
    mSmoothers[kBlendSmoothers[b]] = blend[b];
}

// A non-finite sample never reaches the host: from the first one, both channels are silent for
// the rest of the block, and the chain starts again from silence. A value beyond the float range
// counts as one, since a host with float buffers would receive it as Inf.
void ORVANTE::SilenceFromFirstNonFinite(iplug::sample** outputs, int nFrames)
{
  constexpr double kLargest = std::numeric_limits<float>::max();
  iplug::sample* outL = outputs[0];
  iplug::sample* outR = outputs[1];
  for (int s = 0; s < nFrames; ++s)
  {
    // NaN fails both comparisons.
    if (std::abs(outL[s]) <= kLargest && std::abs(outR[s]) <= kLargest)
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
