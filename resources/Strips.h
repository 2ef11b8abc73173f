// The film-strip images the editor loads: their names, frame counts, frame sizes and painters.
#pragma once

#include "Canvas.h"
#include "Text.h"

#include <array>

namespace artwork
{

// One film-strip image: `frames` equal frames of width x height logical pixels, stacked vertically.
struct Strip
{
  const char* name;
  int frames;
  int width, height;
  // Draws frame `index` (0-based) into a canvas of one frame's size.
  void (*paint)(Canvas& frame, const Fonts& fonts, int index, int frames);
  // Draws the control's shadow onto the panel under a frame whose top-left corner is at (x, y);
  // the strip leaves it out because it never moves.
  void (*paintShadow)(Canvas& panel, float x, float y, float width, float height);
};

extern const Strip kKnob, kLowSelector, kMidSelector, kHighSelector, kBlendKnob, kTrimScrew;
extern const Strip kOversamplingSwitch, kBypassSwitch, kLinkSwitch;
extern const std::array<const Strip*, 9> kStrips;

Canvas RenderFrame(const Strip& strip, const Fonts& fonts, int index, int scale);
Canvas RenderStrip(const Strip& strip, const Fonts& fonts, int scale);

// Degrees clockwise from straight up at `position` 0..1 of a control's 300 degree sweep.
float SweepAngle(float position) noexcept;
// The pointer angle that frame `index` (0-based) of `frames` shows.
float FrameAngle(int index, int frames) noexcept;

} // namespace artwork
