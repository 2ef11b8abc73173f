// Arbitrary bytes as the state chunk a host hands back: the load never crashes, leaves every
// parameter finite, in range and on its grid, keeps editor fields only when all three are usable,
// and what it leaves saves, loads into another instance and into itself, and saves again to the
// same bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "IPlugAAX.h"

namespace
{
void Require(bool condition, const char* what)
{
  if (condition)
    return;
  std::fprintf(stderr, "fuzz_state: %s\n", what);
  std::abort();
}

AAX_CTypeID ChunkID(const iplug::IPlugAAX& plug)
{
  AAX_CTypeID id = 0;
  plug.GetChunkIDFromIndex(0, &id);
  return id;
}

void Load(iplug::IPlugAAX& plug, std::vector<uint8_t> bytes)
{
  AAX_SPlugInChunk chunk{static_cast<int32_t>(bytes.size()), bytes.data()};
  Require(plug.SetChunk(ChunkID(plug), &chunk) == AAX_SUCCESS, "the load failed");
}

std::vector<uint8_t> Save(const iplug::IPlugAAX& plug)
{
  uint32_t size = 0;
  plug.GetChunkSize(ChunkID(plug), &size);
  std::vector<uint8_t> bytes(size);
  AAX_SPlugInChunk chunk{static_cast<int32_t>(size), bytes.data()};
  Require(plug.GetChunk(ChunkID(plug), &chunk) == AAX_SUCCESS, "the save failed");
  Require(chunk.fSize == static_cast<int32_t>(size), "the saved size changed");
  return bytes;
}

void RequireValidParameters(const iplug::IPlugAAX& plug)
{
  for (int i = 0; i < plug.NParams(); ++i)
  {
    const iplug::IParam& p = *plug.GetParam(i);
    const double value = p.Value();
    Require(std::isfinite(value), "a parameter is not finite");
    Require(value >= p.GetMin() && value <= p.GetMax(), "a parameter is out of range");
    Require(p.Type() != iplug::IParam::kTypeInt || value == std::round(value),
            "a whole-number parameter is off its grid");
  }
}

// Editor fields that are missing, not finite or not positive count as absent, so a fresh
// instance saves either none (zeros) or three usable ones.
void RequireUsableOrNoEditorFields(const std::vector<uint8_t>& saved)
{
  int32_t width = 0, height = 0;
  float scale = 0.0f;
  std::memcpy(&width, saved.data(), 4);
  std::memcpy(&height, saved.data() + 4, 4);
  std::memcpy(&scale, saved.data() + 8, 4);
  const bool none = width == 0 && height == 0 && scale == 0.0f;
  const bool usable = width > 0 && height > 0 && std::isfinite(scale) && scale > 0.0f;
  Require(none || usable, "unusable editor fields were kept");
}

struct Releaser
{
  void operator()(iplug::IPlugAAX* plug) const { plug->Release(); }
};
using Plug = std::unique_ptr<iplug::IPlugAAX, Releaser>;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const Plug plug(iplug::MakePlug(iplug::InstanceInfo{}));
  Load(*plug, std::vector<uint8_t>(data, data + size));
  RequireValidParameters(*plug);

  const std::vector<uint8_t> saved = Save(*plug);
  RequireUsableOrNoEditorFields(saved);

  // A whole chunk sets every parameter, so the other instance's past does not matter to them;
  // its editor fields are the chunk's only when these are usable.
  static const Plug other(iplug::MakePlug(iplug::InstanceInfo{}));
  const std::vector<uint8_t> before = Save(*other);
  Load(*other, saved);
  std::vector<uint8_t> expected = saved;
  if (std::equal(saved.begin(), saved.begin() + 12, std::vector<uint8_t>(12).begin()))
    std::copy(before.begin(), before.begin() + 12, expected.begin());
  Require(Save(*other) == expected, "a saved state loads into another instance as other bytes");
  Load(*plug, saved);
  Require(Save(*plug) == saved, "a saved state reloaded saves other bytes");
  return 0;
}
