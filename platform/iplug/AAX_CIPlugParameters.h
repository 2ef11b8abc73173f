#pragma once
// The framework's AAX data-model class, through which the host holds a plug-in, and its
// description of one component.
#include <array>
#include <cstdint>

#include "AAX_CEffectParameters.h"
#include "AAX_IEffectDescriptor.h"

namespace iplug
{
class AAX_CIPlugParameters;

// One component of the effect: what StaticDescribe declares. Defaults are the framework's.
struct AAX_SIPlugSetupInfo
{
  static constexpr int kMaxAuxOutputStems = 32;
  static constexpr int kMaxAdditionalMIDINodes = 15;

  AAX_EStemFormat mInputStemFormat = AAX_eStemFormat_Mono;
  AAX_EStemFormat mOutputStemFormat = AAX_eStemFormat_Mono;
  int32_t mNumAuxOutputStems = 0;
  std::array<AAX_EStemFormat, kMaxAuxOutputStems> mAuxOutputStemFormats = MonoStems();
  std::array<const char*, kMaxAuxOutputStems> mAuxOutputStemNames{};
  AAX_CTypeID mManufacturerID = AAX_FourCC("none");
  AAX_CTypeID mProductID = AAX_FourCC("none");
  AAX_CTypeID mPluginID = AAX_FourCC("none");
  AAX_CTypeID mAudioSuiteID = AAX_FourCC("none");
  bool mCanBypass = true;
  bool mNeedsInputMIDI = false;
  const char* mInputMIDINodeName = "InputMIDI";
  uint32_t mInputMIDIChannelMask = 0xFFFF;
  bool mNeedsOutputMIDI = false;
  const char* mOutputMIDINodeName = "OutputMIDI";
  uint32_t mOutputMIDIChannelMask = 0xFFFF;
  bool mNeedsGlobalMIDI = false;
  const char* mGlobalMIDINodeName = "GlobalMIDI";
  uint32_t mGlobalMIDIEventMask = 0xFFFF;
  int32_t mNumAdditionalInputMIDINodes = 0;
  bool mNeedsTransport = false;
  const char* mTransportMIDINodeName = "Transport";
  int32_t mNumMeters = 0;
  const AAX_CTypeID* mMeterIDs = nullptr;
  int32_t mLatency = 0;
  AAX_EStemFormat mHybridInputStemFormat = AAX_eStemFormat_None;
  AAX_EStemFormat mHybridOutputStemFormat = AAX_eStemFormat_None;
  bool mNeedsSideChainInput = false;

private:
  static constexpr std::array<AAX_EStemFormat, kMaxAuxOutputStems> MonoStems()
  {
    std::array<AAX_EStemFormat, kMaxAuxOutputStems> formats{};
    formats.fill(AAX_eStemFormat_Mono);
    return formats;
  }
};

// What the host keeps for one instance of a component: the data model and the channel count of
// the component's stem formats.
struct AAX_SIPlugPrivateData
{
  AAX_CIPlugParameters* mPlugin;
  int32_t mNumChannels;
};

// One instance's context in the host's render call, the fields that StaticDescribe declares.
struct AAX_SIPlugRenderInfo
{
  float** mAudioInputs;
  float** mAudioOutputs;
  int32_t* mNumSamples;
  AAX_SIPlugPrivateData* mPrivateData;
};

class AAX_CIPlugParameters : public AAX_CEffectParameters
{
public:
  // Field indices of the render context as the component declares them.
  enum EField : AAX_CFieldIndex
  {
    kFieldAudioInputs,
    kFieldAudioOutputs,
    kFieldNumSamples,
    kFieldPrivateData,
    kFieldSideChainInput,
    kFieldInputMIDI,
    kFieldOutputMIDI,
    kFieldGlobalMIDI,
    kFieldTransport,
    kFieldMeters,
    kFieldAdditionalInputMIDI, // the first of them
  };

  // Builds one component from the record and adds it to the descriptor. A failing call inside
  // raises AAX::Exception::ResultError with that call's result instead of returning.
  static AAX_Result StaticDescribe(AAX_IEffectDescriptor* descriptor,
                                   const AAX_SIPlugSetupInfo& setupInfo);

  // The native process procedure of every component: renders each instance of the call.
  static void StaticRenderAudio(void* const inInstancesBegin[], const void* inInstancesEnd);
};
} // namespace iplug
