#include "IGEditorDelegate.h"

#include "IGraphics.h"

namespace iplug::igraphics
{
IGEditorDelegate::IGEditorDelegate() = default;
IGEditorDelegate::~IGEditorDelegate() = default;

bool IGEditorDelegate::SerializeEditorState(IByteChunk& chunk) const
{
  int width = mKeptWidth;
  int height = mKeptHeight;
  float scale = mKeptScale;
  if (mGraphics)
  {
    width = mGraphics->Width();
    height = mGraphics->Height();
    scale = mGraphics->GetDrawScale();
  }
  chunk.Put(&width);
  chunk.Put(&height);
  chunk.Put(&scale);
  return true;
}

int IGEditorDelegate::UnserializeEditorState(const IByteChunk& chunk, int startPos)
{
  int width = 0;
  int height = 0;
  float scale = 0.0f;
  int pos = chunk.Get(&width, startPos);
  if (pos >= 0)
    pos = chunk.Get(&height, pos);
  if (pos >= 0)
    pos = chunk.Get(&scale, pos);

  if (mGraphics)
  {
    if (width != 0 && height != 0 && scale != 0.0f)
      mGraphics->Resize(width, height, scale);
  }
  else
  {
    mKeptWidth = width;
    mKeptHeight = height;
    mKeptScale = scale;
  }
  return pos;
}
} // namespace iplug::igraphics
