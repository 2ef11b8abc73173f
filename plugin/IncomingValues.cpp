// Values from the host and the editor. A NaN would pass the parameter's clamp and silence the
// chain for good, as from a state chunk; a host value outside 0..1 would reach the power
// curve's square and come back inside the range at the wrong place.
#include <algorithm>
#include <cmath>

#include "ORVANTE.h"

AAX_Result ORVANTE::UpdateParameterNormalizedValue(AAX_CParamID paramID, double value,
                                                   AAX_EUpdateSource source)
{
  if (!std::isfinite(value))
    return AAX_SUCCESS; // refused: the parameter keeps its value
  return iplug::IPlugAAX::UpdateParameterNormalizedValue(paramID, std::clamp(value, 0.0, 1.0),
                                                         source);
}

void ORVANTE::SendParameterValueFromUI(int paramIdx, double normalizedValue)
{
  if (std::isfinite(normalizedValue))
    iplug::IPlugAAX::SendParameterValueFromUI(paramIdx, std::clamp(normalizedValue, 0.0, 1.0));
}
