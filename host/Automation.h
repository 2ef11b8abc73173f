#pragma once
// Automation files of the render command: one event a line, FRAME NAME=VALUE.
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "IPluginBase.h"

struct AutomationEvent
{
  int64_t frame;
  int paramIdx;
  double value; // in the parameter's unit
};

// Reads the events from the lines of the file called `name`; blank lines and lines starting
// with # are skipped. Frames must not decrease and must lie before inputFrames. Returns the
// first fault as one line that names the file and the line, or nothing.
std::string ParseAutomation(const iplug::IPluginBase& plug, std::istream& lines,
                            const std::string& name, int64_t inputFrames,
                            std::vector<AutomationEvent>& events);
