#pragma once
// The AAX plug-in base: the format side of the framework in front of the SDK.
#include "AAX_CIPlugParameters.h"
#include "IPlugAPIBase.h"
#include "IPlugProcessor.h"

namespace iplug
{
class IPlugAAX : public IPlugAPIBase, public IPlugProcessor, public AAX_CIPlugParameters
{
public:
  IPlugAAX(const InstanceInfo& info, const Config& config);

  // Host automation: the normalised value through the parameter's shape into the parameter,
  // then the plug-in is told. Identifiers are "1" to "N", the index + 1.
  AAX_Result UpdateParameterNormalizedValue(AAX_CParamID paramID, double value,
                                            AAX_EUpdateSource source) override;

  // The host's parameter identifier of an index, and back (-1 for anything else).
  static int ParamIndexFromID(AAX_CParamID paramID, int nParams);
};

// Supplied by the plug-in: creates one instance.
IPlugAAX* MakePlug(const InstanceInfo& info);
} // namespace iplug
