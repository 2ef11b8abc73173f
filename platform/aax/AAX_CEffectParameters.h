#pragma once
// The data model of an AAX effect, as the host holds it.
#include <utility>
#include <vector>

#include "AAX.h"
#include "AAX_CParameter.h"
#include "AAX_IController.h"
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
  // The host hands over its controller, then the effect initialises itself.
  AAX_Result Initialize(AAX_IController* controller)
  {
    mController = controller;
    return EffectInit();
  }
  AAX_IController* Controller() const { return mController; }

  // The host's automation of one parameter, normalised to 0..1.
  virtual AAX_Result UpdateParameterNormalizedValue(AAX_CParamID /*paramID*/, double /*value*/,
                                                    AAX_EUpdateSource /*source*/)
  {
    return AAX_SUCCESS;
  }

  // The parameters the host sees, in the order the effect added them.
  int32_t NumParameters() const { return static_cast<int32_t>(mParameters.size()); }
  // Null for an index or identifier that names none.
  const AAX_CParameter* GetParameter(int32_t index) const;
  const AAX_CParameter* GetParameter(AAX_CParamID paramID) const;
  AAX_Result GetParameterNormalizedValue(AAX_CParamID paramID, double* value) const;
  // The host takes a new normalised value for one of its parameters.
  virtual AAX_Result SetParameterNormalizedValue(AAX_CParamID paramID, double value);

  // State chunks: one by default, which the effect describes by overriding the rest.
  virtual AAX_Result GetNumberOfChunks(int32_t* numChunks) const;
  virtual AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) const;
  virtual AAX_Result GetChunkSize(AAX_CTypeID chunkID, uint32_t* size) const;
  virtual AAX_Result GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) const;
  virtual AAX_Result SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk);

protected:
  void AddParameter(AAX_CParameter parameter) { mParameters.push_back(std::move(parameter)); }
  void RemoveAllParameters() { mParameters.clear(); }

  virtual AAX_Result EffectInit() { return AAX_SUCCESS; }

private:
  AAX_IController* mController = nullptr;
  std::vector<AAX_CParameter> mParameters;
};
