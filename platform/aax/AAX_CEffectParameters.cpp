/*
 * Holds the parameter values the host reads and writes, and gives the default answers about state
 * chunks. Lookups by identifier share one search, and an unknown parameter comes back as null or
 * an error code. By default one chunk is counted but every request for its identifier, size or
 * data is refused, so an effect with state has to override those calls.
 */
#include "AAX_CEffectParameters.h"

#include <algorithm>

namespace
{
// The parameter of an identifier in a list, const or not; null for none.
template <typename Parameters>
auto Find(Parameters& parameters, AAX_CParamID paramID) -> decltype(parameters.data())
{
  // A null identifier names no parameter and ends here, before any comparison.
  if (!paramID)
    return nullptr;
  // With duplicate identifiers the first one added wins.
  const auto found = std::find_if(parameters.begin(), parameters.end(),
                                  [paramID](const AAX_CParameter& p) { return p.mID == paramID; });
  return found == parameters.end() ? nullptr : &*found;
}
} // namespace

const AAX_CParameter* AAX_CEffectParameters::GetParameter(int32_t index) const
{
  // The pointer leads into the vector, so adding or removing parameters can invalidate it.
  return index >= 0 && index < NumParameters() ? &mParameters[static_cast<size_t>(index)] : nullptr;
}

const AAX_CParameter* AAX_CEffectParameters::GetParameter(AAX_CParamID paramID) const
{
  return Find(mParameters, paramID);
}

AAX_Result AAX_CEffectParameters::GetParameterNormalizedValue(AAX_CParamID paramID,
                                                              double* value) const
{
  // Checked before the lookup, so a null value is reported even when the identifier is unknown
  // too.
  if (!value)
    return AAX_ERROR_NULL_OBJECT;
  const AAX_CParameter* parameter = GetParameter(paramID);
  if (!parameter)
    return AAX_ERROR_INVALID_PARAMETER_ID;
  *value = parameter->mNormalizedValue;
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::SetParameterNormalizedValue(AAX_CParamID paramID, double value)
{
  AAX_CParameter* parameter = Find(mParameters, paramID);
  if (!parameter)
    return AAX_ERROR_INVALID_PARAMETER_ID;
  // Stored as given, without clamping; keeping to 0..1 is up to the caller.
  parameter->mNormalizedValue = value;
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetNumberOfChunks(int32_t* numChunks) const
{
  if (!numChunks)
    return AAX_ERROR_NULL_OBJECT;
  *numChunks = 1;
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunkIDFromIndex(int32_t /*index*/,
                                                      AAX_CTypeID* chunkID) const
{
  if (chunkID)
    *chunkID = 0;
  return AAX_ERROR_INVALID_CHUNK_INDEX;
}

AAX_Result AAX_CEffectParameters::GetChunkSize(AAX_CTypeID /*chunkID*/, uint32_t* size) const
{
  // Zeroed even though the call fails, so the caller does not read a stale size.
  if (size)
    *size = 0;
  return AAX_ERROR_INVALID_CHUNK_ID;
}

AAX_Result AAX_CEffectParameters::GetChunk(AAX_CTypeID /*chunkID*/,
                                           AAX_SPlugInChunk* /*chunk*/) const
{
  return AAX_ERROR_INVALID_CHUNK_ID;
}

AAX_Result AAX_CEffectParameters::SetChunk(AAX_CTypeID /*chunkID*/,
                                           const AAX_SPlugInChunk* /*chunk*/)
{
  return AAX_ERROR_INVALID_CHUNK_ID;
}
