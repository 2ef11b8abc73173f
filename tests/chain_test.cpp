// The signal chain from outside: level, polarity, delay, bypass, latency reports, gains, blends.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "EParams.h"
#include "L73.h"
#include "ORVANTE.h"
#include "SVF.h"
#include "response.h"
#include "Session.h"

namespace
{
constexpr double kRate = 48000.0;
constexpr double kPi = 3.141592653589793;

struct Signal
{
  std::vector<float> l, r;
};

// The same tone in both channels, starting at phase zero.
Signal Sine(double freq, double amplitude, int frames)
{
  Signal s{std::vector<float>(frames), std::vector<float>(frames)};
  for (int n = 0; n < frames; ++n)
    s.l[n] = s.r[n] = static_cast<float>(amplitude * std::sin(2.0 * kPi * freq * n / kRate));
  return s;
}

// Feeds the signal in consecutive blocks, the last one shorter if needed: 2000 frames in blocks of
// 300 make six full blocks and one of 200. The session keeps its state between blocks and between
// calls.
Signal Render(Session& session, const Signal& in, int block = 512, int channels = 2)
{
  const int frames = static_cast<int>(in.l.size());
  Signal out{std::vector<float>(frames), std::vector<float>(frames)};
  for (int start = 0; start < frames; start += block)
  {
    const int n = std::min(block, frames - start);
    const float* inputs[2] = {in.l.data() + start, in.r.data() + start};
    float* outputs[2] = {out.l.data() + start, out.r.data() + start};
    session.Render(inputs, outputs, channels, n);
  }
  return out;
}

// Complex amplitude of one frequency over the second half of a signal.
std::complex<double> Phasor(const std::vector<float>& x, double freq)
{
  // Correlates with a rotating phasor. Skipping the first half leaves out the start-up, and the
  // rest should hold whole periods to keep the result exact: 24000 samples of 250 Hz are 125
  // periods. The sum is not normalised, since Measure uses only the ratio of two of them.
  std::complex<double> sum;
  const size_t start = x.size() / 2;
  for (size_t n = start; n < x.size(); ++n)
    sum += static_cast<double>(x[n]) * std::polar(1.0, -2.0 * kPi * freq * static_cast<double>(n) / kRate);
  return sum;
}

struct Response
{
  double gainDb;
  double delaySamples; // from the phase, within one period
};

Response Measure(const Signal& in, const Signal& out, double freq)
{
  const auto ratio = Phasor(out.l, freq) / Phasor(in.l, freq);
  // A delay turns the phase backwards, so its sign is flipped and then wrapped into one period. At
  // 250 Hz a period is 192 samples, so a sixth of a turn reads as 32 samples. A delay of 96 is
  // half a turn, where arg may return either sign, and both end up as 96.
  double phase = -std::arg(ratio);
  if (phase < 0)
    phase += 2.0 * kPi;
  return {20.0 * std::log10(std::abs(ratio)), phase / (2.0 * kPi * freq) * kRate};
}

// Each test gets its own initialised session at default settings. Tests that compare settings
// create further sessions, so that no state carries over from an earlier render.
struct ChainTest : ::testing::Test
{
  Session session;
  void SetUp() override { session.Initialize(kRate); }
};
} // namespace

TEST_F(ChainTest, DefaultsPassASmallToneInPhaseAbout04dBDownAnd32SamplesLate)
{
  // Choose a frequency whose period exceeds 96 samples, so the phase tells the delay.
  const Signal in = Sine(250.0, 1e-3, 48000);
  const Response r = Measure(in, Render(session, in), 250.0);
  EXPECT_NEAR(r.gainDb, -0.4, 0.02);
  EXPECT_NEAR(r.delaySamples, 32.0, 0.2);
}

TEST_F(ChainTest, OversamplingAdds64SamplesOfDelay)
{
  session.SetPlain(kOversampling, 1);
  const Signal in = Sine(250.0, 1e-3, 48000);
  const Response r = Measure(in, Render(session, in), 250.0);
  EXPECT_NEAR(r.gainDb, -0.4, 0.02);
  EXPECT_NEAR(r.delaySamples, 96.0, 0.2);
}

TEST_F(ChainTest, BypassCopiesEveryConnectedChannelExactly)
{
  // The parameter reads the other way round from its name: 0 bypasses and 1 processes.
  session.SetPlain(kBypass, 0);
  Signal in = Sine(1000.0, 0.5, 2000);
  // A right channel unlike the left exposes swapped or mixed channels. Scaling by a quarter is
  // exact in float at these levels.
  for (size_t n = 0; n < in.r.size(); ++n)
    in.r[n] = -0.25f * in.l[n];
  for (int channels : {2, 1})
  {
    const Signal out = Render(session, in, 300, channels);
    EXPECT_EQ(out.l, in.l);
    if (channels == 2)
    {
      EXPECT_EQ(out.r, in.r);
    }
  }
}

TEST_F(ChainTest, LatencyIsReportedOnlyWhenItChanges)
{
  const Signal block = Sine(100.0, 0.1, 64);
  // Returns every report since the session began, so each expectation below spells out the whole
  // history and a repeated report would show up as an extra entry.
  auto reports = [&] {
    std::vector<int> values;
    for (int i = 0; i < session.NLatencyReports(); ++i)
      values.push_back(session.GetLatencyReport(i).latency);
    return values;
  };
  Render(session, block);
  EXPECT_EQ(reports(), (std::vector<int>{32}));
  Render(session, block);
  EXPECT_EQ(reports(), (std::vector<int>{32}));
  session.SetPlain(kBypass, 0);
  Render(session, block);
  Render(session, block);
  EXPECT_EQ(reports(), (std::vector<int>{32, 0}));
  session.SetPlain(kOversampling, 1); // nothing is reported while bypassed
  Render(session, block);
  EXPECT_EQ(reports(), (std::vector<int>{32, 0}));
  session.SetPlain(kBypass, 1);
  Render(session, block);
  EXPECT_EQ(reports(), (std::vector<int>{32, 0, 96}));
  // A block of no frames still compares, on both paths.
  const float* none[2] = {nullptr, nullptr};
  float* nowhere[2] = {nullptr, nullptr};
  // Bypass is at 1 here, so the empty block takes the processing path and reports 32. The next one
  // takes the bypass path and reports 0.
  session.SetPlain(kOversampling, 0);
  session.Render(none, nowhere, 2, 0);
  session.SetPlain(kBypass, 0);
  session.Render(none, nowhere, 2, 0);
  EXPECT_EQ(reports(), (std::vector<int>{32, 0, 96, 32, 0}));
}

TEST_F(ChainTest, OutputGainScalesAndTrimLeavesTheLevel)
{
  const Signal in = Sine(1000.0, 1e-4, 24000);
  const double reference = Measure(in, Render(session, in), 1000.0).gainDb;

  Session louder;
  louder.Initialize(kRate);
  louder.SetPlain(kOutput, 6.0);
  // Subtracting the reference removes the chain's own level, leaving the 6 dB of the output gain
  // alone.
  EXPECT_NEAR(Measure(in, Render(louder, in), 1000.0).gainDb - reference, 6.0, 1e-6);

  Session trimmed;
  trimmed.Initialize(kRate);
  trimmed.SetPlain(kTrim, 12.0);
  EXPECT_NEAR(Measure(in, Render(trimmed, in), 1000.0).gainDb, reference, 1e-3);
}

TEST_F(ChainTest, MonoGivesTheSameLeftChannelAsStereo)
{
  Session mono;
  mono.Initialize(kRate);
  Signal in = Sine(440.0, 0.3, 5000);
  // Silence on the right gives the stereo run no more signal than the mono run has, so the left
  // channels can be compared bit for bit.
  for (auto& s : in.r)
    s = 0.0f;
  EXPECT_EQ(Render(mono, in, 512, 1).l, Render(session, in, 512, 2).l);
}

TEST_F(ChainTest, BlendChoosesTheModelOrTheCleanPath)
{
  // Low Gain +12 dB at 30 Hz: blend 0 is the circuit model's low shelf, 100 the clean shelf.
  constexpr double kFreq = 30.0;
  // The second half, 48000 samples, holds exactly 30 periods of 1600 samples for Phasor.
  const Signal in = Sine(kFreq, 1e-4, 96000);
  // The pot position for +12 dB, about 0.827. It has to agree with what the plug-in derives from
  // Low Gain, or modelDb describes another setting.
  const double pot = 0.01 + (30.0 / 36.0) * 0.98;

  L73 model;
  model.Calc(3.0 * kRate, pot, 1);
  const double modelDb = response::Db(response::Biquad(model, kFreq, kRate));
  SVF shelf;
  shelf.CalcLowShelf(35.0, kRate, 12.0);
  Signal shelfOut = in;
  // The filter carries state from sample to sample, so the signal runs through it in order.
  // Measure then ignores the start-up in the first half.
  for (auto& s : shelfOut.l)
    s = static_cast<float>(shelf.Process(s));
  const double cleanDb = Measure(in, shelfOut, kFreq).gainDb;
  // Without a clear gap both blends could match the same number. 0.3 dB is ten times the tolerance
  // used below.
  ASSERT_GT(std::fabs(cleanDb - modelDb), 0.3); // the two paths differ here

  // The rest of the chain: -0.4 dB, and the input filters barely touch 30 Hz.
  for (auto [blend, expected] : {std::pair{0.0, modelDb}, std::pair{100.0, cleanDb}})
  {
    // A fresh session for each blend keeps the filters and smoothers of one run out of the next.
    Session s;
    s.Initialize(kRate);
    s.SetPlain(kLowGain, 12.0);
    s.SetPlain(kLowBlend, blend);
    EXPECT_NEAR(Measure(in, Render(s, in), kFreq).gainDb, expected - 0.4, 0.03) << blend;
  }
}
