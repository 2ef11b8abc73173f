#pragma once
// The editor delegate of the graphics layer: it makes and lays out the editor surface.
#include <functional>

#include "IEditorDelegate.h"

namespace iplug::igraphics
{
class IGraphics;

class IGEditorDelegate : public IEditorDelegate
{
public:
  using GraphicsFactory = std::function<IGraphics*()>;
  using LayoutFunction = std::function<void(IGraphics*)>;

  // An empty factory means a plug-in without an editor.
  GraphicsFactory mGraphicsFactory;
  LayoutFunction mLayoutFunction;
};
} // namespace iplug::igraphics
