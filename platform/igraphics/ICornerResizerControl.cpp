/*
 * Keeps a triangle in the panel's bottom-right corner and turns its drags into a new draw scale,
 * while the panel's logical width and height stay as they are. The pressed state only selects the
 * colour.
 */
#include "ICornerResizerControl.h"

#include "IGraphics.h"

namespace iplug::igraphics
{
ICornerResizerControl::ICornerResizerControl(float size, const IColor& color,
                                             const IColor& mouseOverColor, const IColor& dragColor)
: IControl(IRECT()), mSize(size), mColor(color), mMouseOverColor(mouseOverColor),
  mDragColor(dragColor)
{
}

void ICornerResizerControl::OnRescale()
{
  const IGraphics& g = *GetUI();
  // A size of 20 at scale 2 gives a side of 10 in the panel, which is 20 on screen again.
  const float side = mSize / g.GetDrawScale();
  SetRECT(IRECT(g.Width() - side, g.Height() - side, static_cast<float>(g.Width()),
                static_cast<float>(g.Height())));
}

void ICornerResizerControl::OnMouseDown(float, float) { mDragging = true; }

void ICornerResizerControl::OnMouseUp(float, float) { mDragging = false; }

void ICornerResizerControl::OnMouseDrag(float x, float y, float, float)
{
  // The panel's corner follows the pointer along the diagonal; the surface applies the limits.
  IGraphics& g = *GetUI();
  // The pointer is in logical units of the current scale, hence the product: on a 600 by 400 panel
  // at scale 1, a pointer at (660, 440) gives 1100 / 1000 = 1.1.
  const float scale = g.GetDrawScale() * (x + y) / (g.Width() + g.Height());
  g.Resize(g.Width(), g.Height(), scale);
}

void ICornerResizerControl::OnMouseDblClick(float, float)
{
  IGraphics& g = *GetUI();
  g.Resize(g.GetLayoutWidth(), g.GetLayoutHeight(), 1.0f);
}

void ICornerResizerControl::Draw(IGraphics& g)
{
  // Dragging wins over hovering, so the colour holds when the pointer leaves the handle during a
  // drag.
  const IColor& color = mDragging ? mDragColor : GetMouseIsOver() ? mMouseOverColor : mColor;
  const IRECT& r = GetRECT();
  g.FillTriangle(color, r.R, r.T, r.R, r.B, r.L, r.B);
}
} // namespace iplug::igraphics
