/*
 * Turns automation text into frame-stamped parameter assignments and stops at the first bad line.
 * The path overload opens the file and hands its stream to the stream overload, which does all the
 * checking. Accepted lines are appended to the caller's vector, whose last element is also the
 * previous frame for the order check. After an error the events of earlier lines stay in that
 * vector.
 */
#include "Automation.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "Commands.h"
#include "ParamArgs.h"

std::string ParseAutomation(const iplug::IPluginBase& plug, std::istream& lines,
                            const std::string& name, int64_t frameLimit, std::vector<Event>& events)
{
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number)
  {
    const std::string where = name + ":" + std::to_string(number) + ": ";
    // getline removes only '\n', so a CRLF file would otherwise leave '\r' at the end of the value
    // text.
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#')
      continue;
    const size_t frameEnd = line.find_first_of(" \t", start);
    long long frame = 0;
    // The npos test must come first, as the later ones use frameEnd. "480 X=3" gives frame 480 and
    // the assignment "X=3".
    if (frameEnd == std::string::npos ||
        !ParseWholeNumber(line.substr(start, frameEnd - start), frame) || frame < 0 ||
        line.find('=', frameEnd) == std::string::npos)
      return where + "expected FRAME NAME=VALUE, got '" + line + "'";
    // Equal frames pass, so several parameters can change together; BlockLoop walks the events
    // once, forwards, and relies on this order.
    if (!events.empty() && frame < events.back().frame)
      return where + "frame " + std::to_string(frame) + " comes before the previous event's frame " +
             std::to_string(events.back().frame);
    if (frame >= frameLimit)
      return where + "frame " + std::to_string(frame) + " lies beyond the input's " +
             std::to_string(frameLimit) + " frames";
    Event event{frame, {}};
    std::string error;
    if (!ParseParamAssignment(plug, line.substr(frameEnd + 1), event.assignment.paramIdx,
                              event.assignment.value, error))
      return where + error;
    events.push_back(event);
  }
  return "";
}

std::string ParseAutomation(const iplug::IPluginBase& plug, const std::string& path,
                            int64_t frameLimit, std::vector<Event>& events)
{
  std::ifstream file(path);
  if (!file)
    return "cannot read automation file '" + path + "': " + std::strerror(errno);
  std::string error = ParseAutomation(plug, file, path, frameLimit, events);
  // getline stops the same way at the end of the file and on a read error; bad() keeps a partly
  // read file from passing as complete.
  if (error.empty() && file.bad())
    return "cannot read automation file '" + path + "': " + std::strerror(errno);
  return error;
}
