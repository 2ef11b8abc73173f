#pragma once
// The surface of this machine, standing in for the desktop one: no window, it draws on request
// into an image, and its gestures come from the caller.
#include "IGraphics.h"

namespace iplug::igraphics
{
class IGraphicsHeadless : public IGraphics
{
public:
  using IGraphics::IGraphics;

  bool PlatformSupportsMultiTouch() const override { return false; }

protected:
  std::string BundleResourcesFolder() const override;
};
} // namespace iplug::igraphics
