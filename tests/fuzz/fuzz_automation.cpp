// Arbitrary text as an automation file: the parser never crashes; what it accepts names real
// parameters with finite values in their ranges, at frames in order inside the input; and the
// events written back as text parse to the same events.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "Automation.h"
#include "IPlugAAX.h"
#include "ParamArgs.h"

namespace
{
// The parser and the frame check below share this bound of 1048576 frames, so the last frame an
// event may name is 1048575.
constexpr int64_t kInputFrames = 1 << 20;

void Require(bool condition, const char* what)
{
  if (condition)
    return;
  // The abort is what makes libFuzzer stop and keep the input; a plain return would let a broken
  // rule pass unnoticed.
  std::fprintf(stderr, "fuzz_automation: %s\n", what);
  std::abort();
}

std::string Parse(const iplug::IPluginBase& plug, const std::string& text,
                  std::vector<Event>& events)
{
  std::istringstream lines(text);
  return ParseAutomation(plug, lines, "fuzz.txt", kInputFrames, events);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  // One instance serves all inputs of the process. Parse takes it as const, so one text does not
  // set up parameters for the next.
  static const iplug::IPlugAAX* plug = iplug::MakePlug(iplug::InstanceInfo{});
  std::vector<Event> events;
  const std::string error = Parse(*plug, std::string(data, data + size), events);
  Require(error.find('\n') == std::string::npos, "an error runs over one line");
  if (!error.empty())
    return 0;

  std::string written;
  for (size_t i = 0; i < events.size(); ++i)
  {
    const Event& event = events[i];
    const Assignment& set = event.assignment;
    Require(event.frame >= 0 && event.frame < kInputFrames, "a frame lies outside the input");
    // Equal frames are allowed, since several assignments may fall on the same frame.
    Require(i == 0 || event.frame >= events[i - 1].frame, "the frames go backwards");
    // The Master Bypass index is the highest accepted one and gets its own branch below, so
    // GetParam is called just for the indexes under it.
    Require(set.paramIdx >= 0 && set.paramIdx <= MasterBypassIndex(*plug), "no such parameter");
    Require(std::isfinite(set.value), "a value is not finite");
    if (set.paramIdx == MasterBypassIndex(*plug))
      Require(set.value == 0.0 || set.value == 1.0, "Master Bypass is neither 0 nor 1");
    else
    {
      const iplug::IParam& p = *plug->GetParam(set.paramIdx);
      Require(set.value >= p.GetMin() && set.value <= p.GetMax(), "a value is out of range");
    }
    char line[96];
    // Parameters are numbered from 1 in the text: index 0 is written as "1".
    const std::string name = set.paramIdx == MasterBypassIndex(*plug)
                               ? kMasterBypassName
                               : std::to_string(set.paramIdx + 1);
    // Seventeen significant digits bring a finite double back bit for bit, which is why the last
    // loop can compare values with == instead of a tolerance.
    std::snprintf(line, sizeof line, "%lld %s=%.17g\n", static_cast<long long>(event.frame),
                  name.c_str(), set.value);
    written += line;
  }
  std::vector<Event> reread;
  Require(Parse(*plug, written, reread).empty(), "the events written back do not parse");
  Require(reread.size() == events.size(), "the events written back parse to another count");
  for (size_t i = 0; i < events.size(); ++i)
    Require(reread[i].frame == events[i].frame &&
              reread[i].assignment.paramIdx == events[i].assignment.paramIdx &&
              reread[i].assignment.value == events[i].assignment.value,
            "the events written back parse to other events");
  return 0;
}
