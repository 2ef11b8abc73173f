#pragma once
// Shared framework types of the stand-in plug-in framework.

namespace iplug
{
using sample = double;

enum EParamSource { kReset, kHost, kPresetRecall, kUI, kDelegate, kRecompile, kUnknown };

enum ERoute { kInput = 0, kOutput = 1 };

// The value of one parameter on its way between threads: index and normalised value.
struct ParamTuple
{
  int idx = -1;
  double value = 0.0;
};

// The preferred size of an editor's timer tick, in milliseconds.
constexpr int kTimerIntervalMs = 20;
} // namespace iplug
