#include "IGraphics.h"

#include <algorithm>

#include "IGEditorDelegate.h"

namespace iplug::igraphics
{
IGraphics::IGraphics(IGEditorDelegate& delegate, int width, int height, int fps, float scale)
: mDelegate(&delegate), mWidth(width), mHeight(height), mFPS(fps), mDrawScale(scale),
  mInitialScale(scale)
{
}

void IGraphics::Resize(int width, int height, float scale)
{
  mWidth = std::clamp(width, mDelegate->GetMinWidth(), mDelegate->GetMaxWidth());
  mHeight = std::clamp(height, mDelegate->GetMinHeight(), mDelegate->GetMaxHeight());
  mDrawScale = std::clamp(scale, 0.5f * mInitialScale, 2.0f * mInitialScale);
}
} // namespace iplug::igraphics
