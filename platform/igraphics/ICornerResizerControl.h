#pragma once
// The handle in the bottom-right corner: a drag rescales the whole panel, a double click
// returns it to the size it was laid out at, at scale 1.0. Its side is constant on screen.
#include "IColor.h"
#include "IControl.h"

namespace iplug::igraphics
{
class ICornerResizerControl : public IControl
{
public:
  ICornerResizerControl(float size, const IColor& color, const IColor& mouseOverColor,
                        const IColor& dragColor);

  void Draw(IGraphics& g) override;
  void OnMouseDown(float x, float y) override;
  void OnMouseDrag(float x, float y, float dX, float dY) override;
  void OnMouseUp(float x, float y) override;
  void OnMouseDblClick(float x, float y) override;
  // Keeps the side `size` on screen: size / scale in the panel.
  void OnRescale() override;

private:
  float mSize;
  IColor mColor;
  IColor mMouseOverColor;
  IColor mDragColor;
  bool mDragging = false;
};
} // namespace iplug::igraphics
