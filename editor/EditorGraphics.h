#pragma once
// The editor surface the plug-in hands to the framework: 1004 by 285 at 60 frames a second.
#include "IGEditorDelegate.h"
#include "IGraphics.h"

constexpr int kEditorFPS = 60;

namespace iplug::igraphics
{
// A new surface owned by the caller, with the plug-in's bundle identifier and shared
// resources sub-path.
IGraphics* MakeGraphics(IGEditorDelegate& delegate, int width, int height, int fps, float scale);
} // namespace iplug::igraphics

// The factory the constructor installs: MakeGraphics for this plug-in at its editor size, scale 1.
iplug::igraphics::IGEditorDelegate::GraphicsFactory MakeGraphicsFactory(
  iplug::igraphics::IGEditorDelegate& plug);
