// The host description: the effect, its two components and its factories.
#include "HostDescription.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "AAX_CEffectGUI_IPLUG.h"
#include "AAX_Registration.h"
#include "Configuration.h"
#include "IPlugAAX.h"
#include "WDL_String.h"

namespace
{
// Layout numbers of the stem formats for 1 to 10 channels; 16 channels is layout 19.
constexpr std::array<int32_t, 10> kStemLayouts = {0, 1, 2, 14, 5, 6, 11, 12, 18, 13};
constexpr int32_t kSixteenChannelLayout = 19;

// Matched by position with the parsed channel configurations, so with "1-1 2-2" the first entry of
// each table goes to mono and the second to stereo. Reordering that string would swap which codes
// they get.
constexpr std::array<AAX_CTypeID, 2> kNativeIDs = {AAX_FourCC("IEF1"), AAX_FourCC("IEF2")};
constexpr std::array<AAX_CTypeID, 2> kAudioSuiteIDs = {AAX_FourCC("IEA1"), AAX_FourCC("IEA2")};
constexpr const char* kMfrDisplayName = "Quillmere";
constexpr const char* kAssertNote = "err == AAX_SUCCESS";

// The caller passes its own __LINE__, since the macro expanded in here would give the same line
// for each failure. It only logs, and registration goes on.
void ReportFailure(int line)
{
  AAX_CHostServices::HandleAssertFailure(__FILE__, line, kAssertNote, AAX_eAssertFlags_Log);
}
} // namespace

AAX_EStemFormat StemFormatForChannels(int channels)
{
  // The table starts at one channel, hence the minus one: 4 channels read index 3, which is layout
  // 14. Counts such as 0, 11 or 17 match neither branch and end as no format.
  if (channels >= 1 && channels <= static_cast<int>(kStemLayouts.size()))
    return AAX_StemFormat(kStemLayouts[static_cast<size_t>(channels - 1)], channels);
  if (channels == 16)
    return AAX_StemFormat(kSixteenChannelLayout, channels);
  return AAX_eStemFormat_None;
}

void SetupConfiguration(const iplug::IOConfig& config, AAX_CTypeID nativeID,
                        AAX_CTypeID audioSuiteID, const char* midiNodeName,
                        AuxOutputStemNames& auxNames, iplug::AAX_SIPlugSetupInfo& setup)
{
  setup.mInputStemFormat = StemFormatForChannels(config.NChansOnBusSAFE(iplug::kInput, 0));
  setup.mOutputStemFormat = StemFormatForChannels(config.NChansOnBusSAFE(iplug::kOutput, 0));

  // The main output is not an auxiliary stem, so one output bus gives 0 and no loop pass, and no
  // output bus gives -1, raised to 0. The upper bound keeps the loop inside the fixed arrays.
  const int numAux = std::clamp(config.NBuses(iplug::kOutput) - 1, 0,
                                iplug::AAX_SIPlugSetupInfo::kMaxAuxOutputStems);
  setup.mNumAuxOutputStems = numAux;
  for (int bus = 1; bus <= numAux; ++bus)
  {
    // Bus 1 is the first extra stem, so it fills slot 0 and is named "Output 2".
    setup.mAuxOutputStemFormats[bus - 1] =
      StemFormatForChannels(config.NChansOnBusSAFE(iplug::kOutput, bus));
    WDL_String name;
    name.SetFormatted(32, "Output %i", bus + 1);
    // The record takes a bare pointer, so the text moves from the local string, gone at the end of
    // this pass, to the caller's array.
    auxNames[bus - 1] = name.Get();
    setup.mAuxOutputStemNames[bus - 1] = auxNames[bus - 1].c_str();
  }

  setup.mManufacturerID = static_cast<AAX_CTypeID>(kMfrID);
  setup.mProductID = static_cast<AAX_CTypeID>(kUniqueID);
  setup.mPluginID = nativeID;
  setup.mAudioSuiteID = audioSuiteID;
  setup.mCanBypass = true;
  setup.mNeedsInputMIDI = false;
  setup.mInputMIDINodeName = midiNodeName;
  setup.mInputMIDIChannelMask = 1;
  setup.mNeedsOutputMIDI = false;
  setup.mOutputMIDINodeName = midiNodeName;
  setup.mOutputMIDIChannelMask = 1;
  setup.mNeedsTransport = true;
  setup.mLatency = 0;
}

AAX_Result GetEffectDescriptions(AAX_ICollection* collection)
{
  AAX_IEffectDescriptor* descriptor = collection->NewDescriptor();
  if (!descriptor)
    return AAX_ERROR_NULL_OBJECT;

  // Results are gathered with OR: success is zero, so one failure keeps the total nonzero through
  // later successes. Two different failures may merge into a value that is neither code.
  AAX_Result err = AAX_SUCCESS;
  // One name per line; an empty line ends them.
  for (std::string_view names = kPluginName;;)
  {
    const size_t newline = names.find('\n');
    const std::string line(names.substr(0, newline));
    if (line.empty())
      break;
    const AAX_Result named = descriptor->AddName(line.c_str());
    collection->AddPackageName(line.c_str());
    err |= named;
    if (newline == std::string_view::npos)
      break;
    names.remove_prefix(newline + 1);
  }

  err |= descriptor->AddCategory(AAX_ePlugInCategory_EQ);

  std::vector<iplug::IOConfig> configs;
  int maxInChannels = 0, maxOutChannels = 0, maxInBuses = 0, maxOutBuses = 0;
  iplug::IPlugProcessor::ParseChannelIOStr(kChannelIO, configs, maxInChannels, maxOutChannels,
                                           maxInBuses, maxOutBuses);
  const std::string midiNodeName = std::string(kPluginName) + " Midi";
  // A configuration beyond the type codes gets no component, so adding one means extending both
  // tables too.
  const size_t numComponents = std::min(configs.size(), kNativeIDs.size());
  for (size_t i = 0; i < numComponents; ++i)
  {
    iplug::AAX_SIPlugSetupInfo setup;
    AuxOutputStemNames auxNames;
    SetupConfiguration(configs[i], kNativeIDs[i], kAudioSuiteIDs[i], midiNodeName.c_str(), auxNames,
                       setup);
    err |= iplug::AAX_CIPlugParameters::StaticDescribe(descriptor, setup);
    // The total is tested, not this call alone, so an earlier failure is logged again for each
    // later component.
    if (err != AAX_SUCCESS)
      ReportFailure(__LINE__);
  }

  // The cast drops the function's type, so the identifier alone tells the host how to call it.
  const AAX_Result dataModel =
    descriptor->AddProcPtr(reinterpret_cast<AAX_CProcPtr>(&iplug::IPlugAAX::Create),
                           kAAX_ProcPtrID_Create_EffectParameters);
  const AAX_Result gui =
    descriptor->AddProcPtr(reinterpret_cast<AAX_CProcPtr>(&iplug::AAX_CEffectGUI_IPLUG::Create),
                           kAAX_ProcPtrID_Create_EffectGUI);
  err |= dataModel | gui;

  // One failed step above keeps the whole effect out of the collection.
  if (err == AAX_SUCCESS)
    err = collection->AddEffect(kBundleID, descriptor);
  if (err != AAX_SUCCESS)
    ReportFailure(__LINE__);

  collection->SetManufacturerName(kMfrDisplayName);
  collection->SetPackageVersion(static_cast<uint32_t>(kVendorVersion));
  return err;
}
