#pragma once
// What an editor talks to: the parameters and the notifications around their changes.
#include "IParam.h"
#include "IPlugConstants.h"

namespace iplug
{
class IEditorDelegate
{
public:
  virtual ~IEditorDelegate() = default;

  virtual IParam* GetParam(int paramIdx) = 0;
  virtual const IParam* GetParam(int paramIdx) const = 0;
  virtual int NParams() const = 0;

  // Called once the new value is stored in the parameter object.
  virtual void OnParamChange(int /*paramIdx*/) {}
  virtual void OnParamChange(int paramIdx, EParamSource /*source*/, int /*sampleOffset*/ = -1)
  {
    OnParamChange(paramIdx);
  }

  // After a state load: every parameter in index order.
  virtual void OnParamReset(EParamSource source)
  {
    for (int i = 0; i < NParams(); ++i)
      OnParamChange(i, source);
  }

  virtual void OnParamChangeUI(int /*paramIdx*/, EParamSource /*source*/ = kUnknown) {}

  // The editor shows a value that changed outside it. Without an editor nothing is shown.
  virtual void SendParameterValueFromDelegate(int paramIdx, double /*value*/, bool /*normalized*/)
  {
    OnParamChangeUI(paramIdx, kDelegate);
  }

  // Refreshes an open editor with all values after a state load.
  virtual void OnRestoreState() {}
};
} // namespace iplug
