/*
 * Maps a normalised value to a frame of a film strip, and gestures back to a value. The knob adds
 * a relative movement to the current value while the switch steps from frame to frame; both end in
 * SetValueFromUserInput, which clamps the result, so neither checks the range itself.
 */
#include "IBControls.h"

#include <algorithm>

#include "IGraphics.h"

namespace iplug::igraphics
{
IBitmapControl::IBitmapControl(float x, float y, const IBitmap& bitmap, int paramIdx)
: IControl(IRECT(x, y, x + bitmap.FW(), y + bitmap.FH()), paramIdx), mBitmap(bitmap)
{
}

int IBitmapControl::FrameForValue() const
{
  const int frames = mBitmap.N();
  // Adding 0.5 rounds to the nearest frame: with 5 frames, 0.3 gives int(1.7) + 1 = 2.
  return std::min(static_cast<int>(GetValue() * (frames - 1) + 0.5) + 1, frames);
}

void IBitmapControl::Draw(IGraphics& g) { g.DrawBitmap(mBitmap, GetRECT(), FrameForValue()); }

void IBitmapControl::OnRescale() { mBitmap = GetUI()->GetScaledBitmap(mBitmap); }

IBKnobControl::IBKnobControl(float x, float y, const IBitmap& bitmap, int paramIdx,
                             EDirection direction, double gearing)
: IBitmapControl(x, y, bitmap, paramIdx), mDirection(direction), mGearing(gearing)
{
}

void IBKnobControl::OnMouseDrag(float /*x*/, float /*y*/, float dX, float dY)
{
  const bool vertical = mDirection == EDirection::Vertical;
  // A knob 40 high with a gearing of 4 has a travel of 160, so moving up by 16 adds 0.1.
  const double travel = mGearing * (vertical ? GetRECT().H() : GetRECT().W());
  if (travel <= 0.0)
    return;
  const double moved = vertical ? -dY : dX;
  SetValueFromUserInput(GetValue() + moved / travel);
}

void IBKnobControl::OnMouseWheel(float /*x*/, float /*y*/, float delta)
{
  SetValueFromUserInput(GetValue() + kWheelStep * delta);
}

IBSwitchControl::IBSwitchControl(float x, float y, const IBitmap& bitmap, int paramIdx)
: IBitmapControl(x, y, bitmap, paramIdx)
{
}

void IBSwitchControl::OnMouseDown(float /*x*/, float /*y*/)
{
  const int frames = GetBitmap().N();
  // A single frame has nothing to step to, and the division below would be by zero.
  if (frames < 2)
    return;
  const int next = FrameForValue() % frames; // 0-based index of the next frame
  SetValueFromUserInput(static_cast<double>(next) / (frames - 1));
}
} // namespace iplug::igraphics
