// Arbitrary bytes of arbitrary length as a state chunk: the load never fails or crashes, leaves
// every parameter finite, on its grid and in range, and what it leaves saves and loads stably.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "Parameters.h"
#include "state_probe.h"

namespace
{
// Doubles that the clamp and the rounding find hardest, mixed into otherwise random chunks.
const double kAwkward[] = {std::numeric_limits<double>::quiet_NaN(),
                           -std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::lowest(),
                           -0.0,
                           0.5,
                           -0.5,
                           2.5,
                           1e18,
                           -2147483649.0};

// Kind 0 is noise of any length from 0 to 400 bytes and kind 1 noise of about the right length.
// Kinds 2 and 3 overwrite the values with plausible ones, and kind 3 makes roughly a quarter of
// them awkward. The first 12 bytes stay random throughout.
std::vector<uint8_t> RandomChunk(std::mt19937_64& random)
{
  std::uniform_int_distribution<int> kind(0, 3);
  std::uniform_int_distribution<size_t> anyLength(0, 400);
  std::uniform_int_distribution<int> byte(0, 255);
  const int k = kind(random);
  // A full chunk has 172 bytes: 12 for the editor, then 20 values of 8. The 0 to 7 extra bytes
  // never amount to another value.
  std::vector<uint8_t> bytes(k == 0 ? anyLength(random) : 172 + anyLength(random) % 8);
  for (uint8_t& b : bytes)
    b = static_cast<uint8_t>(byte(random));
  if (k >= 2)
  {
    // Plausible values around each parameter's range, some of them awkward.
    std::uniform_int_distribution<size_t> awkward(0, std::size(kAwkward) - 1);
    // Reaches a quarter of the range past either end: for 0 to 10 that is -2.5 to 12.5, so the
    // clamp is exercised on both sides.
    std::uniform_real_distribution<double> unit(-0.25, 1.25);
    for (int i = 0; i < kNumParams; ++i)
    {
      const ParameterSpec& row = kParameterTable[static_cast<size_t>(i)];
      const double value =
        k == 3 && random() % 4 == 0 ? kAwkward[awkward(random)]
                                    : row.min + (row.max - row.min) * unit(random);
      // Stays inside the shortest chunk of these kinds only while kNumParams is at most 20; with
      // more parameters the 172 above has to grow.
      std::memcpy(bytes.data() + 12 + 8 * i, &value, 8);
    }
  }
  return bytes;
}

// A failed ASSERT leaves only this function, and the calling test carries on.
void ExpectValid(const StateProbe& plug)
{
  for (int i = 0; i < kNumParams; ++i)
  {
    const ParameterSpec& row = kParameterTable[static_cast<size_t>(i)];
    const double value = plug.GetParam(i)->Value();
    ASSERT_TRUE(std::isfinite(value)) << row.name;
    ASSERT_GE(value, row.min) << row.name;
    ASSERT_LE(value, row.max) << row.name;
    if (row.kind == ParameterSpec::kInt)
    {
      ASSERT_EQ(value, std::round(value)) << row.name;
    }
  }
}

TEST(StateFuzz, ArbitraryChunksLeaveValidStableState)
{
  for (const uint64_t seed : {1u, 2u, 3u, 20260101u})
  {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 random(seed);
    StateProbe plug;
    // Sees nothing but saved chunks, so a match with plug's bytes shows that the chunk alone
    // carries the state. Both instances live through all rounds, so each load lands on what the
    // last one left.
    StateProbe mirror;
    for (int round = 0; round < 1500; ++round)
    {
      const std::vector<uint8_t> chunk = RandomChunk(random);
      SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(chunk.size()) +
                   " bytes");
      ASSERT_EQ(plug.Load(chunk), AAX_SUCCESS);
      ExpectValid(plug);

      const std::vector<uint8_t> saved = plug.Save();
      ASSERT_EQ(saved.size(), 172u);
      ASSERT_EQ(mirror.Load(saved), AAX_SUCCESS);
      ASSERT_EQ(mirror.Save(), saved);
      ASSERT_EQ(plug.Load(saved), AAX_SUCCESS);
      // The first load may clamp and round, but its result must then survive saving and loading
      // byte for byte.
      ASSERT_EQ(plug.Save(), saved);
    }
  }
}

// After a run of damaged chunks the chain still renders finite audio.
TEST(StateFuzz, ChainRendersFiniteAudioAfterDamagedChunks)
{
  std::mt19937_64 random(7);
  StateProbe plug;
  ProbeController controller;
  plug.Initialize(&controller);
  std::vector<float> in(256), outLeft(256), outRight(256);
  for (size_t n = 0; n < in.size(); ++n)
    in[n] = static_cast<float>(0.5 * std::sin(0.1 * static_cast<double>(n)));
  const float* inputs[] = {in.data(), in.data()};
  float* outputs[] = {outLeft.data(), outRight.data()};
  for (int round = 0; round < 60; ++round)
  {
    plug.Load(RandomChunk(random));
    // The plug-in is not reset between rounds, so each block starts from the audio state left
    // under the previous settings.
    plug.RenderAudio(inputs, outputs, 2, 256);
    for (size_t n = 0; n < in.size(); ++n)
      ASSERT_TRUE(std::isfinite(outLeft[n]) && std::isfinite(outRight[n])) << "round " << round;
  }
}
} // namespace
