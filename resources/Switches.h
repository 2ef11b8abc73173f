// The two-state switches: oversampling, bypass and Blend Link lamp buttons.
#pragma once

#include "Canvas.h"
#include "Text.h"

namespace artwork
{

// Frame painters of the two-state switches: frame 0 is the value 0, frame 1 the value 1.
void PaintOversamplingSwitch(Canvas& frame, const Fonts& fonts, int index, int frames);
void PaintBypassSwitch(Canvas& frame, const Fonts& fonts, int index, int frames);
void PaintLinkSwitch(Canvas& frame, const Fonts& fonts, int index, int frames);

void PaintSwitchShadow(Canvas& panel, float x, float y, float width, float height);

} // namespace artwork
