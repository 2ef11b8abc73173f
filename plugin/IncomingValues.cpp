// Values from the host and the editor. A NaN would pass the parameter's clamp and silence the
// chain for good, as from a state chunk; a host value outside 0..1 would reach the power
// curve's square and come back inside the range at the wrong place.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "ORVANTE.h"

AAX_Result ORVANTE::UpdateParameterNormalizedValue(AAX_CParamID paramID, double value,
                                                   AAX_EUpdateSource source)
{
  if (!std::isfinite(value))
    return AAX_SUCCESS; // refused: the parameter keeps its value
  // The mark goes before the master bypass goes off, so that no block it lets through misses it,
  // and again once it is on, for a block under way that took the earlier mark.
  const bool masterBypass = paramID && !std::strcmp(paramID, iplug::kMasterBypassID);
  if (masterBypass && GetMasterBypass())
    MarkMasterBypass();
  const AAX_Result result = iplug::IPlugAAX::UpdateParameterNormalizedValue(
    paramID, std::clamp(value, 0.0, 1.0), source);
  if (masterBypass && GetMasterBypass())
    MarkMasterBypass();
  return result;
}

// While the framework passes audio through for its master bypass, the chain's histories keep the
// audio of the moment it went on; the first block after it starts from silence.
void ORVANTE::MarkMasterBypass()
{
  mMasterBypassed.store(true, std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_release);
}

void ORVANTE::SendParameterValueFromUI(int paramIdx, double normalizedValue)
{
  if (std::isfinite(normalizedValue))
    iplug::IPlugAAX::SendParameterValueFromUI(paramIdx, std::clamp(normalizedValue, 0.0, 1.0));
}
