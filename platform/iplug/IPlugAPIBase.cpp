/*
 * Passes parameter changes both ways between editor and host: gestures are handled at once, while
 * host changes wait in a queue until OnTimer drains it.
 */
#include "IPlugAPIBase.h"

namespace iplug
{
void IPlugAPIBase::SetParameterValue(int paramIdx, double normalizedValue)
{
  GetParam(paramIdx)->SetNormalized(normalizedValue);
  // Reads the stored value back: on an integer range of 0 to 10, 0.33 becomes 3 and the host is
  // told 0.3.
  InformHostOfParamChange(paramIdx, GetParam(paramIdx)->GetNormalized());
  OnParamChange(paramIdx, kUI);
}

void IPlugAPIBase::SendParameterValueFromUI(int paramIdx, double normalizedValue)
{
  SetParameterValue(paramIdx, normalizedValue);
  IPluginBase::SendParameterValueFromUI(paramIdx, normalizedValue);
}

void IPlugAPIBase::QueueParamChangeForEditor(int paramIdx, double normalizedValue)
{
  if (HasUI())
    mParamChangesForEditor.Push({paramIdx, normalizedValue});
}

void IPlugAPIBase::OnTimer()
{
  ParamTuple change;
  while (mParamChangesForEditor.Pop(change))
    SendParameterValueFromDelegate(change.idx, change.value, true);
  OnIdle();
}
} // namespace iplug
