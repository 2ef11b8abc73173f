#include <string>

#include "IPlugAAX.h"

namespace iplug
{
namespace
{
// Every parameter reaches the host as a continuous one of this many steps.
constexpr int32_t kHostParameterSteps = 128;
} // namespace

AAX_CEffectParameters* IPlugAAX::Create() { return MakePlug(InstanceInfo{}); }

void IPlugAAX::CreateHostParameters()
{
  RemoveAllParameters();
  for (int i = 0; i < NParams(); ++i)
  {
    const IParam& param = *GetParam(i);
    AddParameter({std::to_string(i + 1), param.GetName(), param.GetDefault(), param.GetMin(),
                  param.GetMax(), kHostParameterSteps, AAX_eParameterType_Continuous,
                  param.GetLabel(), param.GetNormalized()});
  }
  AddParameter({kMasterBypassID, "Master Bypass", 0.0, 0.0, 1.0, 2, AAX_eParameterType_Discrete, "",
                GetMasterBypass() ? 1.0 : 0.0});
}
} // namespace iplug
