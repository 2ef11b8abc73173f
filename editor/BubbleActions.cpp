#include "BubbleActions.h"

#include "IGraphics.h"
#include "WDL_String.h"

namespace iplug::igraphics
{
namespace
{
// A short value still gets a box this size.
constexpr IRECT kMinimumContentBounds(0.0f, 0.0f, 50.0f, 20.0f);

void ShowBubble(IControl* caller, float x, float y, EDirection direction)
{
  // A control bound to no parameter has no value to show.
  const IParam* param = caller->GetParam();
  if (!param)
    return;
  WDL_String text;
  param->GetDisplayWithLabel(text, true);
  caller->GetUI()->ShowBubbleControl(caller, x, y, text.Get(), direction, kMinimumContentBounds);
}
} // namespace

void ShowBubbleVerticalActionFuncSTD(IControl* caller)
{
  const IRECT& r = caller->GetRECT();
  ShowBubble(caller, (r.L + r.R) * 0.5f, r.T, EDirection::Vertical);
}

void ShowBubbleHorizontalActionFuncSTD(IControl* caller)
{
  const IRECT& r = caller->GetRECT();
  ShowBubble(caller, r.R, (r.T + r.B) * 0.5f, EDirection::Horizontal);
}
} // namespace iplug::igraphics
