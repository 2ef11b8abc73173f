// The parameter table as the host and the editor see it, and the derived members it drives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Math.h"
#include "Probe.h"
#include "Session.h"

using iplug::IParam;

namespace
{
// The expected definition of one parameter. Comparisons are exact, so the numbers must be the very
// doubles the plug-in passes when it defines the parameter.
struct TableRow
{
  int index;
  const char* name;
  IParam::EParamType type;
  double defaultValue, min, max, step;
  const char* label;
  // Display texts for the values 0, 1, 2 and so on; empty where the value is shown as a number.
  std::vector<std::string> texts;
};

// Later tests look up names here by parameter number for their failure messages, so the rows must
// stand in the order of the parameter indices.
const std::vector<TableRow> kTable = {
  {kLowFreq, "Low Frequency", IParam::kTypeInt, 0, 0, 3, 1, "", {"35Hz", "60Hz", "110Hz", "220Hz"}},
  {kLowGain, "Low Gain", IParam::kTypeDouble, 0, -18, 18, 0.1, "dB", {}},
  {kLowBlend, "Low Blend", IParam::kTypeDouble, 50, 0, 100, 1, "%", {}},
  {kMidBFreq, "Mid B Frequency", IParam::kTypeInt, 0, 0, 5, 1, "",
   {".36kHz", ".7kHz", "1.6kHz", "3.6kHz", "4.8kHz", "7.2kHz"}},
  {kMidBGain, "Mid B Gain", IParam::kTypeDouble, 0, -18, 18, 0.1, "dB", {}},
  {kMidBBlend, "Mid B Blend", IParam::kTypeDouble, 50, 0, 100, 1, "%", {}},
  {kMidAFreq, "Mid A Frequency", IParam::kTypeInt, 0, 0, 5, 1, "",
   {".36kHz", ".7kHz", "1.6kHz", "3.6kHz", "4.8kHz", "7.2kHz"}},
  {kMidAGain, "Mid A Gain", IParam::kTypeDouble, 0, -18, 18, 0.1, "dB", {}},
  {kMidABlend, "Mid A Blend", IParam::kTypeDouble, 50, 0, 100, 1, "%", {}},
  {kHighFreq, "High Frequency", IParam::kTypeInt, 0, 0, 4, 1, "",
   {"5kHz", "7kHz", "10kHz", "12.5kHz", "15kHz"}},
  {kHighGain, "High Gain", IParam::kTypeDouble, 0, -18, 18, 0.1, "dB", {}},
  {kHighBlend, "High Blend", IParam::kTypeDouble, 50, 0, 100, 1, "%", {}},
  {kHighpass, "Highpass-Filter", IParam::kTypeDouble, 20, 20, 650, 1, "Hz", {}},
  {kLowpass, "Lowpass-Filter", IParam::kTypeDouble, 20, 8, 20, 0.1, "kHz", {}},
  {kInput, "Input", IParam::kTypeDouble, 50, 0, 100, 1, "%", {}},
  {kOutput, "Output", IParam::kTypeDouble, 0, -24, 24, 0.1, "dB", {}},
  {kTrim, "Trim", IParam::kTypeDouble, 0, -24, 24, 0.1, "dB", {}},
  {kBypass, "Bypass", IParam::kTypeInt, 1, 0, 1, 1, "", {}},
  {kOversampling, "Oversampling", IParam::kTypeInt, 0, 0, 1, 1, "",
   {"Oversampling Off", "Oversampling On"}},
  {kBlendLink, "Blend Link", IParam::kTypeInt, 0, 0, 1, 1, "", {"Blend Link Off", "Blend Link On"}},
};

// Value and label as one string, with display texts in place of the number where the parameter has
// them.
std::string Display(const IParam& param)
{
  WDL_String text;
  param.GetDisplayWithLabel(text, true);
  return text.Get();
}
} // namespace

TEST(ParameterTable, EveryParameterAsDefined)
{
  Probe plug;
  // Stops the test on a mismatch, before the rows are used to look up parameters.
  ASSERT_EQ(plug.NParams(), kNumParams);
  for (const TableRow& row : kTable)
  {
    SCOPED_TRACE(row.name);
    const IParam& p = *plug.GetParam(row.index);
    EXPECT_STREQ(p.GetName(), row.name);
    EXPECT_EQ(p.Type(), row.type);
    EXPECT_EQ(p.GetDefault(), row.defaultValue);
    EXPECT_EQ(p.Value(), row.defaultValue);
    EXPECT_EQ(p.GetMin(), row.min);
    EXPECT_EQ(p.GetMax(), row.max);
    EXPECT_EQ(p.GetStep(), row.step);
    EXPECT_STREQ(p.GetLabel(), row.label);
    EXPECT_STREQ(p.GetGroup(), "");
    EXPECT_EQ(p.Unit(), IParam::kUnitCustom);
    // Only the integer parameters are stepped, which InitInt adds by itself.
    EXPECT_EQ(p.GetStepped(), row.type == IParam::kTypeInt);
    // Masks out the stepped flag checked just above, so that any other flag fails the test.
    EXPECT_EQ(p.GetFlags() & ~IParam::kFlagStepped, 0);
    // An assertion rather than an expectation, because the loop below reads as many texts as the
    // row lists.
    ASSERT_EQ(p.NDisplayTexts(), static_cast<int>(row.texts.size()));
    for (size_t v = 0; v < row.texts.size(); ++v)
      EXPECT_EQ(p.GetDisplayText(static_cast<double>(v)), row.texts[v]);
  }
}

TEST(ParameterTable, ShapesMapNormalisedPositions)
{
  Probe plug;
  const IParam& highpass = *plug.GetParam(kHighpass);
  // The highpass follows a curve: half travel gives 20 + 630 * 0.25 = 177.5, where a straight line
  // would give 335. The next line checks the way back.
  EXPECT_DOUBLE_EQ(highpass.FromNormalized(0.5), 177.5);
  EXPECT_DOUBLE_EQ(highpass.GetShape().ValueToNormalized(177.5, highpass), 0.5);
  // The two filters rest at opposite ends of their travel: the highpass default of 20 is its
  // minimum, the lowpass default of 20 its maximum.
  EXPECT_EQ(highpass.GetNormalized(), 0.0);
  EXPECT_EQ(plug.GetParam(kLowpass)->GetNormalized(), 1.0);
  // Gain and lowpass are linear, so half travel is the plain midpoint: 0 between -18 and 18, 14
  // between 8 and 20.
  EXPECT_DOUBLE_EQ(plug.GetParam(kLowGain)->FromNormalized(0.5), 0.0);
  EXPECT_DOUBLE_EQ(plug.GetParam(kLowpass)->FromNormalized(0.5), 14.0);
  // Stepped: snapped to the nearest whole position.
  EXPECT_EQ(plug.GetParam(kLowFreq)->FromNormalized(0.5), 2.0);
}

TEST(ParameterTable, ConstrainSnapsSteppedValuesAndClamps)
{
  Probe plug;
  const IParam& lowFreq = *plug.GetParam(kLowFreq);
  const IParam& lowGain = *plug.GetParam(kLowGain);
  // A half rounds up, so 2.5 becomes 3. The next two results are held at the ends of the range:
  // -0.5 gives 0, and 3.7 gives 3 although its nearest whole number is 4.
  EXPECT_EQ(lowFreq.Constrain(2.5), 3.0);
  EXPECT_EQ(lowFreq.Constrain(-0.5), 0.0);
  EXPECT_EQ(lowFreq.Constrain(3.7), 3.0);
  EXPECT_EQ(lowGain.Constrain(0.05), 0.05); // continuous: never snapped to its step
  EXPECT_EQ(lowGain.Constrain(30.0), 18.0);
  EXPECT_EQ(lowGain.Constrain(-30.0), -18.0);
  // NaN comes through the limits unchanged, so Constrain cannot serve as the guard against
  // non-finite values; the IncomingValues tests cover where those are refused.
  EXPECT_TRUE(std::isnan(lowGain.Constrain(std::numeric_limits<double>::quiet_NaN())));
}

TEST(ParameterTable, DisplayTextsWithLabels)
{
  Probe plug;
  EXPECT_EQ(Display(*plug.GetParam(kLowGain)), "0.0 dB");
  EXPECT_EQ(Display(*plug.GetParam(kLowBlend)), "50 %");
  EXPECT_EQ(Display(*plug.GetParam(kLowFreq)), "35Hz");
  EXPECT_EQ(Display(*plug.GetParam(kOversampling)), "Oversampling Off");
  // Bypass has no display texts, so its bare number appears.
  EXPECT_EQ(Display(*plug.GetParam(kBypass)), "1");
  EXPECT_EQ(Display(*plug.GetParam(kLowpass)), "20.0 kHz");
  plug.SetPlain(kHighpass, 177.5);
  // 177.5 and the -6.25 below are exact in binary and lie halfway between two printable values.
  // The expected texts take the even digit: 178, and -6.2 rather than -6.3.
  EXPECT_EQ(Display(*plug.GetParam(kHighpass)), "178 Hz");
  plug.SetPlain(kOutput, -6.25);
  EXPECT_EQ(Display(*plug.GetParam(kOutput)), "-6.2 dB");
}

// No OnParamChange is called here, so the members must already agree with the defaults when the
// constructor returns. A chain started before the first change would otherwise run on other
// values.
TEST(DerivedMembers, ConstructionValuesFromTheDefaults)
{
  Probe plug;
  // The first number is the switch position, one above the parameter's value; the second is the
  // frequency in Hz.
  EXPECT_EQ(plug.mLowSwitch.load(), (BandSwitch{1, 35}));
  EXPECT_EQ(plug.mMidASwitch.load(), (BandSwitch{1, 360}));
  EXPECT_EQ(plug.mMidBSwitch.load(), (BandSwitch{1, 360}));
  // The frequency need not equal the display text: this position reads 5kHz and holds 3333.
  EXPECT_EQ(plug.mHighSwitch.load(), (BandSwitch{1, 3333}));
  for (auto* db : {&plug.mLowGainDb, &plug.mMidAGainDb, &plug.mMidBGainDb, &plug.mHighGainDb})
    EXPECT_EQ(db->load(), 0.0);
  for (auto* pot : {&plug.mLowGainPot, &plug.mMidAGainPot, &plug.mMidBGainPot, &plug.mHighGainPot})
    EXPECT_EQ(pot->load(), 0.5);
  for (auto* blend : {&plug.mLowBlend, &plug.mMidABlend, &plug.mMidBBlend, &plug.mHighBlend})
    EXPECT_EQ(blend->load(), 50.0);
  EXPECT_EQ(plug.mHighpassHz.load(), 20.0);
  EXPECT_EQ(plug.mLowpassKHz.load(), 20.0);
  EXPECT_EQ(plug.mInputPercent.load(), 50.0);
  // Input at 50 puts both drives at -16 dB, halfway between -56 and 24, and 10^(-16/20) is
  // 0.158489.
  EXPECT_EQ(plug.mDriveA.load(), 0.15848931924611134);
  EXPECT_EQ(plug.mDriveB.load(), 0.15848931924611134);
  EXPECT_EQ(plug.mOutputGain.load(), 1.0);
  EXPECT_EQ(plug.mTrimGain.load(), 1.0);
  EXPECT_EQ(plug.mActive.load(), 1);
  // The factor is 0, not 1, while oversampling is off.
  EXPECT_EQ(plug.mOversampleFactor.load(), 0);
  EXPECT_EQ(plug.mLatencySamples.load(), 32);
  EXPECT_EQ(plug.mBlendLink.load(), 0);
}

namespace
{
// One parameter value stored straight into the parameter object (bypassing its constraints, as
// a broken framework guarantee would), then the plug-in's reaction.
struct ChangeCase
{
  const char* what;
  int index;
  double value;
  // Runs after OnParamChange, on a plug-in in which only this parameter was changed.
  std::function<void(Probe&)> check;
};

// Decibels to linear gain: -24 gives about 0.063. The results are compared with EXPECT_EQ, so even
// a difference in the last bit between this and the plug-in's own conversion would fail.
double Db(double db) { return Exp10(db / 20.0); }
} // namespace

// Each case shows either how a value is mapped or that a value outside the expected set leaves the
// construction values standing.
TEST(DerivedMembers, OnParamChangeMapsEachParameter)
{
  const std::vector<ChangeCase> cases = {
    {"Mid A Frequency 3 is 3200 Hz", kMidAFreq, 3,
     [](Probe& p) { EXPECT_EQ(p.mMidASwitch.load(), (BandSwitch{4, 3200})); }},
    {"Mid B Frequency 3", kMidBFreq, 3,
     [](Probe& p) { EXPECT_EQ(p.mMidBSwitch.load(), (BandSwitch{4, 3200})); }},
    {"High Frequency 4", kHighFreq, 4,
     [](Probe& p) { EXPECT_EQ(p.mHighSwitch.load(), (BandSwitch{5, 10000})); }},
    {"Low Frequency truncates 2.9", kLowFreq, 2.9,
     [](Probe& p) { EXPECT_EQ(p.mLowSwitch.load(), (BandSwitch{3, 110})); }},
    {"Low Frequency 4 is out of the table", kLowFreq, 4,
     [](Probe& p) { EXPECT_EQ(p.mLowSwitch.load(), (BandSwitch{1, 35})); }},
    {"Low Frequency -1 is out of the table", kLowFreq, -1,
     [](Probe& p) { EXPECT_EQ(p.mLowSwitch.load(), (BandSwitch{1, 35})); }},
    {"Low Frequency beyond int32", kLowFreq, 4294967296.0,
     [](Probe& p) { EXPECT_EQ(p.mLowSwitch.load(), (BandSwitch{1, 35})); }},
    {"Low Frequency NaN", kLowFreq, std::numeric_limits<double>::quiet_NaN(),
     [](Probe& p) { EXPECT_EQ(p.mLowSwitch.load(), (BandSwitch{1, 35})); }},
    {"Low Gain -18", kLowGain, -18,
     [](Probe& p) {
       // The low band's pot runs from 0.01 at -18 dB through 0.5 at 0 dB to 0.99 at 18 dB. The mid
       // bands run the other way, and their low end is 1 - 0.99 in doubles, hence
       // 0.010000000000000009 in the cases below. The high band reaches 1.0 at 18 dB.
       EXPECT_EQ(p.mLowGainDb.load(), -18.0);
       EXPECT_EQ(p.mLowGainPot.load(), 0.01);
     }},
    {"Low Gain 18", kLowGain, 18, [](Probe& p) { EXPECT_EQ(p.mLowGainPot.load(), 0.99); }},
    {"Mid A Gain 18", kMidAGain, 18,
     [](Probe& p) { EXPECT_EQ(p.mMidAGainPot.load(), 0.010000000000000009); }},
    {"Mid A Gain -18", kMidAGain, -18, [](Probe& p) { EXPECT_EQ(p.mMidAGainPot.load(), 0.99); }},
    {"Mid B Gain 18", kMidBGain, 18,
     [](Probe& p) { EXPECT_EQ(p.mMidBGainPot.load(), 0.010000000000000009); }},
    {"High Gain 0", kHighGain, 0, [](Probe& p) { EXPECT_EQ(p.mHighGainPot.load(), 0.5); }},
    {"High Gain 18", kHighGain, 18, [](Probe& p) { EXPECT_EQ(p.mHighGainPot.load(), 1.0); }},
    {"Gains are not clamped", kMidBGain, 30,
     [](Probe& p) { EXPECT_EQ(p.mMidBGainDb.load(), 30.0); }},
    {"Input 0", kInput, 0,
     [](Probe& p) {
       // The two drives move in opposite directions as Input turns, each over 80 dB: at 0 A is
       // lowest and B highest, and at 100 they have changed places.
       EXPECT_EQ(p.mDriveA.load(), Db(-56.0));
       EXPECT_EQ(p.mDriveB.load(), Db(24.0));
       EXPECT_EQ(p.mInputPercent.load(), 0.0);
     }},
    {"Input 100", kInput, 100,
     [](Probe& p) {
       EXPECT_EQ(p.mDriveA.load(), Db(24.0));
       EXPECT_EQ(p.mDriveB.load(), Db(-56.0));
     }},
    {"Output -24", kOutput, -24, [](Probe& p) { EXPECT_EQ(p.mOutputGain.load(), Db(-24.0)); }},
    {"Trim 6", kTrim, 6, [](Probe& p) { EXPECT_EQ(p.mTrimGain.load(), Db(6.0)); }},
    {"Highpass in Hz", kHighpass, 650, [](Probe& p) { EXPECT_EQ(p.mHighpassHz.load(), 650.0); }},
    {"Lowpass in kHz", kLowpass, 8, [](Probe& p) { EXPECT_EQ(p.mLowpassKHz.load(), 8.0); }},
    {"Blends in percent", kHighBlend, 30, [](Probe& p) { EXPECT_EQ(p.mHighBlend.load(), 30.0); }},
    {"Oversampling 1", kOversampling, 1,
     [](Probe& p) {
       // The factor and the latency must change together. The 64 added samples match an up and a
       // down filter of 129 taps, each delaying by 64 samples at twice the rate.
       EXPECT_EQ(p.mOversampleFactor.load(), 2);
       EXPECT_EQ(p.mLatencySamples.load(), 96);
     }},
    {"Oversampling 2 changes nothing", kOversampling, 2,
     [](Probe& p) {
       // The parameter holds 2, yet both members keep what construction gave them.
       EXPECT_EQ(p.mOversampleFactor.load(), 0);
       EXPECT_EQ(p.mLatencySamples.load(), 32);
     }},
    {"Bypass 0", kBypass, 0, [](Probe& p) { EXPECT_EQ(p.mActive.load(), 0); }},
    {"Bypass -1 changes nothing", kBypass, -1, [](Probe& p) { EXPECT_EQ(p.mActive.load(), 1); }},
    {"Blend Link 1", kBlendLink, 1, [](Probe& p) { EXPECT_EQ(p.mBlendLink.load(), 1); }},
  };
  for (const ChangeCase& c : cases)
  {
    SCOPED_TRACE(c.what);
    // A fresh plug-in for every case, so no earlier change can be mistaken for this one's effect.
    Probe plug;
    // Redefining the parameter with a huge range lets values such as 4, 2.9 or NaN stand where the
    // real definition would limit or round them. The members are still untouched at this point, so
    // OnParamChange is called by hand.
    plug.GetParam(c.index)->InitDouble("unconstrained", c.value, -1e300, 1e300, 1.0);
    plug.OnParamChange(c.index);
    c.check(plug);
  }
}

TEST(DerivedMembers, IndicesOutsideTheTableChangeNothing)
{
  Probe plug;
  // Leaves a change pending that no member has seen. Should a stray index be taken for Low Gain,
  // the member would become 6 and show it.
  plug.GetParam(kLowGain)->Set(6.0);
  // The table has twenty rows, so 20 is the first index past its end.
  plug.OnParamChange(20);
  plug.OnParamChange(-1);
  EXPECT_EQ(plug.mLowGainDb.load(), 0.0);
}

// A switch holds position and frequency as a pair. A torn read would mix two rows, such as
// position 4 with 360 Hz, and match none of those listed.
TEST(DerivedMembers, ReadersSeeWholeValuesWhileAnotherThreadChangesThem)
{
  Probe plug;
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int i = 0; i < 20000; ++i)
      plug.SetPlain(kMidAFreq, i % 6);
    // Set last, so the reader keeps loading for as long as changes are being made.
    done = true;
  });
  const std::vector<BandSwitch> rows = {{1, 360}, {2, 700}, {3, 1600}, {4, 3200}, {5, 4800}, {6, 7200}};
  while (!done)
  {
    const BandSwitch seen = plug.mMidASwitch.load();
    // An expectation, not an assertion: an early return would destroy the thread object before
    // join and terminate the program.
    EXPECT_NE(std::find(rows.begin(), rows.end(), seen), rows.end());
  }
  writer.join();
}

// A non-finite value from the host or the editor is refused: every parameter keeps its value and
// the chain keeps sounding. The host's values outside 0..1 are limited before the shape.
TEST(IncomingValues, NonFiniteValuesAreRefusedAndTheChainKeepsSounding)
{
  const double kNonFinite[] = {std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity()};
  Session session;
  session.Initialize(48000.0);
  iplug::IPlugAAX& plug = session.Plug();
  for (int i = 0; i < kNumParams; ++i)
    for (double bad : kNonFinite)
    {
      // Read afresh for every attempt, so a value that slipped in is reported at the attempt that
      // let it in.
      const double before = plug.GetParam(i)->Value();
      // The host's route. Its identifiers are the parameter numbers counted from 1, as text. The
      // call reports success even though the value is refused.
      EXPECT_EQ(plug.UpdateParameterNormalizedValue(std::to_string(i + 1).c_str(), bad,
                                                    AAX_eUpdateSource_Parameter),
                AAX_SUCCESS);
      // The editor's route, which must refuse the same value by itself.
      plug.SendParameterValueFromUI(i, bad);
      EXPECT_EQ(plug.GetParam(i)->Value(), before) << kTable[i].name << " " << bad;
    }

  std::vector<double> noise(512), outL(512), outR(512);
  // A sine of 0.05 radians per sample, about 382 Hz at 48000, so the block holds roughly four
  // cycles.
  for (size_t n = 0; n < noise.size(); ++n)
    noise[n] = std::sin(0.05 * static_cast<double>(n));
  double* inputs[2] = {noise.data(), noise.data()};
  double* outputs[2] = {outL.data(), outR.data()};
  plug.ProcessBlock(inputs, outputs, 512);
  EXPECT_TRUE(std::all_of(outL.begin(), outL.end(), [](double v) { return std::isfinite(v); }));
  // Silence would pass the finite check too; a peak above 0.5 shows that the signal still gets
  // through.
  EXPECT_GT(*std::max_element(outL.begin(), outL.end()), 0.5);
}

// All three values are finite, so they are brought into range instead of refused. Limiting must
// come before the curve: squaring -0.5 would give 0.25 and hence 177.5 Hz, a value inside the
// range that a later limit would not catch.
TEST(IncomingValues, HostValuesOutsideTheRangeAreLimited)
{
  const struct
  {
    int index;
    double normalized, value;
  } cases[] = {{kHighpass, -0.5, 20.0}, {kHighpass, -1e300, 20.0}, {kHighpass, 1.5, 650.0}};
  for (const auto& c : cases)
  {
    Probe plug;
    plug.UpdateParameterNormalizedValue(std::to_string(c.index + 1).c_str(), c.normalized,
                                        AAX_eUpdateSource_Parameter);
    EXPECT_EQ(plug.GetParam(c.index)->Value(), c.value) << kTable[c.index].name << " " << c.normalized;
  }
}
