// The state chunk: editor size and scale, then the parameter values.
#include <cmath>

#include "ORVANTE.h"

bool ORVANTE::SerializeState(iplug::IByteChunk& chunk) const
{
  iplug::igraphics::IGEditorDelegate::SerializeEditorState(chunk);
  SerializeParams(chunk);
  return true;
}

// The framework's reading of the values, except that a value cut short, NaN or infinite leaves
// its parameter as it is: 0.0 for a missing value would switch Bypass to pass-through, and a NaN
// passes the clamp and silences the chain for good.
int ORVANTE::UnserializeState(const iplug::IByteChunk& chunk, int startPos)
{
  int pos = iplug::igraphics::IGEditorDelegate::UnserializeEditorState(chunk, startPos);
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
