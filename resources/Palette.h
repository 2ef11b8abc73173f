// The colours of the panel's print.
#pragma once

#include "Canvas.h"

namespace artwork
{

// Colours of the panel's print, shared by the background and the legends around the controls.
inline constexpr Colour kPanelTop = Hex(0x353a42);
inline constexpr Colour kPanelBottom = Hex(0x272a30);
inline constexpr Colour kPlate = Hex(0x3c414a);
inline constexpr Colour kInk = Hex(0xe3e5e8);
inline constexpr Colour kInkDim = Hex(0xa9aeb6);
inline constexpr Colour kAccent = Hex(0xe9a23b);

} // namespace artwork
