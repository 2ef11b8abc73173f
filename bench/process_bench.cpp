// ProcessBlock throughput at stereo 48 kHz, blocks of 512 and 32, as a real-time factor (audio
// seconds per second of processing), with Oversampling off and on at Input 50 and 70, on noise
// that differs between left and right, for the product and its per-frame oracle side by side; the
// instance's size, and the instruction set the product's chunk stages run on (ORVANTE_ISA picks
// one).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "EParams.h"
#include "ORVANTE.h"
#include "Oracle.h"
#include "Session.h"
#include "VectorTarget.h"

namespace
{
constexpr double kRate = 48000.0;
// About a second of noise, so that the blocks do not repeat every call.
constexpr int kFrames = 48128;
constexpr int kBlocks[] = {512, 32};

struct Setting
{
  int oversampling;
  double input;
  int block;
  bool oracle;
};


std::vector<double> Noise(unsigned seed)
{
  std::mt19937 generator(seed);
  std::uniform_real_distribution<double> uniform(-0.5, 0.5);
  std::vector<double> x(kFrames);
  for (double& v : x)
    v = uniform(generator);
  return x;
}

void Process(benchmark::State& state, Setting setting)
{
  Session session(setting.oracle ? new Oracle() : iplug::MakePlug(iplug::InstanceInfo{}));
  session.Initialize(kRate);
  session.SetPlain(kOversampling, setting.oversampling);
  session.SetPlain(kInput, setting.input);
  session.SetPlain(kLowGain, 4.0);
  session.SetPlain(kMidAGain, -3.0);
  session.SetPlain(kMidBGain, 6.0);
  session.SetPlain(kHighGain, -5.0);

  std::vector<double> l = Noise(1), r = Noise(2);
  const int size = setting.block;
  std::vector<double> outL(size), outR(size);
  double* out[2] = {outL.data(), outR.data()};
  auto& processor = static_cast<iplug::IPlugProcessor&>(session.Plug());

  int block = 0;
  for (auto _ : state)
  {
    double* in[2] = {&l[block * size], &r[block * size]};
    processor.ProcessBlock(in, out, size);
    benchmark::DoNotOptimize(outL.data());
    benchmark::DoNotOptimize(outR.data());
    block = (block + 1) % (kFrames / size);
  }
  const double audioSeconds = static_cast<double>(state.iterations()) * size / kRate;
  state.counters["realtime_factor"] = benchmark::Counter(audioSeconds, benchmark::Counter::kIsRate);
  state.counters["instance_bytes"] = static_cast<double>(sizeof(ORVANTE));
}
} // namespace

int main(int argc, char** argv)
{
  for (int block : kBlocks)
    for (int oversampling : {0, 1})
      for (double input : {50.0, 70.0})
        for (bool oracle : {false, true})
        {
          char name[80];
          std::snprintf(name, sizeof name, "%s/oversampling %s/input %d/block %d",
                        oracle ? "oracle" : "product", oversampling ? "on" : "off",
                        static_cast<int>(input), block);
          benchmark::RegisterBenchmark(name, Process,
                                       Setting{oversampling, input, block, oracle})
            ->ComputeStatistics("min",
                                [](const std::vector<double>& v)
                                { return *std::min_element(v.begin(), v.end()); })
            ->MeasureProcessCPUTime()
            ->UseRealTime();
        }
  benchmark::AddCustomContext("chunk stages", NameOf(ChooseVectorTarget()));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
