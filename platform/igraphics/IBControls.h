#pragma once
// Controls that show one frame of a film strip for their value: the plain bitmap (the
// background), the knob and the switch.
#include "IBitmap.h"
#include "IControl.h"

namespace iplug::igraphics
{
class IBitmapControl : public IControl
{
public:
  // The rectangle is one frame of the image, its top-left corner at (x, y).
  IBitmapControl(float x, float y, const IBitmap& bitmap, int paramIdx = kNoParameter);

  void Draw(IGraphics& g) override;
  // Fetches the image again at the resolution the new scale needs.
  void OnRescale() override;

  const IBitmap& GetBitmap() const { return mBitmap; }
  // 1-based: min(int(v × (frames − 1) + 0.5) + 1, frames).
  int FrameForValue() const;

private:
  IBitmap mBitmap;
};

class IBKnobControl : public IBitmapControl
{
public:
  // A drag over `gearing` times the knob's extent in `direction` sweeps the whole range;
  // upwards and rightwards increase.
  IBKnobControl(float x, float y, const IBitmap& bitmap, int paramIdx,
                EDirection direction = EDirection::Vertical, double gearing = 4.0);

  void OnMouseDrag(float x, float y, float dX, float dY) override;
  void OnMouseWheel(float x, float y, float delta) override;

private:
  static constexpr double kWheelStep = 0.01;

  EDirection mDirection;
  double mGearing;
};

class IBSwitchControl : public IBitmapControl
{
public:
  IBSwitchControl(float x, float y, const IBitmap& bitmap, int paramIdx);

  // The next frame, from the last back to the first.
  void OnMouseDown(float x, float y) override;
};
} // namespace iplug::igraphics
