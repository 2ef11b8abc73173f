#pragma once
// The format-independent side of a plug-in: editor gestures, host notifications and the
// 20 ms main-thread timer.
#include "IPlugQueue.h"
#include "IPluginBase.h"

namespace iplug
{
class IPlugAPIBase : public IPluginBase
{
public:
  explicit IPlugAPIBase(const Config& config) : IPluginBase(config) {}

  IPlugAPIBase(const IPlugAPIBase&) = delete;
  IPlugAPIBase& operator=(const IPlugAPIBase&) = delete;

  // An editor gesture: store the normalised value, tell the host, then the plug-in.
  void SetParameterValue(int paramIdx, double normalizedValue);
  // A control's change reaches the plug-in and the host as a gesture.
  void SendParameterValueFromUI(int paramIdx, double normalizedValue) override;

  // Runs on the main thread after every timer tick.
  virtual void OnIdle() {}

  // One tick of the main-thread timer: host changes go to the editor, then OnIdle. The timer
  // fires on the main thread's run loop; here the host runs that loop by calling OnTimer.
  void OnTimer();

protected:
  // A host change that an open editor must follow on the next tick.
  void QueueParamChangeForEditor(int paramIdx, double normalizedValue);

  // How the format tells its host of a gesture; nothing to tell by default.
  virtual void InformHostOfParamChange(int /*paramIdx*/, double /*normalizedValue*/) {}

private:
  IPlugQueue<ParamTuple> mParamChangesForEditor{4096};
};
} // namespace iplug
