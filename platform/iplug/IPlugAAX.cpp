#include "IPlugAAX.h"

#include <cstring>

namespace iplug
{
IPlugAAX::IPlugAAX(const InstanceInfo& /*info*/, const Config& config)
: IPlugAPIBase(config), IPlugProcessor(config)
{
}

int IPlugAAX::ParamIndexFromID(AAX_CParamID paramID, int nParams)
{
  if (!paramID || !*paramID || paramID[0] == '0' || std::strlen(paramID) > 9)
    return -1;
  long number = 0;
  for (const char* digit = paramID; *digit; ++digit)
  {
    if (*digit < '0' || *digit > '9')
      return -1;
    number = number * 10 + (*digit - '0');
  }
  return number >= 1 && number <= nParams ? static_cast<int>(number - 1) : -1;
}

AAX_Result IPlugAAX::UpdateParameterNormalizedValue(AAX_CParamID paramID, double value,
                                                    AAX_EUpdateSource source)
{
  const int paramIdx = ParamIndexFromID(paramID, NParams());
  if (paramIdx < 0)
    return AAX_CIPlugParameters::UpdateParameterNormalizedValue(paramID, value, source);
  GetParam(paramIdx)->SetNormalized(value);
  QueueParamChangeForEditor(paramIdx, value);
  OnParamChange(paramIdx, kHost);
  return AAX_SUCCESS;
}
} // namespace iplug
