// The knobs' film strips: gain and filter knobs, frequency selectors, blend knobs and the trim screw.
#pragma once

#include "Canvas.h"
#include "Text.h"

namespace artwork
{

// Frame painters of the knob strips; each knob is centred in its frame and turns with the frame index.
void PaintGainKnob(Canvas& frame, const Fonts& fonts, int index, int frames);
void PaintSelectorKnob(Canvas& frame, const Fonts& fonts, int index, int frames);
void PaintBlendKnob(Canvas& frame, const Fonts& fonts, int index, int frames);
void PaintTrimScrew(Canvas& frame, const Fonts& fonts, int index, int frames);

void PaintGainShadow(Canvas& panel, float x, float y, float width, float height);
void PaintSelectorShadow(Canvas& panel, float x, float y, float width, float height);
void PaintBlendShadow(Canvas& panel, float x, float y, float width, float height);
void PaintScrewShadow(Canvas& panel, float x, float y, float width, float height);

} // namespace artwork
