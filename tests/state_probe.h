/*
 * Wraps the plug-in so that tests can save and load its state and see which calls a load sets off.
 * Load empties the logs and passes the bytes to SetChunk; the overrides then record each call
 * before handing it to ORVANTE. ChunkBytes and ReadAt build and read chunks without a plug-in.
 */
#pragma once
// A plug-in instance as a test host holds it: it logs what the framework tells the plug-in and
// the host around a state load, and saves and loads chunks.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Configuration.h"
#include "IGraphics.h"
#include "ORVANTE.h"

constexpr AAX_CTypeID kChunkID = static_cast<AAX_CTypeID>(kUniqueID);

class ProbeController : public AAX_IController
{
public:
  AAX_Result GetSampleRate(double* sampleRate) const override
  {
    *sampleRate = 48000.0;
    return AAX_SUCCESS;
  }
  AAX_Result SetSignalLatency(int32_t /*numSamples*/) override { return AAX_SUCCESS; }
};

class StateProbe : public ORVANTE
{
public:
  StateProbe() : ORVANTE(iplug::InstanceInfo{}) {}

  using ORVANTE::OnParamChange;
  // Logged before the base call, so anything that call triggers comes later in events.
  void OnParamChange(int paramIdx) override
  {
    events.push_back("change " + std::to_string(paramIdx));
    ORVANTE::OnParamChange(paramIdx);
  }
  void OnRestoreState() override
  {
    events.push_back("restore");
    ORVANTE::OnRestoreState();
  }
  // Both logs grow together: the nth host entry in events belongs to the nth hostValues.
  AAX_Result SetParameterNormalizedValue(AAX_CParamID paramID, double value) override
  {
    events.push_back(std::string("host ") + paramID);
    hostValues.push_back(value);
    return ORVANTE::SetParameterNormalizedValue(paramID, value);
  }

  std::vector<uint8_t> Save() const
  {
    uint32_t size = 0;
    GetChunkSize(kChunkID, &size);
    std::vector<uint8_t> bytes(size);
    AAX_SPlugInChunk chunk{static_cast<int32_t>(size), bytes.data()};
    GetChunk(kChunkID, &chunk);
    // Trims the buffer to the size GetChunk left in the chunk.
    bytes.resize(static_cast<size_t>(chunk.fSize));
    return bytes;
  }

  AAX_Result Load(const std::vector<uint8_t>& bytes, AAX_CTypeID chunkID = kChunkID)
  {
    events.clear();
    hostValues.clear();
    // The chunk needs a writable pointer, so the caller's const bytes are copied; the copy lives
    // only until SetChunk returns.
    std::vector<uint8_t> copy = bytes;
    AAX_SPlugInChunk chunk{static_cast<int32_t>(copy.size()), copy.data()};
    return SetChunk(chunkID, &chunk);
  }

  std::vector<double> Values() const
  {
    std::vector<double> values;
    for (int i = 0; i < kNumParams; ++i)
      values.push_back(GetParam(i)->Value());
    return values;
  }

  std::vector<std::string> events;
  std::vector<double> hostValues;
};

// A chunk as the host keeps it: editor width, height and scale, then the values.
inline std::vector<uint8_t> ChunkBytes(int32_t width, int32_t height, float scale,
                                       const std::vector<double>& values)
{
  // Twenty values give 12 + 8 * 20 = 172 bytes, with no padding.
  std::vector<uint8_t> bytes(12 + 8 * values.size());
  std::memcpy(bytes.data(), &width, 4);
  std::memcpy(bytes.data() + 4, &height, 4);
  std::memcpy(bytes.data() + 8, &scale, 4);
  std::memcpy(bytes.data() + 12, values.data(), 8 * values.size());
  return bytes;
}

// Copies because an offset such as 12 is not aligned for a double. The caller must keep offset +
// sizeof(T) within bytes.
template <typename T>
T ReadAt(const std::vector<uint8_t>& bytes, size_t offset)
{
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}
