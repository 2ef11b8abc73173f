// The state chunk: editor size and scale, then the parameter values.
#include <cmath>

#include "ORVANTE.h"

bool ORVANTE::SerializeState(iplug::IByteChunk& chunk) const
{
  iplug::igraphics::IGEditorDelegate::SerializeEditorState(chunk);
  SerializeParams(chunk);
  return true;
}

// A width, height or scale that is missing, not finite or not positive counts as absent: an open
// editor stays as it is and the kept size does not change (the framework's limits let a NaN
// scale through).
int ORVANTE::ReadEditorFields(const iplug::IByteChunk& chunk, int startPos)
{
  int32_t width = 0;
  int32_t height = 0;
  float scale = 0.0f;
  int pos = chunk.Get(&width, startPos);
  if (pos >= 0)
    pos = chunk.Get(&height, pos);
  if (pos >= 0)
    pos = chunk.Get(&scale, pos);
  if (pos >= 0 && width > 0 && height > 0 && std::isfinite(scale) && scale > 0.0f)
    return iplug::igraphics::IGEditorDelegate::UnserializeEditorState(chunk, startPos);
  return pos;
}

// The framework's reading of the values, except that a value cut short, NaN or infinite leaves
// its parameter as it is: 0.0 for a missing value would switch Bypass to pass-through, and a NaN
// passes the clamp and silences the chain for good.
int ORVANTE::UnserializeState(const iplug::IByteChunk& chunk, int startPos)
{
  int pos = ReadEditorFields(chunk, startPos);
  for (int i = 0; i < kNumParams && pos >= 0; ++i)
  {
    double value = 0.0;
    pos = chunk.Get(&value, pos);
    if (pos >= 0 && std::isfinite(value))
      GetParam(i)->Set(value);
  }
  OnParamReset(iplug::kPresetRecall);
  return pos;
}
