#include "IPlugAPIBase.h"

#include <chrono>

namespace iplug
{
IPlugAPIBase::IPlugAPIBase(const Config& config) : IPluginBase(config)
{
  const int interval = sTimerThreadInterval.load();
  if (interval < 0)
    return;
  mTimerRunning = true;
  mTimerThread = std::thread([this, interval] {
    while (mTimerRunning.load(std::memory_order_acquire))
    {
      OnTimer();
      std::this_thread::sleep_for(std::chrono::microseconds(interval));
    }
  });
}

IPlugAPIBase::~IPlugAPIBase() { StopTimer(); }

void IPlugAPIBase::StopTimer()
{
  mTimerRunning.store(false, std::memory_order_release);
  if (mTimerThread.joinable())
    mTimerThread.join();
}

void IPlugAPIBase::SetParameterValue(int paramIdx, double normalizedValue)
{
  GetParam(paramIdx)->SetNormalized(normalizedValue);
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
