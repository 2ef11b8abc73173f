/*
 * Saves and restores the plug-in's state as a host chunk. GetChunkSize and GetChunk both go
 * through SerializeForHost, so the announced size and the copied bytes come from the same
 * serialisation code. SetChunk runs the other way: bytes into the parameters, parameters to the
 * host, then the editor.
 */
#include <cstring>
#include <string>

#include "IPlugAAX.h"

namespace iplug
{
namespace
{
AAX_Result SerializeForHost(const IPlugAAX& plug, AAX_CTypeID chunkID, IByteChunk& chunk)
{
  if (chunkID != static_cast<AAX_CTypeID>(plug.GetUniqueID()))
    return AAX_ERROR_INVALID_CHUNK_ID;
  plug.SerializeState(chunk);
  return AAX_SUCCESS;
}
} // namespace

AAX_Result IPlugAAX::GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) const
{
  if (!chunkID)
    return AAX_ERROR_NULL_OBJECT;
  if (index != 0)
  {
    *chunkID = 0;
    return AAX_ERROR_INVALID_CHUNK_INDEX;
  }
  *chunkID = static_cast<AAX_CTypeID>(GetUniqueID());
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetChunkSize(AAX_CTypeID chunkID, uint32_t* size) const
{
  if (!size)
    return AAX_ERROR_NULL_OBJECT;
  IByteChunk chunk;
  // A wrong ID leaves the chunk empty, so the size is written as 0 along with the error.
  const AAX_Result result = SerializeForHost(*this, chunkID, chunk);
  *size = static_cast<uint32_t>(chunk.Size());
  return result;
}

AAX_Result IPlugAAX::GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) const
{
  IByteChunk state;
  const AAX_Result result = SerializeForHost(*this, chunkID, state);
  if (result != AAX_SUCCESS)
    return result;
  if (!chunk || !chunk->fData)
    return AAX_ERROR_NULL_OBJECT;
  chunk->fSize = state.Size();
  std::memcpy(chunk->fData, state.GetData(), static_cast<size_t>(state.Size()));
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk)
{
  if (chunkID != static_cast<AAX_CTypeID>(GetUniqueID()))
    return AAX_ERROR_INVALID_CHUNK_ID;
  // An empty chunk may come with a null data pointer.
  if (!chunk || chunk->fSize < 0 || (chunk->fSize > 0 && !chunk->fData))
    return AAX_ERROR_NULL_OBJECT;

  IByteChunk state;
  state.PutBytes(chunk->fData, chunk->fSize);
  // A short or damaged chunk is applied as far as it goes; the host is told success all the same.
  UnserializeState(state, 0);
  // Reads each value back after loading, so the host gets it constrained and normalised; index 0
  // goes out as "1".
  for (int i = 0; i < NParams(); ++i)
    SetParameterNormalizedValue(std::to_string(i + 1).c_str(), GetParam(i)->GetNormalized());
  OnRestoreState();
  return AAX_SUCCESS;
}
} // namespace iplug
