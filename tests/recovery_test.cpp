// What the host hears when the chain meets a non-finite sample, and when a path that stood still
// runs again: no non-finite output, no audio of the past replayed into silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "EParams.h"
#include "Session.h"
#include "response.h"

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;

struct Stereo
{
  std::vector<double> l, r;
};

Stereo Music(int frames)
{
  return {response::Noise(frames, 1), response::Noise(frames, 2)};
}

// Renders in blocks; before each block, the host's changes for the block starting at that frame.
Stereo Render(Session& session, const Stereo& in, const std::function<void(int)>& atBlock = {},
              const std::function<int(int)>& blockAt = {})
{
  const int frames = static_cast<int>(in.l.size());
  Stereo out{std::vector<double>(in.l.size()), std::vector<double>(in.r.size())};
  for (int start = 0; start < frames;)
  {
    if (atBlock)
      atBlock(start);
    const int n = std::min(blockAt ? blockAt(start) : kBlock, frames - start);
    const double* inputs[2] = {in.l.data() + start, in.r.data() + start};
    double* outputs[2] = {out.l.data() + start, out.r.data() + start};
    session.Render(inputs, outputs, 2, n);
    start += n;
  }
  return out;
}

double PeakDb(const Stereo& x, int from, int to)
{
  double peak = 0.0;
  for (int n = from; n < to; ++n)
    peak = std::max({peak, std::abs(x.l[n]), std::abs(x.r[n])});
  return 20.0 * std::log10(peak);
}

bool SameFrames(const Stereo& a, const Stereo& b, int from, int to)
{
  return std::equal(a.l.begin() + from, a.l.begin() + to, b.l.begin() + from) &&
         std::equal(a.r.begin() + from, a.r.begin() + to, b.r.begin() + from);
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
  const struct
  {
    const char* name;
    int param;
    int stillValue, runValue;
    int resumeBlock;
  } cases[] = {
    {"Oversampling off, then on in silence", kOversampling, 0, 1, kBlock},
    {"Bypass 0, then 1 in silence", kBypass, 0, 1, kBlock},
    {"Bypass 0, then 1 with a larger block and its reset", kBypass, 0, 1, 2048},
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
    const int resumeAt = kMusic + kStill;
    const Stereo out = Render(
      session, in,
      [&](int start) {
        if (start == kMusic)
          Set(session, c.param, c.stillValue);
        if (start == resumeAt)
          Set(session, c.param, c.runValue);
      },
      [&](int start) { return start >= resumeAt ? c.resumeBlock : kBlock; });
    EXPECT_GT(PeakDb(out, 0, kMusic), -10.0);
    EXPECT_LT(PeakDb(out, resumeAt, kLength), -60.0);
  }
}
