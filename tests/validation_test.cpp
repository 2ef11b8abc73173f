// What hosts' plug-in validators check, over every sample rate, host buffer size and channel
// count: random automation of every parameter through noise, a loud burst and silence; output
// that is independent of the buffer size; latency reports; no allocation on the audio thread;
// state round trips; and changes from several threads while the editor opens and closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "EParams.h"
#include "Session.h"
#include "allocation_count.h"
#include "response.h"

namespace
{
constexpr double kRates[] = {44100.0, 48000.0, 88200.0, 96000.0, 192000.0};
constexpr int kBlocks[] = {1, 7, 64, 512, 4096};
constexpr int kChannelCounts[] = {1, 2};

using Audio = std::vector<std::vector<float>>;

// Noise at -20 dBFS for 50 ms, a burst 12 dB over full scale for 10 ms, then 100 ms of silence,
// in which every decay must stay clear of subnormal numbers.
Audio MakeInput(double rate, int channels, unsigned seed)
{
  const auto frames = [rate](double seconds) { return static_cast<int>(seconds * rate); };
  const int noise = frames(0.05), burst = frames(0.01), silence = frames(0.1);
  Audio input;
  for (int c = 0; c < channels; ++c)
  {
    const std::vector<double> x = response::Noise(noise + burst, seed + static_cast<unsigned>(c));
    std::vector<float> channel(static_cast<size_t>(noise + burst + silence), 0.0f);
    for (int n = 0; n < noise + burst; ++n)
      channel[n] = static_cast<float>(x[n] * (n < noise ? 0.1 : 4.0));
    input.push_back(std::move(channel));
  }
  return input;
}

struct Event
{
  int frame;
  int paramIdx;
  double normalized;
};

// About one change every 100 frames, every parameter in turn in a shuffled order.
std::vector<Event> RandomAutomation(int frames, std::mt19937& random)
{
  std::vector<Event> events;
  std::vector<int> order(kNumParams);
  std::iota(order.begin(), order.end(), 0);
  std::uniform_int_distribution<int> gap(0, 200);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int frame = gap(random), i = 0; frame < frames; frame += gap(random), ++i)
  {
    if (i % kNumParams == 0)
      std::shuffle(order.begin(), order.end(), random);
    events.push_back({frame, order[i % kNumParams], unit(random)});
  }
  return events;
}

int ExpectedLatency(iplug::IPlugAAX& plug)
{
  if (plug.GetParam(kBypass)->Value() == 0.0)
    return 0;
  return plug.GetParam(kOversampling)->Value() == 1.0 ? 96 : 32;
}

// What one render found wrong; empty when nothing.
struct Findings
{
  std::string badSample;
  std::string badLatency;
  long allocations = 0;
};

// Plays the input as a host does: buffers of `block` frames, with the automation of each buffer
// delivered before it.
Audio Play(Session& session, const Audio& input, int block, const std::vector<Event>& events,
           Findings& findings)
{
  const auto channels = static_cast<int>(input.size());
  const auto frames = static_cast<int>(input[0].size());
  Audio output(input.size(), std::vector<float>(input[0].size()));
  const float* inputs[2] = {};
  float* outputs[2] = {};
  auto event = events.begin();
  for (int frame = 0; frame < frames;)
  {
    const int next = std::min(frames, frame + block);
    for (; event != events.end() && event->frame < next; ++event)
      session.Automate(event->paramIdx, event->normalized);
    for (int c = 0; c < channels; ++c)
    {
      inputs[c] = input[c].data() + frame;
      outputs[c] = output[c].data() + frame;
    }

    // A longer buffer than any before grows the plug-in's buffers; every other call allocates
    // nothing.
    const bool grows = next - frame > session.Plug().GetBlockSize();
    const long before = allocation_count::gCount.load();
    allocation_count::tCounting = !grows;
    session.Render(inputs, outputs, channels, next - frame);
    allocation_count::tCounting = false;
    findings.allocations += allocation_count::gCount.load() - before;

    for (int c = 0; c < channels && findings.badSample.empty(); ++c)
      for (int n = frame; n < next; ++n)
        if (const float v = output[c][n]; !std::isfinite(v) || std::fpclassify(v) == FP_SUBNORMAL)
        {
          findings.badSample = "sample " + std::to_string(v) + " at frame " + std::to_string(n) +
                               " of channel " + std::to_string(c);
          break;
        }
    const int expected = ExpectedLatency(session.Plug());
    // Until the first report the host assumes none.
    const int reported =
      session.NLatencyReports() ? session.GetLatencyReport(session.NLatencyReports() - 1).latency
                                : 0;
    if (findings.badLatency.empty() && (reported != expected || session.Plug().GetLatency() != expected))
      findings.badLatency = "latency " + std::to_string(reported) + " reported after frame " +
                            std::to_string(next) + ", " + std::to_string(expected) + " expected";
    frame = next;
  }
  return output;
}

using Configuration = std::tuple<double, int, int>;

std::string Name(const ::testing::TestParamInfo<Configuration>& info)
{
  const auto [rate, block, channels] = info.param;
  return std::to_string(static_cast<int>(rate)) + "Hz_block" + std::to_string(block) +
         (channels == 1 ? "_mono" : "_stereo");
}

class Validation : public ::testing::TestWithParam<Configuration>
{
};

TEST_P(Validation, RandomAutomationGivesCleanOutputTrueLatencyAndNoAllocation)
{
  const auto [rate, block, channels] = GetParam();
  std::mt19937 random(static_cast<unsigned>(rate) + 131u * static_cast<unsigned>(block) +
                      static_cast<unsigned>(channels));
  const Audio input = MakeInput(rate, channels, random());
  const std::vector<Event> events = RandomAutomation(static_cast<int>(input[0].size()), random);

  Session session;
  session.Initialize(rate);
  Findings findings;
  Play(session, input, block, events, findings);
  EXPECT_EQ(findings.badSample, "");
  EXPECT_EQ(findings.badLatency, "");
  EXPECT_EQ(findings.allocations, 0);
}

INSTANTIATE_TEST_SUITE_P(Battery, Validation,
                         ::testing::Combine(::testing::ValuesIn(kRates), ::testing::ValuesIn(kBlocks),
                                            ::testing::ValuesIn(kChannelCounts)),
                         Name);

// Every parameter at a random value, set before initialisation as a host restores a session;
// Bypass stays on, so the chain runs.
void SetConstantParameters(Session& session, std::mt19937& random)
{
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int i = 0; i < kNumParams; ++i)
    session.Automate(i, i == kBypass ? 1.0 : unit(random));
}

struct ByRate : ::testing::TestWithParam<std::tuple<double, int>>
{
};

TEST_P(ByRate, ConstantParametersGiveTheSameBitsWhateverTheBufferSize)
{
  const auto [rate, channels] = GetParam();
  const auto seed = static_cast<unsigned>(rate) + static_cast<unsigned>(channels);
  const Audio input = MakeInput(rate, channels, seed);
  Audio reference;
  for (int block : kBlocks)
  {
    std::mt19937 random(seed);
    Session session;
    SetConstantParameters(session, random);
    session.Initialize(rate);
    Findings findings;
    const Audio output = Play(session, input, block, {}, findings);
    EXPECT_EQ(findings.badSample, "") << block;
    EXPECT_EQ(findings.badLatency, "") << block;
    if (reference.empty())
      reference = output;
    for (int c = 0; c < channels; ++c)
      EXPECT_EQ(std::memcmp(output[c].data(), reference[c].data(), output[c].size() * sizeof(float)), 0)
        << "block " << block << ", channel " << c;
  }
}

std::vector<uint8_t> Save(iplug::IPlugAAX& plug)
{
  AAX_CTypeID id = 0;
  plug.GetChunkIDFromIndex(0, &id);
  uint32_t size = 0;
  plug.GetChunkSize(id, &size);
  std::vector<uint8_t> bytes(size);
  AAX_SPlugInChunk chunk{static_cast<int32_t>(size), bytes.data()};
  plug.GetChunk(id, &chunk);
  return bytes;
}

void Load(iplug::IPlugAAX& plug, std::vector<uint8_t> bytes)
{
  AAX_CTypeID id = 0;
  plug.GetChunkIDFromIndex(0, &id);
  AAX_SPlugInChunk chunk{static_cast<int32_t>(bytes.size()), bytes.data()};
  ASSERT_EQ(plug.SetChunk(id, &chunk), AAX_SUCCESS);
}

TEST_P(ByRate, AStateSavedThenRestoredOverRandomValuesGivesTheSameBytesAndOutput)
{
  const auto [rate, channels] = GetParam();
  std::mt19937 random(static_cast<unsigned>(rate) * 3u + static_cast<unsigned>(channels));
  const Audio input = MakeInput(rate, channels, random());

  Session restored;
  SetConstantParameters(restored, random);
  restored.Initialize(rate);
  const std::vector<uint8_t> saved = Save(restored.Plug());
  ASSERT_EQ(saved.size(), 172u);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int i = 0; i < kNumParams; ++i)
    restored.Automate(i, unit(random));
  Load(restored.Plug(), saved);
  EXPECT_EQ(Save(restored.Plug()), saved);

  Session fresh;
  Load(fresh.Plug(), saved);
  fresh.Initialize(rate);
  Findings findings;
  EXPECT_EQ(Play(restored, input, 64, {}, findings), Play(fresh, input, 64, {}, findings));
  EXPECT_EQ(findings.badSample, "");
}

INSTANTIATE_TEST_SUITE_P(Battery, ByRate,
                         ::testing::Combine(::testing::ValuesIn(kRates),
                                            ::testing::ValuesIn(kChannelCounts)),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(std::get<0>(info.param))) +
                                  (std::get<1>(info.param) == 1 ? "Hz_mono" : "Hz_stereo");
                         });

TEST(Concurrency, ChangesFromTwoThreadsWhileAThirdRendersAndTheEditorOpensAndCloses)
{
  Session session;
  session.Initialize(48000.0);
  iplug::IPlugAAX& plug = session.Plug();
  std::atomic<bool> done{false};

  // The host's automation, and the editor's gestures as they reach the plug-in.
  std::thread automation([&] {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    while (!done)
      session.Automate(static_cast<int>(random() % kNumParams), unit(random));
  });
  std::thread gestures([&] {
    std::mt19937 random(12);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    while (!done)
      plug.SetParameterValue(static_cast<int>(random() % kNumParams), unit(random));
  });
  // Latency is not checked here: Bypass and Oversampling change while a buffer renders.
  Findings findings;
  std::atomic<int> editorCycles{0};
  std::thread audio([&] {
    const Audio input = MakeInput(48000.0, 2, 13);
    for (int pass = 0; pass < 4 || editorCycles < 3; ++pass)
      Play(session, input, 256, {}, findings);
    done = true;
  });

  // The main thread: the editor opens, follows the timer for a while and closes, again and again.
  while (!done)
  {
    ASSERT_NE(plug.OpenWindow(nullptr), nullptr);
    for (int tick = 0; tick < 5; ++tick)
      plug.OnTimer();
    plug.CloseWindow();
    ++editorCycles;
  }
  automation.join();
  gestures.join();
  audio.join();
  EXPECT_EQ(findings.badSample, "");
  EXPECT_EQ(findings.allocations, 0);
  for (int i = 0; i < kNumParams; ++i)
  {
    const double value = plug.GetParam(i)->Value();
    EXPECT_TRUE(value >= plug.GetParam(i)->GetMin() && value <= plug.GetParam(i)->GetMax())
      << plug.GetParam(i)->GetName();
  }
}
} // namespace
