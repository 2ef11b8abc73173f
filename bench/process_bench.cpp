// ProcessBlock throughput at stereo 48 kHz, block 512, as a real-time factor (audio seconds per
// second of processing), with Oversampling off and on at Input 50 and 70, on noise that differs
// between left and right; and the instance's size.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "EParams.h"
#include "ORVANTE.h"
#include "Session.h"

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
// About a second of noise, so that the blocks do not repeat every call.
constexpr int kBlocks = 94;

struct Setting
{
  int oversampling;
  double input;
};

constexpr Setting kSettings[] = {{0, 50.0}, {0, 70.0}, {1, 50.0}, {1, 70.0}};

std::vector<double> Noise(unsigned seed)
{
  std::mt19937 generator(seed);
  std::uniform_real_distribution<double> uniform(-0.5, 0.5);
  std::vector<double> x(kBlock * kBlocks);
  for (double& v : x)
    v = uniform(generator);
  return x;
}

void Product(benchmark::State& state, Setting setting)
{
  Session session;
  session.Initialize(kRate);
  session.SetPlain(kOversampling, setting.oversampling);
  session.SetPlain(kInput, setting.input);
  session.SetPlain(kLowGain, 4.0);
  session.SetPlain(kMidAGain, -3.0);
  session.SetPlain(kMidBGain, 6.0);
  session.SetPlain(kHighGain, -5.0);

  std::vector<double> l = Noise(1), r = Noise(2);
  std::vector<double> outL(kBlock), outR(kBlock);
  double* out[2] = {outL.data(), outR.data()};
  auto& processor = static_cast<iplug::IPlugProcessor&>(session.Plug());

  int block = 0;
  for (auto _ : state)
  {
    double* in[2] = {&l[block * kBlock], &r[block * kBlock]};
    processor.ProcessBlock(in, out, kBlock);
    benchmark::DoNotOptimize(outL.data());
    benchmark::DoNotOptimize(outR.data());
    block = (block + 1) % kBlocks;
  }
  const double audioSeconds = static_cast<double>(state.iterations()) * kBlock / kRate;
  state.counters["realtime_factor"] = benchmark::Counter(audioSeconds, benchmark::Counter::kIsRate);
  state.counters["instance_bytes"] = static_cast<double>(sizeof(ORVANTE));
}
} // namespace

int main(int argc, char** argv)
{
  for (const Setting& setting : kSettings)
  {
    const std::string name = std::string("product/oversampling ") +
                             (setting.oversampling ? "on" : "off") + "/input " +
                             std::to_string(static_cast<int>(setting.input));
    benchmark::RegisterBenchmark(name.c_str(), Product, setting)
      ->MeasureProcessCPUTime()
      ->UseRealTime();
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
