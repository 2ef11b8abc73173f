/*
 * Describes one component to the host and serves as its render entry. StaticDescribe has
 * DescribeFields declare the context fields and DescribeProperties fill the property map, then
 * binds StaticRenderAudio to that map and adds the finished component to the descriptor. At render
 * time StaticRenderAudio takes each instance's context, finds the plug-in through its private data
 * and passes the buffers on. The field indices used while describing must agree with the member
 * order of AAX_SIPlugRenderInfo, because the render code reads the context through that struct.
 */
#include "AAX_CIPlugParameters.h"

#include <algorithm>

#include "AAX_Exception.h"
#include "IPlugAAX.h"

namespace iplug
{
namespace
{
using AAX::Exception::ThrowIfFailed;

// Hands the pointer back, so a creating call can be checked and dereferenced in one expression;
// null becomes the same exception type that a failed result raises.
template <typename T>
T* ThrowIfNull(T* object)
{
  if (!object)
    throw AAX::Exception::ResultError(AAX_ERROR_NULL_OBJECT);
  return object;
}

void DescribeFields(AAX_IComponentDescriptor& component, const AAX_SIPlugSetupInfo& setup)
{
  using P = AAX_CIPlugParameters;
  ThrowIfFailed(component.AddAudioIn(P::kFieldAudioInputs));
  ThrowIfFailed(component.AddAudioOut(P::kFieldAudioOutputs));
  ThrowIfFailed(component.AddAudioBufferLength(P::kFieldNumSamples));
  ThrowIfFailed(component.AddPrivateData(P::kFieldPrivateData,
                                         static_cast<int32_t>(sizeof(AAX_SIPlugPrivateData))));

  // Clamped to the 32 entries of the format and name arrays: a count of 40 declares 32 stems, and
  // a negative one declares none.
  const int numAux =
    std::clamp(setup.mNumAuxOutputStems, 0, AAX_SIPlugSetupInfo::kMaxAuxOutputStems);
  for (int i = 0; i < numAux; ++i)
    ThrowIfFailed(component.AddAuxOutputStem(P::kFieldAudioOutputs, setup.mAuxOutputStemFormats[i],
                                             setup.mAuxOutputStemNames[i]));
  if (setup.mNeedsSideChainInput)
    ThrowIfFailed(component.AddSideChainIn(P::kFieldSideChainInput));

  if (setup.mNeedsInputMIDI)
    ThrowIfFailed(component.AddMIDINode(P::kFieldInputMIDI, AAX_eMIDINodeType_LocalInput,
                                        setup.mInputMIDINodeName, setup.mInputMIDIChannelMask));
  const int numExtraMIDI = std::clamp(setup.mNumAdditionalInputMIDINodes, 0,
                                      AAX_SIPlugSetupInfo::kMaxAdditionalMIDINodes);
  // Node i takes field kFieldAdditionalInputMIDI + i, so 15 nodes fill indices 10 to 24. That
  // enumerator has to stay last, or a field after it would share an index with the second node.
  for (int i = 0; i < numExtraMIDI; ++i)
    ThrowIfFailed(component.AddMIDINode(P::kFieldAdditionalInputMIDI + i,
                                        AAX_eMIDINodeType_LocalInput, setup.mInputMIDINodeName,
                                        setup.mInputMIDIChannelMask));
  if (setup.mNeedsOutputMIDI)
    ThrowIfFailed(component.AddMIDINode(P::kFieldOutputMIDI, AAX_eMIDINodeType_LocalOutput,
                                        setup.mOutputMIDINodeName, setup.mOutputMIDIChannelMask));
  if (setup.mNeedsGlobalMIDI)
    ThrowIfFailed(component.AddMIDINode(P::kFieldGlobalMIDI, AAX_eMIDINodeType_Global,
                                        setup.mGlobalMIDINodeName, setup.mGlobalMIDIEventMask));
  if (setup.mNeedsTransport)
    ThrowIfFailed(component.AddMIDINode(P::kFieldTransport, AAX_eMIDINodeType_Transport,
                                        setup.mTransportMIDINodeName, 0xFFFF));
  if (setup.mNumMeters > 0 && setup.mMeterIDs)
    ThrowIfFailed(component.AddMeters(P::kFieldMeters, setup.mMeterIDs,
                                      static_cast<uint32_t>(setup.mNumMeters)));
}

void DescribeProperties(AAX_IPropertyMap& properties, const AAX_SIPlugSetupInfo& setup)
{
  // Takes 64 bits so that flags, stem formats and unsigned four-character IDs all fit, then
  // narrows to the 32 bits handed to the map.
  const auto add = [&properties](AAX_EProperty property, int64_t value) {
    ThrowIfFailed(properties.AddProperty(property, static_cast<int32_t>(value)));
  };
  add(AAX_eProperty_ManufacturerID, setup.mManufacturerID);
  add(AAX_eProperty_ProductID, setup.mProductID);
  add(AAX_eProperty_PlugInID_Native, setup.mPluginID);
  add(AAX_eProperty_PlugInID_AudioSuite, setup.mAudioSuiteID);
  add(AAX_eProperty_InputStemFormat, setup.mInputStemFormat);
  add(AAX_eProperty_OutputStemFormat, setup.mOutputStemFormat);
  if (setup.mHybridInputStemFormat != AAX_eStemFormat_None)
    add(AAX_eProperty_HybridInputStemFormat, setup.mHybridInputStemFormat);
  if (setup.mHybridOutputStemFormat != AAX_eStemFormat_None)
    add(AAX_eProperty_HybridOutputStemFormat, setup.mHybridOutputStemFormat);
  add(AAX_eProperty_CanBypass, setup.mCanBypass);
  add(AAX_eProperty_LatencyContribution, setup.mLatency);
}
} // namespace

AAX_Result AAX_CIPlugParameters::StaticDescribe(AAX_IEffectDescriptor* descriptor,
                                                const AAX_SIPlugSetupInfo& setupInfo)
{
  // A failure at any step leaves by exception, so AddComponent is reached with a fully described
  // component.
  AAX_IComponentDescriptor& component =
    *ThrowIfNull(ThrowIfNull(descriptor)->NewComponentDescriptor());
  DescribeFields(component, setupInfo);
  AAX_IPropertyMap& properties = *ThrowIfNull(component.NewPropertyMap());
  DescribeProperties(properties, setupInfo);
  ThrowIfFailed(component.AddProcessProc_Native(StaticRenderAudio, &properties));
  ThrowIfFailed(descriptor->AddComponent(&component));
  return AAX_SUCCESS;
}

void AAX_CIPlugParameters::StaticRenderAudio(void* const inInstancesBegin[],
                                             const void* inInstancesEnd)
{
  for (void* const* instance = inInstancesBegin; instance != inInstancesEnd; ++instance)
  {
    // The four members line up with field indices 0 to 3, each a pointer, which is why the sample
    // count is dereferenced too.
    const auto& context = *static_cast<const AAX_SIPlugRenderInfo*>(*instance);
    // The cast below also adjusts the address, since AAX_CIPlugParameters is the third base of
    // IPlugAAX; mPlugin must therefore point to a real IPlugAAX.
    const AAX_SIPlugPrivateData& data = *context.mPrivateData;
    // Every data model of this framework is the AAX side of an IPlugAAX.
    static_cast<IPlugAAX*>(data.mPlugin)->RenderAudio(context.mAudioInputs, context.mAudioOutputs,
                                                      data.mNumChannels, *context.mNumSamples);
  }
}
} // namespace iplug
