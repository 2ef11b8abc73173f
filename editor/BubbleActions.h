#pragma once
// Action functions that show the surface's value bubble with the control's parameter value and
// unit: above the control, or beside its right edge.
#include "IControl.h"

namespace iplug::igraphics
{
// Centred on the middle of the control's top edge.
void ShowBubbleVerticalActionFuncSTD(IControl* caller);
// At the middle of the control's right edge.
void ShowBubbleHorizontalActionFuncSTD(IControl* caller);
} // namespace iplug::igraphics
