// The block stage keeps a pair of sections' coefficients while their inputs keep their bits: what
// it keeps must be what computing everything anew in every block gives.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "EParams.h"
#include "ORVANTE.h"
#include "Session.h"

namespace
{
struct BlockStageProbe : ORVANTE
{
  BlockStageProbe() : ORVANTE(iplug::InstanceInfo{}) {}
  using ORVANTE::mBlockStageInputs;

  // Every field the block stage writes, by name.
  std::vector<std::pair<std::string, std::vector<uint64_t>>> Written() const
  {
    std::vector<std::pair<std::string, std::vector<uint64_t>>> fields;
    auto add = [&](const char* name, const auto& member) {
      const size_t bytes = sizeof member;
      std::vector<uint64_t> bits(bytes / sizeof(uint64_t));
      std::memcpy(bits.data(), &member, sizeof member);
      fields.emplace_back(name, bits);
    };
    add("smoothers", mSmoothers);
    add("highpass", mHighpassFilter);
    add("lowpass", mLowpassFilter);
    add("low model", mLowModel);
    add("low shelf", mLowShelf);
    add("mid A model", mMidAModel);
    add("mid A bell", mMidABell);
    add("mid A q", mMidAQ);
    add("mid B model", mMidBModel);
    add("mid B bell", mMidBBell);
    add("mid B q", mMidBQ);
    add("high model", mHighModel);
    add("high shelf", mHighShelf);
    return fields;
  }
};
} // namespace

// Random settings, switch positions, rates, Bypass and block sizes from 0 frames up, while the
// smoothers move and after they have settled; the reference forgets its inputs before every
// block. The sections' states are compared with their coefficients.
TEST(BlockStage, KeptCoefficientsAreThoseComputedAnew)
{
  constexpr double kRates[] = {8000.0, 44100.0, 48000.0, 96000.0, 192000.0};
  std::mt19937_64 random(15);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  auto* kept = new BlockStageProbe;
  auto* anew = new BlockStageProbe;
  Session keeping(kept), computing(anew);
  std::vector<double> inL(600), inR(600), outL(600), outR(600);
  for (int run = 0; run < 40; ++run)
  {
    const double rate = kRates[random() % std::size(kRates)];
    keeping.Initialize(rate);
    computing.Initialize(rate);
    for (int block = 0; block < 60; ++block)
    {
      // Changes in some blocks only, so that the smoothers settle in between.
      if (random() % 8 == 0)
        for (int changes = 1 + static_cast<int>(random() % 4); changes > 0; --changes)
        {
          const int p = static_cast<int>(random() % (kNumParams + 1));
          const double v = unit(random);
          keeping.Automate(p, v);
          computing.Automate(p, v);
        }
      const int frames = random() % 4 == 0 ? static_cast<int>(random() % 3) : 1 + static_cast<int>(random() % 600);
      for (int s = 0; s < frames; ++s)
      {
        inL[s] = unit(random) - 0.5;
        inR[s] = unit(random) - 0.5;
      }
      const double* inputs[2] = {inL.data(), inR.data()};
      double* outputs[2] = {outL.data(), outR.data()};
      keeping.Render(inputs, outputs, 2, frames);
      anew->mBlockStageInputs = {};
      computing.Render(inputs, outputs, 2, frames);
      const auto expected = anew->Written();
      const auto got = kept->Written();
      for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(got[i].second, expected[i].second)
          << got[i].first << ", run " << run << " at " << rate << " Hz, block " << block;
    }
  }
}
