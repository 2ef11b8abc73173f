/*
 * Carries the host's calls into the plug-in and its audio. EffectInit sets up the sample rate,
 * host parameters and scratch buffers before it calls OnReset. Automation arrives in
 * UpdateParameterNormalizedValue, which changes the parameter, queues the value for the editor and
 * notifies the plug-in. Both RenderAudio overloads share Render, which copies through the double
 * buffers around ProcessBlock.
 */
#include "IPlugAAX.h"

#include <algorithm>
#include <cstring>

namespace iplug
{
IPlugAAX::IPlugAAX(const InstanceInfo& /*info*/, const Config& config)
: IPlugAPIBase(config), IPlugProcessor(config)
{
}

int IPlugAAX::ParamIndexFromID(AAX_CParamID paramID, int nParams)
{
  // Nine digits still fit a 32-bit long. The leading-zero test leaves one spelling per index: "12"
  // gives 11, while "0" and "012" give -1.
  if (!paramID || !*paramID || paramID[0] == '0' || std::strlen(paramID) > 9)
    return -1;
  long number = 0;
  for (const char* digit = paramID; *digit; ++digit)
  {
    if (*digit < '0' || *digit > '9')
      return -1;
    number = number * 10 + (*digit - '0');
  }
  return number >= 1 && number <= nParams ? static_cast<int>(number - 1) : -1;
}

AAX_Result IPlugAAX::UpdateParameterNormalizedValue(AAX_CParamID paramID, double value,
                                                    AAX_EUpdateSource source)
{
  if (paramID && !std::strcmp(paramID, kMasterBypassID))
  {
    // Relaxed order is enough because the flag publishes no other data; Render looks at it once
    // per block. A value of 0.5 or more counts as on.
    mMasterBypass.store(value >= 0.5, std::memory_order_relaxed);
    return AAX_SUCCESS;
  }
  const int paramIdx = ParamIndexFromID(paramID, NParams());
  if (paramIdx < 0)
    return AAX_CIPlugParameters::UpdateParameterNormalizedValue(paramID, value, source);
  GetParam(paramIdx)->SetNormalized(value);
  QueueParamChangeForEditor(paramIdx, value);
  OnParamChange(paramIdx, kHost);
  return AAX_SUCCESS;
}
AAX_Result IPlugAAX::EffectInit()
{
  double sampleRate = GetSampleRate();
  if (Controller())
    Controller()->GetSampleRate(&sampleRate);
  SetSampleRate(sampleRate);
  CreateHostParameters();
  SizeBuffers(GetBlockSize());
  OnReset();
  return AAX_SUCCESS;
}

void IPlugAAX::SizeBuffers(int blockSize)
{
  for (int c = 0; c < kChannels; ++c)
  {
    mInputBuffers[c].assign(static_cast<size_t>(blockSize), 0.0);
    mOutputBuffers[c].assign(static_cast<size_t>(blockSize), 0.0);
  }
}

void IPlugAAX::SetLatency(int latency)
{
  if (Controller())
    Controller()->SetSignalLatency(latency);
  IPlugProcessor::SetLatency(latency);
}

void IPlugAAX::RenderAudio(const float* const* inputs, float* const* outputs, int nChannels,
                           int nFrames)
{
  Render(inputs, outputs, nChannels, nFrames);
}

void IPlugAAX::RenderAudio(const double* const* inputs, double* const* outputs, int nChannels,
                           int nFrames)
{
  Render(inputs, outputs, nChannels, nFrames);
}

template <typename Sample>
void IPlugAAX::Render(const Sample* const* inputs, Sample* const* outputs, int nChannels,
                      int nFrames)
{
  nChannels = std::clamp(nChannels, 1, kChannels);
  nFrames = std::max(nFrames, 0);
  SetChannelConnections(kInput, nChannels);
  SetChannelConnections(kOutput, nChannels);

  // Bypass leaves before the buffers are touched, so input goes straight to output and no growth
  // or reset happens.
  if (GetMasterBypass())
  {
    for (int c = 0; c < nChannels; ++c)
      std::copy(inputs[c], inputs[c] + nFrames, outputs[c]);
    return;
  }

  // The rare growth of the block allocates; every other block works in place.
  if (static_cast<int>(mInputBuffers[0].size()) < GetBlockSize())
    SizeBuffers(GetBlockSize());
  // With a block size of 512, a call of 1024 frames raises it to 1024, resizes the buffers and
  // resets the plug-in before its audio is processed.
  if (nFrames > GetBlockSize())
  {
    SetBlockSize(nFrames);
    SizeBuffers(nFrames);
    OnReset();
  }

  sample* in[kChannels];
  sample* out[kChannels];
  // In a mono call in[1] is silence and out[1] is scratch that the last loop doesn't copy, so
  // ProcessBlock still finds two usable pointers in each array.
  for (int c = 0; c < kChannels; ++c)
  {
    in[c] = mInputBuffers[c].data();
    out[c] = mOutputBuffers[c].data();
    if (c < nChannels)
      std::copy(inputs[c], inputs[c] + nFrames, in[c]);
    else
      std::fill(in[c], in[c] + nFrames, 0.0);
  }

  ProcessBlock(in, out, nFrames);

  for (int c = 0; c < nChannels; ++c)
    std::transform(out[c], out[c] + nFrames, outputs[c],
                   [](sample value) { return static_cast<Sample>(value); });
}
} // namespace iplug
