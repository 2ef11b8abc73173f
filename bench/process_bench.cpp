// ProcessBlock throughput at stereo 48 kHz, block 512, as a real-time factor (audio seconds per
// CPU second), with oversampling off and on.
#include <benchmark/benchmark.h>

#include <vector>

#include "EParams.h"
#include "ORVANTE.h"
#include "Session.h"

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;

void ProcessBlockStereo(benchmark::State& state)
{
  Session session;
  session.Initialize(kRate);
  session.SetPlain(kOversampling, static_cast<double>(state.range(0)));
  session.SetPlain(kLowGain, 4.0);
  session.SetPlain(kMidAGain, -3.0);

  std::vector<double> l(kBlock), r(kBlock), outL(kBlock), outR(kBlock);
  for (int n = 0; n < kBlock; ++n)
    l[n] = r[n] = 0.1 * ((n * 7919) % 1000 / 500.0 - 1.0);
  double* in[2] = {l.data(), r.data()};
  double* out[2] = {outL.data(), outR.data()};
  auto& processor = static_cast<iplug::IPlugProcessor&>(session.Plug());

  for (auto _ : state)
  {
    processor.ProcessBlock(in, out, kBlock);
    benchmark::DoNotOptimize(outL.data());
  }
  const double audioSeconds = static_cast<double>(state.iterations()) * kBlock / kRate;
  state.counters["realtime_factor"] =
    benchmark::Counter(audioSeconds, benchmark::Counter::kIsRate);
  state.counters["instance_bytes"] = static_cast<double>(sizeof(ORVANTE));
  state.SetLabel(state.range(0) ? "oversampling on" : "oversampling off");
}
} // namespace

BENCHMARK(ProcessBlockStereo)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->UseRealTime();

BENCHMARK_MAIN();
