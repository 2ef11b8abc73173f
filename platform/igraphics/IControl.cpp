/*
 * Holds a control's value within 0..1 and routes its changes: one made by the user goes on to the
 * delegate and the action function, one from the delegate stops at the value.
 */
#include "IControl.h"

#include <algorithm>

#include "IGEditorDelegate.h"
#include "IGraphics.h"

namespace iplug::igraphics
{
IControl::IControl(const IRECT& bounds, int paramIdx) : mRECT(bounds), mParamIdx(paramIdx) {}

IGEditorDelegate* IControl::GetDelegate() const
{
  return mGraphics ? mGraphics->GetDelegate() : nullptr;
}

const IParam* IControl::GetParam() const
{
  const IGEditorDelegate* delegate = GetDelegate();
  if (mParamIdx < 0 || !delegate || mParamIdx >= delegate->NParams())
    return nullptr;
  return delegate->GetParam(mParamIdx);
}

void IControl::SetValue(double normalized) { mValue = std::clamp(normalized, 0.0, 1.0); }

void IControl::SetValueFromUserInput(double normalized)
{
  SetValue(normalized);
  // A parameter is found only when there is a delegate, so the pointer needs no check of its own.
  // An unbound control goes straight to its action function, which sees the clamped value.
  if (GetParam())
    GetDelegate()->SendParameterValueFromUI(mParamIdx, mValue);
  if (mActionFunction)
    mActionFunction(this);
}

IControl* IControl::SetActionFunction(IActionFunction action)
{
  mActionFunction = std::move(action);
  return this;
}
} // namespace iplug::igraphics
