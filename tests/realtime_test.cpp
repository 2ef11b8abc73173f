// The audio thread allocates nothing, and rendering, automation and the timer run side by side.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

#include "EParams.h"
#include "Session.h"
#include "allocation_count.h"

namespace
{
// One stereo set of input and output, with constant signals of 0.1 left and -0.1 right. The
// vectors are declared before in and out, so they hold their storage when the pointers are taken.
// A copy would still point at the original's storage, so pass it by reference.
struct Buffers
{
  explicit Buffers(int frames) : l(frames, 0.1f), r(frames, -0.1f), outL(frames), outR(frames) {}
  std::vector<float> l, r, outL, outR;
  const float* in[2] = {l.data(), r.data()};
  float* out[2] = {outL.data(), outR.data()};
};
} // namespace

TEST(RealTime, SteadyBlocksAllocateNothing)
{
  Session session;
  session.Initialize(48000.0);
  Buffers buffers(512);
  session.SetPlain(kBlendLink, 1);
  session.Render(buffers.in, buffers.out, 2, 512); // the first report may set things up

  // Counting starts only after the first render, so one-off set-up is not charged to the steady
  // blocks.
  allocation_count::tCounting = true;
  for (int block = 0; block < 400; ++block)
  {
    // Automation, oversampling and bypass switched, all between and inside blocks.
    session.Automate(kLowGain, (block % 37) / 36.0);
    if (block % 50 == 0)
      session.SetPlain(kOversampling, (block / 50) % 2);
    if (block % 70 == 0)
      session.SetPlain(kBypass, (block / 70) % 2 ? 0 : 1);
    // Every third block is mono, and lengths run from 64 to 463 frames, within the 512 allocated.
    session.Render(buffers.in, buffers.out, block % 3 ? 2 : 1, 64 + block % 449);
  }
  // Switched off before the check, so that the test framework's own allocations are not counted.
  allocation_count::tCounting = false;
  EXPECT_EQ(allocation_count::gCount.load(), 0);
}

TEST(RealTime, RenderingAutomationAndTimerTogether)
{
  Session session;
  session.Initialize(48000.0);
  session.SetPlain(kBlendLink, 1);
  std::atomic<bool> done{false};

  std::thread automation([&] {
    std::mt19937 random(7);
    while (!done)
    {
      const int param = static_cast<int>(random() % kNumParams);
      session.Automate(param, std::uniform_real_distribution<double>(0.0, 1.0)(random));
    }
  });
  std::thread timer([&] {
    while (!done)
      session.Plug().OnTimer();
  });

  Buffers buffers(256);
  for (int block = 0; block < 2000; ++block)
    session.Render(buffers.in, buffers.out, 2, 256);
  // Both threads loop until this is set, so it must come before the joins.
  done = true;
  automation.join();
  timer.join();
  for (int c = 0; c < 2; ++c)
    for (float v : c ? buffers.outR : buffers.outL)
      EXPECT_FALSE(std::isnan(v));
}
