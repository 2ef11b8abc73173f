#pragma once
// Enumerations shared by the surface and its controls.

namespace iplug::igraphics
{
// A control bound to no parameter.
constexpr int kNoParameter = -1;

enum class EDirection { Vertical, Horizontal };

// How the corner handle resizes the editor: Scale changes the drawing scale, never the size.
enum class EUIResizerMode { Scale };

enum class EAlign { Near, Center, Far };
enum class EVAlign { Top, Middle, Bottom };
} // namespace iplug::igraphics
