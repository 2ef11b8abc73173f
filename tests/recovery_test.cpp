// What the host hears when the chain meets a non-finite sample, and when a path that stood still
// runs again: no non-finite output, no audio of the past replayed into silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "EParams.h"
#include "Probe.h"
#include "Session.h"
#include "response.h"

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
constexpr double kLargestFloat = std::numeric_limits<float>::max();

template <typename Sample>
struct StereoOf
{
  std::vector<Sample> l, r;
};
using Stereo = StereoOf<double>;

template <typename Sample = double>
StereoOf<Sample> Music(int frames)
{
  const std::vector<double> l = response::Noise(frames, 1), r = response::Noise(frames, 2);
  return {{l.begin(), l.end()}, {r.begin(), r.end()}};
}

// Renders in blocks; before each block, the host's changes for the block starting at that frame.
template <typename Sample>
StereoOf<Sample> Render(Session& session, const StereoOf<Sample>& in,
                        const std::function<void(int)>& atBlock = {},
                        const std::function<int(int)>& blockAt = {})
{
  const int frames = static_cast<int>(in.l.size());
  StereoOf<Sample> out{std::vector<Sample>(in.l.size()), std::vector<Sample>(in.r.size())};
  for (int start = 0; start < frames;)
  {
    if (atBlock)
      atBlock(start);
    const int n = std::min(blockAt ? blockAt(start) : kBlock, frames - start);
    const Sample* inputs[2] = {in.l.data() + start, in.r.data() + start};
    Sample* outputs[2] = {out.l.data() + start, out.r.data() + start};
    session.Render(inputs, outputs, 2, n);
    start += n;
  }
  return out;
}

template <typename Sample>
double Peak(const StereoOf<Sample>& x, int from, int to)
{
  double peak = 0.0;
  for (int n = from; n < to; ++n)
    peak = std::max({peak, std::abs(double(x.l[n])), std::abs(double(x.r[n]))});
  return peak;
}

template <typename Sample>
double PeakDb(const StereoOf<Sample>& x, int from, int to)
{
  return 20.0 * std::log10(Peak(x, from, to));
}

template <typename Sample>
bool SameFrames(const StereoOf<Sample>& a, const StereoOf<Sample>& b, int from, int to)
{
  return std::equal(a.l.begin() + from, a.l.begin() + to, b.l.begin() + from) &&
         std::equal(a.r.begin() + from, a.r.begin() + to, b.r.begin() + from);
}

template <typename Sample>
bool Silent(const StereoOf<Sample>& x, int n)
{
  return x.l[n] == 0 && x.r[n] == 0;
}

void Set(Session& session, int paramIdx, double value)
{
  session.SetPlain(paramIdx, value);
}
} // namespace

// One non-finite input sample: from the first non-finite output both channels are silent to
// the end of that block, and the next block sounds as if the chain had been bypassed for it
// (every history cleared).
TEST(Recovery, NonFiniteInputSilencesTheRestOfTheBlockThenTheChainRecovers)
{
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const double kInf = std::numeric_limits<double>::infinity();
  const struct
  {
    const char* name;
    double value;
    bool right;
    int oversampling;
  } cases[] = {{"NaN left", kNaN, false, 0},
               {"+inf right, oversampled", kInf, true, 1},
               {"-inf left, oversampled", -kInf, false, 1}};
  constexpr int kBadFrame = 1000; // in the block of frames 512..1023
  constexpr int kNextBlock = 1024;
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    const Stereo clean = Music(4096);
    Stereo bad = clean;
    (c.right ? bad.r : bad.l)[kBadFrame] = c.value;

    const auto setUp = [&](Session& session) {
      session.Initialize(kRate);
      Set(session, kOversampling, c.oversampling);
      Set(session, kLowGain, 6.0);
      Set(session, kMidAGain, -4.0);
    };
    Session hit, reference, bypassedForTheBlock;
    setUp(hit);
    setUp(reference);
    setUp(bypassedForTheBlock);
    const Stereo out = Render(hit, bad);
    const Stereo unharmed = Render(reference, clean);
    const Stereo resumed = Render(bypassedForTheBlock, clean, [&](int start) {
      Set(bypassedForTheBlock, kBypass, start == kBadFrame / kBlock * kBlock ? 0 : 1);
    });

    EXPECT_TRUE(SameFrames(out, unharmed, 0, kBadFrame));
    for (int n = kBadFrame; n < kNextBlock; ++n)
      ASSERT_TRUE(out.l[n] == 0.0 && out.r[n] == 0.0) << "frame " << n;
    EXPECT_TRUE(SameFrames(out, resumed, kNextBlock, 4096));
    EXPECT_GT(PeakDb(out, kNextBlock, 4096), -20.0);
  }
}

// Paths that stood still while music played must not replay it when they run again in silence.
TEST(Recovery, APathThatRunsAgainStartsFromSilence)
{
  constexpr int kMusic = 47 * kBlock; // 0.5 s
  constexpr int kStill = 66 * kBlock; // 0.7 s more, from the pause of the path
  constexpr int kLength = kMusic + kStill + 9600;
  constexpr int kResumeAt = kMusic + kStill;
  constexpr int kMasterBypass = kNumParams; // the host's own, after the plug-in's parameters
  const struct
  {
    const char* name;
    int param;
    int stillValue, runValue;
    int largerBlock, largerFrom;
  } cases[] = {
    {"Oversampling off, then on in silence", kOversampling, 0, 1, kBlock, kResumeAt},
    {"Bypass 0, then 1 in silence", kBypass, 0, 1, kBlock, kResumeAt},
    {"Bypass 0, then 1 with a larger block and its reset", kBypass, 0, 1, 2048, kResumeAt},
    {"Master Bypass on, then off in silence", kMasterBypass, 1, 0, kBlock, kResumeAt},
    {"Master Bypass on, the host's block growing while it is on", kMasterBypass, 1, 0, 2048,
     kMusic + 2 * kBlock},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    Stereo in = Music(kLength);
    // Music goes on for a while after the path stops, then silence.
    for (int n = kMusic + 4800; n < kLength; ++n)
      in.l[n] = in.r[n] = 0.0;

    Session session;
    session.Initialize(kRate);
    Set(session, kOversampling, 1);
    Set(session, kMidAGain, 12.0);
    const Stereo out = Render(
      session, in,
      [&](int start) {
        if (start == kMusic)
          Set(session, c.param, c.stillValue);
        if (start == kResumeAt)
          Set(session, c.param, c.runValue);
      },
      [&](int start) { return start >= c.largerFrom ? c.largerBlock : kBlock; });
    EXPECT_GT(PeakDb(out, 0, kMusic), -10.0);
    EXPECT_LT(PeakDb(out, kResumeAt, kLength), -60.0);
  }
}

// A finite double beyond the float range is Inf to a host with float buffers, so it counts as
// non-finite in both precisions: silence to the end of its block, then the chain from silence.
// The largest float itself is kept.
template <typename Sample>
void CheckFloatRange(int oversampling, double value, int frame)
{
  constexpr int kFrames = 4096;
  const bool kept = value == kLargestFloat;
  const auto setUp = [&](Session& session) {
    session.Initialize(kRate);
    Set(session, kOversampling, oversampling);
    Set(session, kOutput, kept ? 0.0 : 24.0);
  };
  const StereoOf<Sample> clean = Music<Sample>(kFrames);
  StereoOf<Sample> spiked = clean;
  spiked.l[frame] = static_cast<Sample>(value);

  Session hit, unharmed;
  setUp(hit);
  setUp(unharmed);
  const StereoOf<Sample> out = Render(hit, spiked);
  ASSERT_TRUE(SameFrames(out, Render(unharmed, clean), 0, frame));
  EXPECT_LE(Peak(out, 0, kFrames), kLargestFloat);

  int silentFrom = frame;
  while (silentFrom < kFrames && !Silent(out, silentFrom))
    ++silentFrom;
  if (kept)
  {
    EXPECT_EQ(silentFrom, kFrames) << "kept output was silenced";
    EXPECT_GT(Peak(out, frame, kFrames), 1e38);
    return;
  }
  const int nextBlock = (silentFrom / kBlock + 1) * kBlock;
  ASSERT_LT(nextBlock, kFrames);
  for (int n = silentFrom; n < nextBlock; ++n)
    ASSERT_TRUE(Silent(out, n)) << "frame " << n;
  Session bypassedForTheBlock;
  setUp(bypassedForTheBlock);
  const StereoOf<Sample> resumed = Render(bypassedForTheBlock, clean, [&](int start) {
    Set(bypassedForTheBlock, kBypass, start == nextBlock - kBlock ? 0 : 1);
  });
  EXPECT_TRUE(SameFrames(out, resumed, nextBlock, kFrames));
  EXPECT_GT(PeakDb(out, nextBlock, kFrames), 0.0);
}

TEST(Recovery, OutputBeyondTheFloatRangeCountsAsNonFinite)
{
  // On and around the edges of the chain's 64-frame chunks, and of a host block.
  const int frames[] = {1983, 1984, 1985, 2047, 2048};
  for (int oversampling : {0, 1})
    for (double value : {1e38, -3e38, 1e300, double(kLargestFloat)})
      for (int frame : frames)
      {
        SCOPED_TRACE(testing::Message() << "Oversampling " << oversampling << ", " << value
                                        << " at frame " << frame);
        {
          SCOPED_TRACE("double");
          CheckFloatRange<double>(oversampling, value, frame);
        }
        if (value <= kLargestFloat) // a float host cannot pass the others
        {
          SCOPED_TRACE("float");
          CheckFloatRange<float>(oversampling, value, frame);
        }
      }
}

namespace
{
// Lets a test act for the host while a block is under way: before the plug-in's own processing
// of it, or after, before the render call returns.
struct HookedPlug : Probe
{
  void ProcessBlock(iplug::sample** inputs, iplug::sample** outputs, int nFrames) override
  {
    if (before)
      std::exchange(before, nullptr)();
    ORVANTE::ProcessBlock(inputs, outputs, nFrames);
    if (after)
      std::exchange(after, nullptr)();
  }
  std::function<void()> before, after;
};

constexpr int kMasterBypassIdx = kNumParams;

// Music loud enough that a history of it would be heard well above the chain's own floor.
void SetLoud(Session& session)
{
  session.Initialize(kRate);
  Set(session, kLowGain, 12.0);
  Set(session, kLowBlend, 0.0);
}
} // namespace

// However short the master bypass, and whenever it falls against the blocks, the first block the
// chain runs after it starts from silence.
TEST(Recovery, MasterBypassAnywhereAgainstTheBlocksIsFollowedBySilence)
{
  constexpr int kMusicBlocks = 8;
  enum When
  {
    kBetween,          // between the last music block and the first silent one
    kBeforeLastChain,  // in the render call of the last music block, before its chain runs
    kAfterLastChain,   // in it, after the chain
    kBeforeFirstChain, // in the render call of the first silent block, before its chain runs
  };
  const struct
  {
    const char* name;
    When on, off;
  } cases[] = {
    {"on and off between two blocks", kBetween, kBetween},
    {"on as the last music block starts, off before the next", kBeforeLastChain, kBetween},
    {"on as the last music block ends, off before the next", kAfterLastChain, kBetween},
    {"on and off as a block starts, before its chain runs", kBeforeFirstChain, kBeforeFirstChain},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    auto* plug = new HookedPlug;
    Session session(plug);
    SetLoud(session);
    // Each moment's actions, in the order of the bypass: on, then off.
    const auto actions = [&](When when) {
      return [&, when] {
        if (c.on == when)
          session.Automate(kMasterBypassIdx, 1.0);
        if (c.off == when)
          session.Automate(kMasterBypassIdx, 0.0);
      };
    };
    Stereo in = Music(16 * kBlock);
    for (int n = kMusicBlocks * kBlock; n < 16 * kBlock; ++n)
      in.l[n] = in.r[n] = 0.0;
    const Stereo out = Render(session, in, [&](int start) {
      if (start == (kMusicBlocks - 1) * kBlock)
        plug->before = actions(kBeforeLastChain), plug->after = actions(kAfterLastChain);
      if (start == kMusicBlocks * kBlock)
        actions(kBetween)(), plug->before = actions(kBeforeFirstChain);
    });
    EXPECT_GT(PeakDb(out, 0, kMusicBlocks * kBlock), -10.0);
    EXPECT_LT(PeakDb(out, kMusicBlocks * kBlock, 16 * kBlock), -60.0);
  }

  // A master bypass that stays off marks nothing: the run keeps its bits.
  Session told, untold;
  SetLoud(told);
  SetLoud(untold);
  const Stereo music = Music(8 * kBlock);
  const auto off = [&](int) { told.Automate(kMasterBypassIdx, 0.0); };
  EXPECT_TRUE(SameFrames(Render(told, music, off), Render(untold, music), 0, 8 * kBlock));
}

// The host's thread toggles the master bypass while the audio thread renders: after every
// bypassed stretch, whenever it ends against the blocks, the chain starts from silence.
TEST(Recovery, MasterBypassFromAnotherThreadIsNeverMissed)
{
  constexpr int kRounds = 30;
  constexpr int kSmallBlock = 256;
  Session session;
  SetLoud(session);
  const Stereo music = Music(4 * kSmallBlock);
  const Stereo silence{std::vector<double>(kSmallBlock), std::vector<double>(kSmallBlock)};
  std::atomic<int> round{0};      // the audio thread's: a round's music has been rendered
  std::atomic<int> turnedOn{0};   // the host's: that round's bypass is on
  std::atomic<int> turnedOff{0};  // the host's: and off again
  std::thread host([&] {
    for (int r = 1; r <= kRounds; ++r)
    {
      while (round.load() < r)
        std::this_thread::yield();
      session.Automate(kMasterBypassIdx, 1.0);
      turnedOn.store(r);
      for (int spin = 0; spin < 2000 * (r % 7); ++spin)
        std::this_thread::yield();
      session.Automate(kMasterBypassIdx, 0.0);
      turnedOff.store(r);
    }
  });
  double worstAfterBypass = -400.0;
  for (int r = 1; r <= kRounds; ++r)
  {
    Render(session, music);
    round.store(r);
    while (turnedOn.load() < r)
      std::this_thread::yield();
    // Silent blocks until two have run after the bypass went off.
    for (int after = 0; after < 2;)
    {
      if (turnedOff.load() >= r)
        ++after;
      worstAfterBypass = std::max(worstAfterBypass, PeakDb(Render(session, silence), 0, kSmallBlock));
    }
  }
  host.join();
  EXPECT_LT(worstAfterBypass, -60.0);
}
