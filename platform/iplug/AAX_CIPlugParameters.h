#pragma once
// The framework's AAX data-model class, through which the host holds a plug-in.
#include "AAX_CEffectParameters.h"

namespace iplug
{
class AAX_CIPlugParameters : public AAX_CEffectParameters
{
};
} // namespace iplug
