#pragma once
// What a render tells its user on stderr: the summary of what was done, and the lines about the
// audio that went wrong, which --quiet keeps.
#include <cstdint>
#include <string>
#include <vector>

#include "AudioFormats.h"
#include "Session.h"
#include "SignalStats.h"

struct RenderReport
{
  std::string input; // a path, or empty for the built-in signal
  std::string output;
  int channels = 0;
  int rate = 0;
  int block = 0;
  int64_t frames = 0;         // read from the input
  int64_t declaredFrames = 0; // as the input's header gave them; 0 unknown
  bool doublePrecision = false;
  const SampleFormat* format = nullptr;
  const Container* container = nullptr;
  bool large = false; // written in the container's 64-bit form
  bool compensate = false;
  int compensatedLatency = 0;
  SignalStats in;
  SignalStats out;
  double seconds = 0.0;
};

void PrintSummary(const RenderReport& report, const Session& session);

// Warnings: an input cut short, non-finite input, clipping, a latency that moved under
// compensation.
std::vector<std::string> Warnings(const RenderReport& report, const Session& session);

// The failure of a render whose output was written: non-finite samples in it; empty for none.
std::string OutputFailure(const RenderReport& report);
