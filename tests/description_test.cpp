// What a host learns at registration: the calls in order, the components, the failures and how
// they are reported, the stem formats, the factories and the describe command.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AAX_CEffectGUI.h"
#include "AAX_CEffectGUI_IPLUG.h"
#include "AAX_Registration.h"
#include "Configuration.h"
#include "HostDescription.h"
#include "Parameters.h"
#include "RecordingCollection.h"
#include "state_probe.h"

namespace
{
using testing::ElementsAre;
using testing::ElementsAreArray;

// The default injected code. Tests compare it with the result to show that the code a call
// returned comes back unchanged, or, for calls that create an object, that AAX_ERROR_NULL_OBJECT
// takes its place.
constexpr AAX_Result kFailure = -20100;
using Inject = std::function<AAX_Result(size_t index, const std::string& call)>;

// Runs one whole registration in its constructor, so a test just reads what was recorded. The
// recorders live beside the result because the descriptor, the calls and the reports are read from
// them afterwards.
struct Registration
{
  explicit Registration(Inject inject = {})
  {
    // The hook has to be in place before ACFRegisterPlugin runs, since the very first call,
    // collection.NewDescriptor(), can be the one to fail.
    collection.log.inject = std::move(inject);
    result = ACFRegisterPlugin(&collection, &services);
  }

  // Returns a reference into the collection, so it is valid no longer than this Registration. Take
  // a copy when calling it on a temporary.
  const std::vector<std::string>& Calls() const { return collection.log.Calls(); }

  // The calls on the collection and the effect descriptor, without those inside a component.
  std::vector<std::string> EffectCalls() const
  {
    std::vector<std::string> calls;
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    // "descriptor.AddComponent()" is kept, while "component.AddAudioOut(1)" is dropped although it
    // also names a component.
    for (const std::string& call : Calls())
      if (call.rfind("collection.", 0) == 0 || call.rfind("descriptor.", 0) == 0)
        calls.push_back(call);
    return calls;
  }

  // For use after a registration that succeeded: a failed one leaves effects empty, so there would
  // be no element 0.
  const RecordedEffect& Descriptor() const
  {
    return *collection.effects.at(0).descriptor;
  }

  RecordingCollection collection;
  RecordingHostServices services;
  AAX_Result result;
};

// Matches the full text of a call, arguments included: "descriptor.AddProcPtr(1)" fails the GUI
// factory and leaves "descriptor.AddProcPtr(0)" to succeed. A text that occurs twice fails both
// times if the registration gets that far.
Inject FailAt(const std::string& failing, AAX_Result code = kFailure)
{
  // Captures by value because the returned function outlives both arguments.
  return [failing, code](size_t, const std::string& call) {
    return call == failing ? code : AAX_SUCCESS;
  };
}

// Groups the calls by how their failure acts, not by the object they are made on. Creating and
// adding a component are calls on the descriptor, yet a failure there ends the registration just
// as one on the component or its properties does.
bool InsideComponent(const std::string& call)
{
  return call.rfind("component.", 0) == 0 || call.rfind("properties.", 0) == 0 ||
         call == "descriptor.NewComponentDescriptor()" || call == "descriptor.AddComponent()";
}

// The full sequence of a successful registration. Tests also use it by position: index 10 is
// AddEffect and index 11 SetManufacturerName, so a call added before them means changing those
// indices too. The version 131072 is 0x20000, which the describe command prints as 2.0.0.
const std::vector<std::string> kEffectCalls = {
  "collection.NewDescriptor()",
  "descriptor.AddName(ORVANTE)",
  "collection.AddPackageName(ORVANTE)",
  "descriptor.AddCategory(1)",
  "descriptor.NewComponentDescriptor()",
  "descriptor.AddComponent()",
  "descriptor.NewComponentDescriptor()",
  "descriptor.AddComponent()",
  "descriptor.AddProcPtr(0)",
  "descriptor.AddProcPtr(1)",
  std::string("collection.AddEffect(") + kBundleID + ")",
  "collection.SetManufacturerName(Quillmere)",
  "collection.SetPackageVersion(131072)",
};

TEST(HostDescription, RegistrationMakesTheCallsInOrderAndSucceeds)
{
  const Registration registration;
  EXPECT_EQ(registration.result, AAX_SUCCESS);
  EXPECT_EQ(registration.EffectCalls(), kEffectCalls);
  EXPECT_TRUE(registration.services.reports.empty());

  const RecordedEffect& effect = registration.Descriptor();
  EXPECT_THAT(effect.names, ElementsAre("ORVANTE"));
  EXPECT_THAT(effect.categories, ElementsAre(AAX_ePlugInCategory_EQ));
  // Procedures are stored as untyped pointers, so the comparison is by address.
  // CreateThroughFactory relies on this entry when it casts the pointer back and calls it.
  EXPECT_EQ(effect.procs.at(kAAX_ProcPtrID_Create_EffectParameters),
            reinterpret_cast<AAX_CProcPtr>(&iplug::IPlugAAX::Create));
  EXPECT_EQ(effect.procs.at(kAAX_ProcPtrID_Create_EffectGUI),
            reinterpret_cast<AAX_CProcPtr>(&iplug::AAX_CEffectGUI_IPLUG::Create));
  EXPECT_THAT(registration.collection.packageNames, ElementsAre("ORVANTE"));
  EXPECT_EQ(registration.collection.manufacturerName, "Quillmere");
  EXPECT_EQ(registration.collection.packageVersion, 0x20000u);
}

TEST(HostDescription, ComponentsDeclareMonoAndStereo)
{
  const Registration registration;
  const RecordedEffect& effect = registration.Descriptor();
  ASSERT_EQ(effect.components.size(), 2u);
  // These three arrays run parallel to the components: index 0 is mono with IEF1 and IEA1, index 1
  // stereo with IEF2 and IEA2.
  const AAX_EStemFormat stems[] = {AAX_eStemFormat_Mono, AAX_eStemFormat_Stereo};
  const AAX_CTypeID native[] = {AAX_FourCC("IEF1"), AAX_FourCC("IEF2")};
  const AAX_CTypeID audioSuite[] = {AAX_FourCC("IEA1"), AAX_FourCC("IEA2")};
  for (size_t i = 0; i < 2; ++i)
  {
    SCOPED_TRACE("component " + std::to_string(i + 1));
    const RecordedComponent& component = *effect.components[i];
    // Fatal on purpose, because the lambda below dereferences the properties.
    ASSERT_NE(component.nativeProperties, nullptr);
    // Get returns an optional, so a property that was not declared shows as nullopt and fails a
    // comparison with any number, 0 included.
    const auto property = [&component](AAX_EProperty id) {
      return component.nativeProperties->Get(id);
    };
    EXPECT_EQ(property(AAX_eProperty_InputStemFormat), stems[i]);
    EXPECT_EQ(property(AAX_eProperty_OutputStemFormat), stems[i]);
    // The cast brings the unsigned four-character code to the signed type in which properties are
    // held.
    EXPECT_EQ(property(AAX_eProperty_ManufacturerID), static_cast<int32_t>(AAX_FourCC("Zdrk")));
    EXPECT_EQ(property(AAX_eProperty_ProductID), static_cast<int32_t>(AAX_FourCC("Vrn1")));
    EXPECT_EQ(property(AAX_eProperty_PlugInID_Native), static_cast<int32_t>(native[i]));
    EXPECT_EQ(property(AAX_eProperty_PlugInID_AudioSuite),
              static_cast<int32_t>(audioSuite[i]));
    EXPECT_EQ(property(AAX_eProperty_CanBypass), 1);
    EXPECT_EQ(property(AAX_eProperty_LatencyContribution), 0);
    // The hybrid stem property must be absent altogether, which is not the same as being present
    // with the value AAX_eStemFormat_None.
    EXPECT_EQ(property(AAX_eProperty_HybridInputStemFormat), std::nullopt);
    EXPECT_TRUE(component.hasAudioIn && component.hasAudioOut);
    EXPECT_FALSE(component.hasSideChainIn);
    EXPECT_EQ(component.numMeters, 0u);
    EXPECT_TRUE(component.auxOutputStems.empty());
    // The transport is the only node: no MIDI in or out.
    ASSERT_EQ(component.midiNodes.size(), 1u);
    EXPECT_EQ(component.midiNodes[0].type, AAX_eMIDINodeType_Transport);
    EXPECT_EQ(component.midiNodes[0].name, "Transport");
    EXPECT_EQ(component.nativeProc, &iplug::AAX_CIPlugParameters::StaticRenderAudio);
  }
}

TEST(HostDescription, NoDescriptorFailsAtOnce)
{
  // The injected kFailure does not come back here: a missing descriptor is told as
  // AAX_ERROR_NULL_OBJECT, and nothing else is called.
  const Registration registration(FailAt("collection.NewDescriptor()"));
  EXPECT_EQ(registration.result, AAX_ERROR_NULL_OBJECT);
  EXPECT_THAT(registration.Calls(), ElementsAre("collection.NewDescriptor()"));
  EXPECT_TRUE(registration.services.reports.empty());
}

// Failures of the effect's own calls do not stop the registration. The codes are gathered with a
// bitwise or, as the last case shows, and an early failure is reported again at later checks: 3
// reports for the name or the category, but 1 for the GUI factory. Two failing calls in the last
// case still give 3, so the count follows the checks and not the failures.
TEST(HostDescription, FailuresAreCombinedReportedAndStillNameTheMaker)
{
  struct Case
  {
    const char* name;
    Inject inject;
    AAX_Result result;
    size_t reports;
    // Whether the call is made, not whether it succeeds: true for the AddEffect case, where the
    // call itself fails.
    bool addEffectCalled;
  };
  const Case cases[] = {
    {"AddCategory", FailAt("descriptor.AddCategory(1)"), kFailure, 3, false},
    {"AddName", FailAt("descriptor.AddName(ORVANTE)"), kFailure, 3, false},
    {"GUI factory", FailAt("descriptor.AddProcPtr(1)"), kFailure, 1, false},
    {"AddEffect", FailAt(kEffectCalls[10]), kFailure, 1, true},
    {"AddPackageName", FailAt("collection.AddPackageName(ORVANTE)"), AAX_SUCCESS, 0, true},
    {"SetManufacturerName", FailAt(kEffectCalls[11]), AAX_SUCCESS, 0, true},
    {"AddCategory and data-model factory",
     [](size_t, const std::string& call) {
       return call == "descriptor.AddCategory(1)"   ? AAX_ERROR_NULL_OBJECT
              : call == "descriptor.AddProcPtr(0)" ? AAX_ERROR_INVALID_CHUNK_ID
                                                    : AAX_SUCCESS;
     },
     AAX_ERROR_NULL_OBJECT | AAX_ERROR_INVALID_CHUNK_ID, 3, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const Registration registration(c.inject);
    EXPECT_EQ(registration.result, c.result);
    // Checked before the loop, which would pass without looking at anything if there were no
    // reports.
    ASSERT_EQ(registration.services.reports.size(), c.reports);
    for (const RecordingHostServices::Report& report : registration.services.reports)
    {
      EXPECT_EQ(report.note, "err == AAX_SUCCESS");
      EXPECT_EQ(report.flags, 1);
    }
    // An effect is kept only when the result is success. The two cases whose failure is ignored
    // therefore still leave one.
    EXPECT_EQ(registration.collection.effects.size(), c.result == AAX_SUCCESS ? 1u : 0u);
    // Both components are described, and the maker and version set, whatever failed.
    std::vector<std::string> expected = kEffectCalls;
    // Index 10 is AddEffect, which is skipped once an earlier call has failed. The other twelve
    // calls stay, in the same order.
    if (!c.addEffectCalled)
      expected.erase(expected.begin() + 10);
    EXPECT_EQ(registration.EffectCalls(), expected);
  }
}

// The opposite of the case above: here the failing call is the last one made, nothing is reported
// and the maker stays unset.
TEST(HostDescription, FailureInsideAComponentEndsTheRegistration)
{
  const Registration registration(FailAt("component.AddAudioOut(1)"));
  EXPECT_EQ(registration.result, kFailure);
  EXPECT_EQ(registration.Calls().back(), "component.AddAudioOut(1)");
  EXPECT_TRUE(registration.services.reports.empty());
  EXPECT_FALSE(registration.collection.manufacturerName.has_value());
}

// A failure at each call in turn: whatever fails, the registration fails with its code, except
// for the calls whose results are ignored; a failure inside a component stops everything.
TEST(HostDescription, FailureAtAnyCall)
{
  // Copied rather than bound to a reference, since the temporary Registration and its log are gone
  // at the end of this statement. This run without failures supplies the calls to go through.
  const std::vector<std::string> calls = Registration().Calls();
  for (size_t k = 0; k < calls.size(); ++k)
  {
    const std::string& failing = calls[k];
    SCOPED_TRACE(std::to_string(k) + " " + failing);
    // Fails by position and not by text, because some texts occur twice:
    // "descriptor.NewComponentDescriptor()" comes once for each component, and each occurrence
    // needs its own run. Index k names the same call as in the first run, as nothing before it has
    // failed.
    const Registration registration(
      [k](size_t index, const std::string&) { return index == k ? kFailure : AAX_SUCCESS; });
    const bool ignored = failing.rfind("collection.AddPackageName", 0) == 0 ||
                         failing.rfind("collection.SetManufacturerName", 0) == 0 ||
                         failing.rfind("collection.SetPackageVersion", 0) == 0;
    // Calls that hand out an object report failure as AAX_ERROR_NULL_OBJECT, whatever code was
    // injected. The others pass their own code on.
    if (failing == "collection.NewDescriptor()")
      EXPECT_EQ(registration.result, AAX_ERROR_NULL_OBJECT);
    else if (failing.rfind("descriptor.NewComponentDescriptor", 0) == 0 ||
             failing.rfind("component.NewPropertyMap", 0) == 0)
      EXPECT_EQ(registration.result, AAX_ERROR_NULL_OBJECT);
    else
      EXPECT_EQ(registration.result, ignored ? AAX_SUCCESS : kFailure);

    if (InsideComponent(failing))
    {
      // Calls 0 to k were made and none after, so the failing call is the last in the log.
      EXPECT_EQ(registration.Calls().size(), k + 1);
      EXPECT_TRUE(registration.services.reports.empty());
    }
    else if (failing != "collection.NewDescriptor()")
    {
      // An earlier failure skips AddEffect; the maker and the version come last all the same.
      const bool skipsAddEffect = !ignored && failing.rfind("collection.AddEffect", 0) != 0;
      // One call fewer when AddEffect is skipped, for example after descriptor.AddProcPtr(0)
      // fails. When AddEffect itself fails it was still made, so the count stays full.
      EXPECT_EQ(registration.Calls().size(), calls.size() - (skipsAddEffect ? 1 : 0));
      EXPECT_EQ(registration.Calls().back(), calls.back());
      EXPECT_EQ(registration.services.reports.empty(), ignored);
      EXPECT_EQ(registration.collection.effects.empty(), !ignored);
    }
  }
}

TEST(HostDescription, WithoutAssertionServiceFailuresStayUnreported)
{
  // Set up by hand because Registration passes its services along, and this test needs a null
  // pointer in their place. The failure code must still be returned.
  RecordingCollection collection;
  collection.log.inject = FailAt("descriptor.AddCategory(1)");
  EXPECT_EQ(ACFRegisterPlugin(&collection, nullptr), kFailure);
  EXPECT_EQ(ACFRegisterPlugin(nullptr, nullptr), AAX_ERROR_NULL_OBJECT);
}

TEST(HostDescription, StemFormatForEveryChannelCount)
{
  // Indexed by channel count, 0 to 17. A format holds an index in its upper 16 bits and the
  // channel count in its lower 16: stereo is 1 * 65536 + 2 = 65538, and mono is 0 * 65536 + 1.
  // Counts with no format, 11 to 15 and 17, give AAX_eStemFormat_None, which is -100 * 65536 =
  // -6553600 and so holds a channel count of 0.
  const int32_t expected[] = {
    AAX_eStemFormat_None, 1,           65536 + 2,   2 * 65536 + 3, 14 * 65536 + 4,
    5 * 65536 + 5,        6 * 65536 + 6, 11 * 65536 + 7, 12 * 65536 + 8, 18 * 65536 + 9,
    13 * 65536 + 10,      -6553600,    -6553600,    -6553600,      -6553600,
    -6553600,             19 * 65536 + 16, -6553600};
  for (int channels = 0; channels <= 17; ++channels)
    EXPECT_EQ(StemFormatForChannels(channels), expected[channels]) << channels << " channels";
  // Pins the two constants as numbers, since the table above mixes names and literals.
  EXPECT_EQ(AAX_eStemFormat_None, -6553600);
  EXPECT_EQ(AAX_eStemFormat_Stereo, 65538);
}

TEST(HostDescription, SetupStepFillsTheRecordFromTheConfiguration)
{
  // A record that no setup step has touched. These defaults show which values asserted further
  // down come from SetupConfiguration, such as the channel masks going from 0xFFFF to 1.
  const iplug::AAX_SIPlugSetupInfo defaults;
  EXPECT_EQ(defaults.mManufacturerID, AAX_FourCC("none"));
  EXPECT_EQ(defaults.mAudioSuiteID, AAX_FourCC("none"));
  EXPECT_EQ(defaults.mInputMIDIChannelMask, 0xFFFFu);
  EXPECT_STREQ(defaults.mInputMIDINodeName, "InputMIDI");
  EXPECT_STREQ(defaults.mGlobalMIDINodeName, "GlobalMIDI");
  EXPECT_STREQ(defaults.mTransportMIDINodeName, "Transport");
  EXPECT_TRUE(defaults.mCanBypass);
  EXPECT_FALSE(defaults.mNeedsTransport);
  EXPECT_EQ(defaults.mHybridOutputStemFormat, AAX_eStemFormat_None);
  // Unused slots hold mono and not None, so the formats alone do not tell how many extra stems
  // there are; mNumAuxOutputStems does.
  EXPECT_EQ(defaults.mAuxOutputStemFormats[31], AAX_eStemFormat_Mono);

  // Three output buses: the second and third become extra output stems.
  const iplug::IOConfig config{{2}, {2, 1, 6}};
  iplug::AAX_SIPlugSetupInfo setup;
  AuxOutputStemNames names;
  SetupConfiguration(config, AAX_FourCC("IEF2"), AAX_FourCC("IEA2"), "ORVANTE Midi", names, setup);
  EXPECT_EQ(setup.mInputStemFormat, AAX_eStemFormat_Stereo);
  EXPECT_EQ(setup.mOutputStemFormat, AAX_eStemFormat_Stereo);
  // The first of the three buses is the main output, leaving 2. Slot i describes bus i + 2,
  // counted from one: slot 0 is the mono bus "Output 2", slot 1 the six-channel bus "Output 3".
  EXPECT_EQ(setup.mNumAuxOutputStems, 2);
  EXPECT_EQ(setup.mAuxOutputStemFormats[0], AAX_eStemFormat_Mono);
  EXPECT_EQ(setup.mAuxOutputStemFormats[1], 6 * 65536 + 6);
  EXPECT_STREQ(setup.mAuxOutputStemNames[0], "Output 2");
  EXPECT_STREQ(setup.mAuxOutputStemNames[1], "Output 3");
  EXPECT_EQ(setup.mPluginID, AAX_FourCC("IEF2"));
  EXPECT_EQ(setup.mAudioSuiteID, AAX_FourCC("IEA2"));
  EXPECT_STREQ(setup.mOutputMIDINodeName, "ORVANTE Midi");
  EXPECT_EQ(setup.mInputMIDIChannelMask, 1u);
  EXPECT_EQ(setup.mOutputMIDIChannelMask, 1u);
  // The MIDI node name is stored although no MIDI node is wanted. The name does not switch the
  // node on.
  EXPECT_FALSE(setup.mNeedsInputMIDI || setup.mNeedsOutputMIDI);
  EXPECT_TRUE(setup.mNeedsTransport);
}

// Makes a new instance the way a host does, through the registered pointer. The caller initializes
// it and ends it with Release.
AAX_CEffectParameters* CreateThroughFactory(const RecordedEffect& effect)
{
  // The cast must name the signature the procedure was registered with, no arguments and a pointer
  // result. The last pair of parentheses makes the call.
  return reinterpret_cast<AAX_CEffectParameters* (*)()>(
    effect.procs.at(kAAX_ProcPtrID_Create_EffectParameters))();
}

TEST(HostDescription, HostSeesTwentyContinuousParametersThenTheMasterBypass)
{
  const Registration registration;
  AAX_CEffectParameters* instance = CreateThroughFactory(registration.Descriptor());
  ProbeController controller;
  instance->Initialize(&controller);

  // The extra one is the master bypass, after the plug-in's own parameters. Fatal, because the
  // loop dereferences what GetParameter returns for each index.
  ASSERT_EQ(instance->NumParameters(), kNumParams + 1);
  for (int i = 0; i < kNumParams; ++i)
  {
    const ParameterSpec& row = kParameterTable[static_cast<size_t>(i)];
    const AAX_CParameter& p = *instance->GetParameter(i);
    // IDs count from 1 while indices count from 0: table row 0 has ID "1", and ID "14" below is
    // row 13.
    EXPECT_EQ(p.mID, std::to_string(i + 1));
    EXPECT_EQ(p.mName, row.name);
    EXPECT_EQ(p.mDefaultValue, row.defaultValue) << row.name;
    EXPECT_EQ(p.mMinValue, row.min) << row.name;
    EXPECT_EQ(p.mMaxValue, row.max) << row.name;
    EXPECT_EQ(p.mLabel, row.label) << row.name;
    EXPECT_EQ(p.mNumSteps, 128);
    EXPECT_EQ(p.mType, AAX_eParameterType_Continuous);
  }
  EXPECT_DOUBLE_EQ(instance->GetParameter("14")->mNormalizedValue, 1.0); // "Lowpass-Filter" 20 kHz
  const AAX_CParameter& bypass = *instance->GetParameter(kNumParams);
  EXPECT_EQ(bypass.mID, "MasterBypassID");
  EXPECT_EQ(bypass.mName, "Master Bypass");

  // Starts outside the normalized range of 0 to 1, so a getter that wrote nothing would show. 0.25
  // is exact in binary, which allows the exact comparison.
  double value = -1.0;
  EXPECT_EQ(instance->SetParameterNormalizedValue("3", 0.25), AAX_SUCCESS);
  EXPECT_EQ(instance->GetParameterNormalizedValue("3", &value), AAX_SUCCESS);
  EXPECT_EQ(value, 0.25);
  // The bypass is found by its own ID, "MasterBypassID", so the number after the last plug-in
  // parameter belongs to nothing.
  EXPECT_EQ(instance->SetParameterNormalizedValue("21", 0.5), AAX_ERROR_INVALID_PARAMETER_ID);
  instance->Release();

  AAX_IEffectGUI* gui = reinterpret_cast<AAX_IEffectGUI* (*)()>(
    registration.Descriptor().procs.at(kAAX_ProcPtrID_Create_EffectGUI))();
  ASSERT_NE(gui, nullptr);
  gui->Release();
}

// The host renders a component through the procedure it registered: the same samples as the
// framework's render call gives.
TEST(HostDescription, RegisteredProcedureRendersEachComponent)
{
  const Registration registration;
  const RecordedEffect& effect = registration.Descriptor();
  ProbeController controller;
  for (const RecordedComponent* component : effect.components)
  {
    // Taken from what the component declared, not from its position: mono gives 1 and stereo,
    // 65538, gives 2. value() throws if the property is absent.
    const int channels =
      AAX_StemFormatChannelCount(static_cast<AAX_EStemFormat>(
        component->nativeProperties->Get(AAX_eProperty_InputStemFormat).value()));
    SCOPED_TRACE(std::to_string(channels) + " channels");
    // Two instances, because rendering changes an instance's state: one instance rendering both
    // ways would start its second render from what the first left behind. The downcast holds
    // because the registered factory is IPlugAAX::Create.
    auto* direct = static_cast<iplug::IPlugAAX*>(CreateThroughFactory(effect));
    auto* hosted = static_cast<iplug::AAX_CIPlugParameters*>(CreateThroughFactory(effect));
    direct->Initialize(&controller);
    hosted->Initialize(&controller);

    constexpr int kFrames = 300;
    // Two channels of buffers even for mono, so both pointers in the arrays below are valid. Only
    // the channels of the component are compared.
    std::vector<std::vector<float>> in(2, std::vector<float>(kFrames));
    std::vector<std::vector<float>> outDirect(2, std::vector<float>(kFrames));
    std::vector<std::vector<float>> outHosted(2, std::vector<float>(kFrames));
    float* inputs[2];
    float* directOutputs[2];
    float* hostedOutputs[2];
    for (int c = 0; c < 2; ++c)
    {
      inputs[c] = in[c].data();
      directOutputs[c] = outDirect[c].data();
      hostedOutputs[c] = outHosted[c].data();
    }
    int32_t numSamples = kFrames;
    // The static procedure has no object of its own, so the instance to render and its channel
    // count travel in the context's private data.
    iplug::AAX_SIPlugPrivateData data{hosted, channels};
    iplug::AAX_SIPlugRenderInfo context{inputs, hostedOutputs, &numSamples, &data};
    // The procedure takes a range of context pointers, begin and one past the end. A single entry
    // makes it render one instance.
    void* instances[] = {&context};
    for (int block = 0; block < 4; ++block)
    {
      // The phase runs on across blocks: block 1 starts at sample 300, where block 0 stopped, so
      // state carried from block to block is compared too. The second channel has twice the
      // frequency, which would expose swapped channels. The samples are rewritten in place,
      // keeping the input pointers valid.
      for (int c = 0; c < 2; ++c)
        for (int n = 0; n < kFrames; ++n)
          in[c][n] = static_cast<float>(0.3 * std::sin(0.01 * (block * kFrames + n) * (c + 1)));
      direct->RenderAudio(inputs, directOutputs, channels, kFrames);
      component->nativeProc(instances, instances + 1);
      for (int c = 0; c < channels; ++c)
        ASSERT_EQ(outHosted[c], outDirect[c]) << "block " << block << ", channel " << c;
    }
    direct->Release();
    hosted->Release();
  }
}

// Runs the host program through the shell and returns its standard output, with the exit code in
// status. Error output is discarded, so tests see failures through the code alone.
std::string RunHost(const std::string& arguments, int& status)
{
  std::string output;
  const std::string command = std::string(ORVANTE_HOST_PATH) + " " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  // fread gives 0 at the end of the output. Appending by length matters because the buffer has no
  // terminator, and longer output arrives in several pieces.
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.append(buffer, n);
  // pclose waits for the program and returns a wait status, from which WEXITSTATUS takes the exit
  // code.
  status = WEXITSTATUS(pclose(pipe));
  return output;
}

TEST(DescribeCommand, JsonHoldsWhatTheHostLearns)
{
  int status = -1;
  const std::string json = RunHost("describe --json", status);
  EXPECT_EQ(status, 0);
  EXPECT_THAT(json, testing::StartsWith("{\"names\":[\"ORVANTE\"],\"categories\":[1],"));
  // The stereo component. The transport is told by its own flag, so midiNodes is empty here
  // although the component registers a transport node.
  EXPECT_THAT(json, testing::HasSubstr("\"inputChannels\":2,\"outputChannels\":2,"
                                       "\"inputStemFormat\":65538,\"outputStemFormat\":65538,"
                                       "\"manufacturerID\":\"Zdrk\",\"productID\":\"Vrn1\","
                                       "\"nativeID\":\"IEF2\",\"audioSuiteID\":\"IEA2\","
                                       "\"canBypass\":true,\"usesTransport\":true,"
                                       "\"midiNodes\":[],\"latency\":0}"));
  EXPECT_THAT(json, testing::HasSubstr(std::string("\"effectID\":\"") + kBundleID +
                                       "\",\"manufacturer\":\"Quillmere\",\"version\":\"2.0.0\""));
  EXPECT_THAT(json, testing::HasSubstr("{\"id\":\"13\",\"name\":\"Highpass-Filter\",\"default\":20,"
                                       "\"min\":20,\"max\":650,\"steps\":128,"
                                       "\"type\":\"continuous\",\"label\":\"Hz\"}"));
  EXPECT_THAT(json, testing::HasSubstr("{\"id\":\"MasterBypassID\",\"name\":\"Master Bypass\""));
  // Closes the last parameter, the parameter array and the root object, then ends the line, so
  // nothing may follow the JSON.
  EXPECT_THAT(json, testing::EndsWith("}]}\n"));
}

TEST(DescribeCommand, TextAndErrors)
{
  int status = -1;
  const std::string text = RunHost("describe", status);
  EXPECT_EQ(status, 0);
  EXPECT_THAT(text, testing::HasSubstr("version              2.0.0\n"));
  EXPECT_THAT(text, testing::HasSubstr("  native type        'IEF1'\n"));
  EXPECT_THAT(text, testing::HasSubstr("MasterBypassID   Master Bypass"));

  // The output is dropped on purpose: an unknown option is judged by its exit code, 2, as opposed
  // to 0 for the run above.
  RunHost("describe --bogus", status);
  EXPECT_EQ(status, 2);
}
} // namespace
