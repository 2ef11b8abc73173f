// Blend Link's copies and editor refresh, OnIdle, and the framework's reset.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Probe.h"

namespace
{

// Processes one block of silence, stereo.
void RunBlock(Probe& plug, int frames = 64)
{
  std::vector<double> inL(frames), inR(frames), outL(frames), outR(frames);
  double* in[2] = {inL.data(), inR.data()};
  double* out[2] = {outL.data(), outR.data()};
  plug.ProcessBlock(in, out, frames);
}

// Empties the queue and returns its entries in the order they were popped, so a later Drain sees
// only what was queued in between.
std::vector<iplug::ParamTuple> Drain(Probe& plug)
{
  std::vector<iplug::ParamTuple> entries;
  iplug::ParamTuple entry;
  while (plug.mBlendLinkQueue.Pop(entry))
    entries.push_back(entry);
  return entries;
}

// Records what OnIdle hands to the editor side.
struct Recording : Probe
{
  // Collects the values instead of passing them to the base class, so the test needs no editor.
  std::vector<iplug::ParamTuple> sent;
  void SendParameterValueFromDelegate(int paramIdx, double value, bool normalized) override
  {
    EXPECT_TRUE(normalized);
    sent.push_back({paramIdx, value});
  }
};
} // namespace

TEST(BlendLink, CopiesLowBlendIntoTheOtherThreeAndQueuesThreeRefreshes)
{
  Probe plug;
  plug.SetPlain(kLowBlend, 30);
  for (int target : {kMidABlend, kMidBBlend, kHighBlend})
    plug.SetPlain(target, 70);
  plug.SetPlain(kBlendLink, 1);
  RunBlock(plug);

  for (int target : {kMidABlend, kMidBBlend, kHighBlend})
    EXPECT_EQ(plug.GetParam(target)->Value(), 30.0);
  EXPECT_EQ(plug.mMidABlend.load(), 30.0);
  EXPECT_EQ(plug.mMidBBlend.load(), 30.0);
  EXPECT_EQ(plug.mHighBlend.load(), 30.0);

  const auto entries = Drain(plug);
  // Three runs over all 20 parameters in index order: entry i belongs to parameter i % 20, and the
  // last run starts at entry 40.
  ASSERT_EQ(entries.size(), 60u);
  for (size_t i = 0; i < entries.size(); ++i)
    EXPECT_EQ(entries[i].idx, static_cast<int>(i % 20));
  // The first run still carries the old Mid B and High values; the last carries all copies.
  EXPECT_DOUBLE_EQ(entries[kMidBBlend].value, 0.7);
  // Mid A already has its copy when the first run is queued, hence 30 percent as 0.3 here while
  // Mid B still shows 70.
  EXPECT_DOUBLE_EQ(entries[kMidABlend].value, 0.3);
  for (int i : {kLowBlend, kMidBBlend, kMidABlend, kHighBlend})
    EXPECT_DOUBLE_EQ(entries[40 + i].value, 0.3);
  // "Highpass-Filter" goes through its power curve: 177.5 Hz is 0.5.
  plug.SetPlain(kHighpass, 177.5);
  RunBlock(plug);
  // The link is still on, so this block queues refreshes again, and the parameter's index finds it
  // in the first run of 20.
  EXPECT_DOUBLE_EQ(Drain(plug)[kHighpass].value, 0.5);
}

TEST(BlendLink, OverwritesAutomationOfATargetAndStaysQuietWhenOff)
{
  Probe plug;
  plug.SetPlain(kLowBlend, 30);
  plug.SetPlain(kBlendLink, 1);
  RunBlock(plug);
  plug.UpdateParameterNormalizedValue("12", 0.8, AAX_eUpdateSource_Parameter); // High Blend 80
  // The automated value takes effect at once and lasts only until the next block copies Low Blend
  // over it.
  EXPECT_EQ(plug.mHighBlend.load(), 80.0);
  RunBlock(plug);
  EXPECT_EQ(plug.GetParam(kHighBlend)->Value(), 30.0);
  EXPECT_EQ(plug.mHighBlend.load(), 30.0);

  // Discards the refreshes of the linked blocks, so that the final check sees only what is queued
  // with the link off.
  Drain(plug);
  plug.SetPlain(kBlendLink, 0);
  plug.SetPlain(kHighBlend, 80);
  RunBlock(plug);
  EXPECT_EQ(plug.mHighBlend.load(), 80.0);
  EXPECT_TRUE(Drain(plug).empty());
}

TEST(BlendLink, AFullQueueDropsEntriesAndOnIdleDeliversTheRest)
{
  Recording plug;
  plug.SetPlain(kBlendLink, 1);
  const size_t capacity = plug.mBlendLinkQueue.Capacity();
  ASSERT_GE(capacity, 4096u);
  // With a capacity of 4096 this is 68 + 5 = 73 blocks, and their 4380 entries overflow the queue
  // by 284.
  const int blocks = static_cast<int>(capacity / 60) + 5; // more than fit between two ticks
  for (int b = 0; b < blocks; ++b)
    RunBlock(plug, 1);
  plug.OnTimer();
  EXPECT_EQ(plug.sent.size(), capacity);
  // The first tick emptied the queue, so a second one must add nothing; dropped entries are not
  // sent later.
  plug.OnTimer();
  EXPECT_EQ(plug.sent.size(), capacity);
}

TEST(Reset, ClearsHalfBandHistoriesAndSnapsSmoothersOnly)
{
  Probe plug;
  plug.Initialize(nullptr); // the framework's initialisation: one reset
  EXPECT_EQ(plug.mSmoothers[1].z, 0.5);
  EXPECT_EQ(plug.mSmoothers[12].z, 1.0);
  EXPECT_EQ(plug.mSmoothers[13].z, 20.0);
  EXPECT_EQ(plug.mSmoothers[15].z, 1.0);

  plug.SetPlain(kOversampling, 1);
  // Constant, non-zero input that differs between the channels leaves something in the histories
  // for the reset to clear.
  std::vector<double> l(101, 0.25), r(101, -0.5), outL(101), outR(101);
  double* in[2] = {l.data(), r.data()};
  double* out[2] = {outL.data(), outR.data()};
  plug.ProcessBlock(in, out, 101);
  // Set after the block, so no processing has moved the smoothers towards 6 dB yet. Finding 6.0 in
  // smoother 0 below shows that the reset put it there.
  plug.SetPlain(kLowGain, 6.0);

  struct
  {
    L73 lowModel[2];
    SVF lowShelf[2];
    double denormOffset;
  } before;
  // Copies the raw bytes, because memcmp later compares raw bytes: plain assignment need not carry
  // over padding.
  std::memcpy(static_cast<void*>(before.lowModel), plug.mLowModel, sizeof plug.mLowModel);
  std::memcpy(static_cast<void*>(before.lowShelf), plug.mLowShelf, sizeof plug.mLowShelf);
  before.denormOffset = plug.mDenormOffset;
  ASSERT_EQ(plug.mUpFilter.denormOffset, 1e-15); // 202 calls at twice the rate
  // Takes the number of doubles from the size of each entry in buf, so one lambda serves filters
  // with different numbers of lanes.
  const auto silent = [](const auto& filter)
  {
    for (const auto& lanes : filter.buf)
      for (size_t lane = 0; lane < sizeof lanes / sizeof(double); ++lane)
        if (lanes[lane] != 0.0)
          return false;
    return true;
  };

  // The second round shows that resetting an already reset plug-in changes none of the checked
  // values.
  for (int twice = 0; twice < 2; ++twice)
  {
    plug.OnReset();
    EXPECT_TRUE(silent(plug.mUpFilter));
    EXPECT_TRUE(silent(plug.mDownFilters));
    EXPECT_TRUE(silent(plug.mMidADecimators));
    EXPECT_TRUE(silent(plug.mMidBDecimators));
    EXPECT_EQ(plug.mUpFilter.denormOffset, 1e-15);
    EXPECT_EQ(plug.mDownFilters.denormOffset, 1e-15);
    EXPECT_EQ(plug.mSmoothers[0].z, 6.0);
    EXPECT_EQ(plug.mSmoothers[1].z, plug.mLowGainPot.load());
    EXPECT_EQ(std::memcmp(plug.mLowModel, before.lowModel, sizeof plug.mLowModel), 0);
    EXPECT_EQ(std::memcmp(plug.mLowShelf, before.lowShelf, sizeof plug.mLowShelf), 0);
    EXPECT_EQ(plug.mDenormOffset, before.denormOffset);
  }
}
