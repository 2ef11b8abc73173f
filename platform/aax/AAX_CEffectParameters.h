#pragma once
// The data model of an AAX effect, as the host holds it.
#include "AAX.h"
#include "ACFUnknown.h"

// Stands for the SDK's chain of versioned effect-parameter interfaces.
class AAX_IACFEffectParameters : public IACFUnknown
{
};

class AAX_IEffectParameters : public AAX_IACFEffectParameters, public CACFUnknown
{
public:
  uint32_t AddRef() override { return InternalAddRef(); }
  uint32_t Release() override { return InternalRelease(); }
};

class AAX_CEffectParameters : public AAX_IEffectParameters
{
public:
  // The host's automation of one parameter, normalised to 0..1.
  virtual AAX_Result UpdateParameterNormalizedValue(AAX_CParamID /*paramID*/, double /*value*/,
                                                    AAX_EUpdateSource /*source*/)
  {
    return AAX_SUCCESS;
  }
};
