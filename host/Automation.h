#pragma once
// Parameter values for a render: the --set values before initialisation, and the events of an
// automation file, each at the frame where a host buffer starts.
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "IPluginBase.h"

struct Assignment
{
  int paramIdx;
  double value;
};

struct Event
{
  int64_t frame;
  Assignment assignment;
};

// FRAME NAME=VALUE lines with frames in non-decreasing order below frameLimit; blank lines and
// lines that start with # are skipped. Empty when the lines are valid, else "name:line: reason".
std::string ParseAutomation(const iplug::IPluginBase& plug, std::istream& lines,
                            const std::string& name, int64_t frameLimit, std::vector<Event>& events);
// The same, read from the file at path.
std::string ParseAutomation(const iplug::IPluginBase& plug, const std::string& path,
                            int64_t frameLimit, std::vector<Event>& events);
