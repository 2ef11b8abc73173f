#pragma once
// The AAX plug-in base: the format side of the framework in front of the SDK.
#include <atomic>
#include <vector>

#include "AAX_CIPlugParameters.h"
#include "IPlugAPIBase.h"
#include "IPlugProcessor.h"

namespace iplug
{
class IPlugAAX : public IPlugAPIBase, public IPlugProcessor, public AAX_CIPlugParameters
{
public:
  IPlugAAX(const InstanceInfo& info, const Config& config);

  // Host automation: the normalised value through the parameter's shape into the parameter,
  // then the plug-in is told. Identifiers are "1" to "N", the index + 1.
  AAX_Result UpdateParameterNormalizedValue(AAX_CParamID paramID, double value,
                                            AAX_EUpdateSource source) override;

  // The host's parameter identifier of an index, and back (-1 for anything else).
  static int ParamIndexFromID(AAX_CParamID paramID, int nParams);

  // The data-model factory that the host description registers: a new instance through
  // MakePlug, handed to the host as its AAX side.
  static AAX_CEffectParameters* Create();

  // The host's parameters from the parameter objects, "1" to "N", then the master bypass; any
  // earlier list is replaced. Initialisation calls it before the host sees a parameter.
  void CreateHostParameters();

  // The state as one chunk under the unique ID, serialised anew for every request. A load hands
  // every value to the host, then refreshes the editor.
  AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) const override;
  AAX_Result GetChunkSize(AAX_CTypeID chunkID, uint32_t* size) const override;
  AAX_Result GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) const override;
  AAX_Result SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) override;

  // The host's render call with nChannels (1 or 2) in and out. A block longer than the current
  // block size first grows it and resets the plug-in. Samples are widened to double around
  // ProcessBlock; a channel the configuration lacks gets silence in and a scratch buffer out.
  void RenderAudio(const float* const* inputs, float* const* outputs, int nChannels, int nFrames);
  void RenderAudio(const double* const* inputs, double* const* outputs, int nChannels, int nFrames);

  // Tells the host, then keeps the value as the current latency.
  void SetLatency(int latency) override;

  // While the host's master bypass is on, audio passes without reaching ProcessBlock.
  bool GetMasterBypass() const { return mMasterBypass.load(std::memory_order_relaxed); }

protected:
  // The host's sample rate into the processor, then one reset.
  AAX_Result EffectInit() override;

private:
  template <typename Sample>
  void Render(const Sample* const* inputs, Sample* const* outputs, int nChannels, int nFrames);
  void SizeBuffers(int blockSize);

  static constexpr int kChannels = 2;
  std::vector<sample> mInputBuffers[kChannels];
  std::vector<sample> mOutputBuffers[kChannels];
  std::atomic<bool> mMasterBypass{false};
};

// The host identifier of the framework's own master-bypass parameter.
constexpr const char* kMasterBypassID = "MasterBypassID";

// Supplied by the plug-in: creates one instance.
IPlugAAX* MakePlug(const InstanceInfo& info);
} // namespace iplug
