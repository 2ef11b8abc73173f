/*
 * Defines the film strips and renders them. RenderStrip has RenderFrame paint each frame on its
 * own canvas, then stacks the results from top to bottom. The angle functions here are shared by
 * knobs and legends.
 */
#include "Strips.h"

#include "Knobs.h"
#include "Switches.h"

namespace artwork
{

// With 61 frames the pointer moves 5 degrees per frame, and frame 30 points straight up.
const Strip kKnob{"KNOB", 61, 64, 64, PaintGainKnob, PaintGainShadow};
const Strip kLowSelector{"LKNOB", 4, 60, 60, PaintSelectorKnob, PaintSelectorShadow};
const Strip kMidSelector{"MKNOB", 6, 64, 64, PaintSelectorKnob, PaintSelectorShadow};
const Strip kHighSelector{"HKNOB", 5, 64, 64, PaintSelectorKnob, PaintSelectorShadow};
const Strip kBlendKnob{"BKNOB", 61, 64, 64, PaintBlendKnob, PaintBlendShadow};
const Strip kTrimScrew{"SCREW", 61, 24, 24, PaintTrimScrew, PaintScrewShadow};
const Strip kOversamplingSwitch{"OVER", 2, 32, 40, PaintOversamplingSwitch, PaintSwitchShadow};
const Strip kBypassSwitch{"BY", 2, 48, 44, PaintBypassSwitch, PaintSwitchShadow};
const Strip kLinkSwitch{"LINK", 2, 32, 40, PaintLinkSwitch, PaintSwitchShadow};

const std::array<const Strip*, 9> kStrips{
    &kKnob,      &kLowSelector,        &kMidSelector,  &kHighSelector, &kBlendKnob,
    &kTrimScrew, &kOversamplingSwitch, &kBypassSwitch, &kLinkSwitch};

Canvas RenderFrame(const Strip& strip, const Fonts& fonts, int index, int scale)
{
  Canvas frame(strip.width, strip.height, scale);
  strip.paint(frame, fonts, index, strip.frames);
  return frame;
}

Canvas RenderStrip(const Strip& strip, const Fonts& fonts, int scale)
{
  Canvas image(strip.width, strip.height * strip.frames, scale);
  // The frame must use the image's scale, because Draw copies device pixels one to one.
  for (int i = 0; i < strip.frames; ++i)
    image.Draw(RenderFrame(strip, fonts, i, scale), 0, i * strip.height);
  return image;
}

float SweepAngle(float position) noexcept
{
  // Runs from -150 through 0 to 150, leaving a 60 degree gap at the bottom.
  return -150.0f + 300.0f * position;
}

float FrameAngle(int index, int frames) noexcept
{
  // Needs at least two frames, since the divisor is frames - 1.
  return SweepAngle(static_cast<float>(index) / static_cast<float>(frames - 1));
}

} // namespace artwork
