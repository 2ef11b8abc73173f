/*
 * Surfaces made here are headless, and the factory builds a new one at the fixed editor size per
 * call.
 */
#include "EditorGraphics.h"

#include <memory>

#include "Configuration.h"
#include "IGraphicsHeadless.h"

namespace iplug::igraphics
{
IGraphics* MakeGraphics(IGEditorDelegate& delegate, int width, int height, int fps, float scale)
{
  auto graphics = std::make_unique<IGraphicsHeadless>(delegate, width, height, fps, scale);
  graphics->SetBundleID(kBundleID);
  graphics->SetSharedResourcesSubPath(kPluginName);
  return graphics.release();
}
} // namespace iplug::igraphics

iplug::igraphics::IGEditorDelegate::GraphicsFactory MakeGraphicsFactory(
  iplug::igraphics::IGEditorDelegate& plug)
{
  // The plug-in is captured by reference, so the factory must not outlive it.
  return [&plug] {
    return iplug::igraphics::MakeGraphics(plug, kEditorWidth, kEditorHeight, kEditorFPS, 1.0f);
  };
}
