// The chain against its per-frame oracle: random settings, signals, block sizes, rates, channel
// counts and automation of every parameter, between blocks and during them, every output sample
// the same bits; Bypass going to 0 during a block; and a few renders whose exact output was
// recorded.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "EParams.h"
#include "Oracle.h"
#include "Session.h"
#include "response.h"
#include "trapped_input.h"

namespace
{
constexpr double kRates[] = {8000.0,  11025.0, 16000.0, 22050.0,  32000.0, 44100.0,
                             48000.0, 88200.0, 96000.0, 176400.0, 192000.0};
constexpr int kMaxBlock = 4096;

// Noise, tones, silence and now and then a sample at the edges of the doubles.
struct SignalSource
{
  std::mt19937_64 random;
  double level = 0.5;
  double phase = 0.0, step = 0.01;

  double Next()
  {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double pick = unit(random);
    if (pick < 0.0005)
    {
      constexpr double kEdges[] = {std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(),
                                   1e300,
                                   -1e300,
                                   std::numeric_limits<double>::denorm_min(),
                                   -0.0,
                                   0.0};
      return kEdges[random() % std::size(kEdges)];
    }
    if (pick < 0.002)
    {
      level = std::vector<double>{0.0, 1e-12, 0.01, 0.5, 1.0, 4.0}[random() % 6];
      step = unit(random) * 0.3;
    }
    phase += step;
    return level * (0.5 * (2.0 * unit(random) - 1.0) + 0.5 * std::sin(phase));
  }
};

int BlockSize(std::mt19937_64& random)
{
  switch (random() % 6)
  {
    case 0: return 1;
    case 1: return 1 + static_cast<int>(random() % 7);
    case 2: return 32;
    case 3: return 1 + static_cast<int>(random() % 600);
    case 4: return 512;
    default: return 1 + static_cast<int>(random() % kMaxBlock);
  }
}

constexpr int kMasterBypass = kNumParams; // the host's own, after the plug-in's parameters

// The two-state switches more often than the rest, since their toggling is where paths start.
int ParameterToAutomate(std::mt19937_64& random)
{
  constexpr int kSwitches[] = {kBypass, kOversampling, kBlendLink, kMasterBypass};
  if (random() % 3 == 0)
    return kSwitches[random() % std::size(kSwitches)];
  return static_cast<int>(random() % kNumParams);
}

struct SideBySide
{
  Session product;
  Session oracle{new Oracle()};
};

std::string Mismatch(const char* what, int frame, int channel, double product, double oracle)
{
  return std::string(what) + " at frame " + std::to_string(frame) + ", channel " +
         std::to_string(channel) + ": product " + std::to_string(product) + ", oracle " +
         std::to_string(oracle);
}

// The first frame whose samples differ in any bit, from `start` on; an empty string when none.
std::string CompareOutputs(const double* const* out, const double* const* ref, int channels,
                           int n, int start)
{
  for (int c = 0; c < channels; ++c)
    for (int s = 0; s < n; ++s)
      if (std::bit_cast<uint64_t>(out[c][s]) != std::bit_cast<uint64_t>(ref[c][s]))
        return Mismatch("sample", start + s, c, out[c][s], ref[c][s]);
  return "";
}

// Host automation from another thread, arriving while the audio thread reads frame `at`.
struct ChangeDuringBlock
{
  int at, param;
  double value;
};

// One block through ProcessBlock with its left input trapped at the change; false when the
// trap never fired.
bool ProcessWithChange(Session& session, TrappedInput& trap, const ChangeDuringBlock& change,
                       const double* inL, double* inR, double** out, int n)
{
  iplug::IPlugAAX& plug = session.Plug();
  double* in[2] = {trap.Place(inL, n, change.at), inR};
  return trap.Run(
    [&] {
      if (change.param == kMasterBypass)
        return session.Automate(change.param, change.value);
      plug.GetParam(change.param)->SetNormalized(change.value);
      plug.OnParamChange(change.param, iplug::kHost);
    },
    [&] { plug.ProcessBlock(in, out, n); });
}

// Renders the same random session through both; an empty string when every bit agrees.
std::string Compare(uint64_t seed, TrappedInput& trap)
{
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  SideBySide pair;
  const double rate = kRates[random() % std::size(kRates)];
  const int channels = random() % 4 == 0 ? 1 : 2;
  for (int p = 0; p < kNumParams; ++p)
  {
    const double v = unit(random);
    pair.product.Automate(p, v);
    pair.oracle.Automate(p, v);
  }
  pair.product.Initialize(rate);
  pair.oracle.Initialize(rate);

  SignalSource left{std::mt19937_64(seed * 3 + 1)}, right{std::mt19937_64(seed * 3 + 2)};
  const int frames = 6000 + static_cast<int>(random() % 6000);
  std::vector<double> inL(kMaxBlock), inR(kMaxBlock), silence(kMaxBlock);
  std::vector<double> outL(kMaxBlock), outR(kMaxBlock), refL(kMaxBlock), refR(kMaxBlock);
  double* out[2] = {outL.data(), outR.data()};
  double* ref[2] = {refL.data(), refR.data()};
  for (int start = 0; start < frames;)
  {
    const int n = BlockSize(random);
    for (int changes = static_cast<int>(random() % 3); changes > 0; --changes)
    {
      const int p = ParameterToAutomate(random);
      const double v = unit(random);
      pair.product.Automate(p, v);
      pair.oracle.Automate(p, v);
    }
    for (int s = 0; s < n; ++s)
    {
      inL[s] = left.Next();
      inR[s] = right.Next();
    }
    // A block that the host's render would not reset comes now and then straight to
    // ProcessBlock with a change during it; the unconnected input of mono holds silence.
    if (start > 0 && n <= pair.product.Plug().GetBlockSize() && random() % 3 == 0)
    {
      const ChangeDuringBlock change{static_cast<int>(random() % n), ParameterToAutomate(random),
                                     unit(random)};
      double* secondInput = channels == 2 ? inR.data() : silence.data();
      if (!ProcessWithChange(pair.product, trap, change, inL.data(), secondInput, out, n) ||
          !ProcessWithChange(pair.oracle, trap, change, inL.data(), secondInput, ref, n))
        return "the trap at frame " + std::to_string(start + change.at) + " never fired";
    }
    else
    {
      const double* in[2] = {inL.data(), inR.data()};
      pair.product.Render(in, out, channels, n);
      pair.oracle.Render(in, ref, channels, n);
    }
    if (std::string mismatch = CompareOutputs(out, ref, channels, n, start); !mismatch.empty())
      return mismatch;
    if (pair.product.Plug().GetLatency() != pair.oracle.Plug().GetLatency())
      return Mismatch("latency", start, 0, pair.product.Plug().GetLatency(),
                      pair.oracle.Plug().GetLatency());
    start += n;
  }
  return "";
}

// FNV-1a over the bits of every output sample.
uint64_t Hash(const std::vector<double>& x, uint64_t h = 14695981039346656037ull)
{
  for (double v : x)
  {
    uint64_t bits = std::bit_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i, bits >>= 8)
      h = (h ^ (bits & 0xff)) * 1099511628211ull;
  }
  return h;
}
} // namespace

TEST(Differential, EverySampleMatchesThePerFrameChain)
{
  TrappedInput trap(kMaxBlock);
  for (uint64_t seed = 1; seed <= 100; ++seed)
  {
    const std::string mismatch = Compare(seed, trap);
    EXPECT_EQ(mismatch, "") << "seed " << seed;
  }
}

// About two seconds at 48 kHz, stereo, blocks of 512, in settings that exercise each path.
TEST(Differential, RecordedRendersAreUnchanged)
{
  const struct
  {
    const char* name;
    std::vector<std::pair<int, double>> settings;
    uint64_t hash;
  } kCases[] = {
    {"defaults", {}, 8772514602967295409ull},
    {"gains, Input 70", {{kLowGain, 4.0}, {kMidAGain, -3.0}, {kMidBGain, 6.0}, {kHighGain, -5.0},
                         {kInput, 70.0}}, 15821593234903027329ull},
    {"oversampled, Input 50",
     {{kOversampling, 1.0}, {kInput, 50.0}, {kLowGain, -8.0}, {kMidBGain, 12.0},
      {kMidABlend, 30.0}, {kHighpass, 60.0}, {kLowpass, 12.0}}, 16344204742069882298ull},
    {"oversampled, Input 70, trim and output",
     {{kOversampling, 1.0}, {kInput, 70.0}, {kTrim, 6.0}, {kOutput, -4.0}, {kHighFreq, 3.0},
      {kMidAFreq, 5.0}, {kLowFreq, 2.0}, {kBlendLink, 1.0}, {kLowBlend, 70.0}}, 2686196477942126695ull},
  };
  for (const auto& c : kCases)
  {
    Session session;
    session.Initialize(48000.0);
    for (const auto& [param, value] : c.settings)
      session.SetPlain(param, value);
    const std::vector<double> l = response::Noise(512 * 188, 11), r = response::Noise(512 * 188, 12);
    std::vector<double> outL(l.size()), outR(r.size());
    for (size_t start = 0; start < l.size(); start += 512)
    {
      const double* in[2] = {&l[start], &r[start]};
      double* out[2] = {&outL[start], &outR[start]};
      session.Render(in, out, 2, 512);
    }
    EXPECT_EQ(Hash(outR, Hash(outL)), c.hash) << c.name;
  }
}

// "Bypass" goes to 0 during a long block while "Trim" and "Output" glide. The chain reads Bypass
// for a chunk of frames before it runs them, so the change shows at the latest a chunk after it
// happened; from there on every frame is dry and takes no tick of the output stage's smoothers,
// which shows in the blocks after "Bypass" returns to 1: they match the oracle bit for bit.
TEST(Differential, BypassDuringABlockPassesTheRestDryAndLeavesTheOutputSmoothers)
{
  constexpr double kRate = 48000.0;
  constexpr int kFrames = 8192;
  constexpr int kChangeAt = 5000;
  constexpr int kAfter = 2 * 512;
  std::vector<double> left(kFrames), right(kFrames);
  for (int n = 0; n < kFrames; ++n)
  {
    left[n] = 0.2 * std::sin(2.0 * 3.141592653589793 * 500.0 * n / kRate);
    right[n] = -left[n];
  }
  TrappedInput trap(kFrames);
  // The long block, then two of 512 frames.
  const auto render = [&](Session& session, std::vector<double>& outL, std::vector<double>& outR) {
    outL.resize(kFrames + kAfter);
    outR.resize(kFrames + kAfter);
    session.Initialize(kRate);
    const double* in[2] = {left.data(), right.data()};
    double* out[2] = {outL.data(), outR.data()};
    session.Render(in, out, 2, kFrames); // the block size grows to the long block
    session.SetPlain(kTrim, 9.0);        // a glide of about a second

    iplug::IPlugAAX& plug = session.Plug();
    double* trapped[2] = {trap.Place(left.data(), kFrames, kChangeAt), right.data()};
    const bool fired = trap.Run(
      [&] {
        plug.GetParam(kBypass)->Set(0);
        plug.OnParamChange(kBypass, iplug::kHost);
        plug.GetParam(kOutput)->Set(6.0);
        plug.OnParamChange(kOutput, iplug::kHost);
      },
      [&] { plug.ProcessBlock(trapped, out, kFrames); });

    session.SetPlain(kBypass, 1);
    for (int start = kFrames; start < kFrames + kAfter; start += 512)
    {
      const double* next[2] = {&left[start - kFrames], &right[start - kFrames]};
      double* nextOut[2] = {&outL[start], &outR[start]};
      session.Render(next, nextOut, 2, 512);
    }
    return fired;
  };
  SideBySide pair;
  std::vector<double> outL, outR, refL, refR;
  ASSERT_TRUE(render(pair.product, outL, outR)) << "the trap never fired";
  ASSERT_TRUE(render(pair.oracle, refL, refR)) << "the trap never fired";

  int dryFrom = 0;
  while (dryFrom < kFrames && outL[dryFrom] != left[dryFrom] && outR[dryFrom] != right[dryFrom])
    ++dryFrom;
  EXPECT_GE(dryFrom, kChangeAt);
  EXPECT_LE(dryFrom, kChangeAt + ORVANTE::kChunkFrames);
  for (int n = dryFrom; n < kFrames; ++n)
  {
    ASSERT_EQ(outL[n], left[n]) << n;
    ASSERT_EQ(outR[n], right[n]) << n;
  }
  ASSERT_EQ(pair.product.NLatencyReports(), 3);
  EXPECT_EQ(pair.product.GetLatencyReport(1).latency, 0);
  EXPECT_EQ(pair.product.GetLatencyReport(2).latency, 32);

  const double* out[2] = {outL.data(), outR.data()};
  const double* ref[2] = {refL.data(), refR.data()};
  EXPECT_EQ(CompareOutputs(out, ref, 2, kFrames + kAfter, 0), "");
}
