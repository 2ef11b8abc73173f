// The print around the controls: scales of the dials and legends of the selectors.
#pragma once

#include <initializer_list>
#include <vector>

#include "Canvas.h"
#include "Text.h"

namespace artwork
{

// A labelled tick on a control's sweep, at `position` 0..1 from the lowest to the highest value.
struct Mark
{
  float position;
  const char* text;
};

// Marks spread evenly over the sweep, the first at its start and the last at its end.
std::vector<Mark> EvenMarks(std::initializer_list<const char*> texts);

struct DialScale
{
  float radius; // where the ticks start, from the dial's centre
  std::vector<Mark> marks;
  int minorTicks;   // evenly spread, both ends included; 0 for none
  const char* unit; // printed under the dial, between the ends of the sweep; null for none
};

void PrintDialScale(Canvas& panel, const Fonts& fonts, float cx, float cy, const DialScale& scale);

// A stepped selector's legends, one per position, each by a dot just outside `radius`.
void PrintSelectorLegends(Canvas& panel, const Fonts& fonts, float cx, float cy, float radius,
                          std::initializer_list<const char*> legends);

} // namespace artwork
