// The panel image behind the controls.
#pragma once

#include "Canvas.h"
#include "Text.h"

namespace artwork
{

inline constexpr int kPanelWidth = 1004;
inline constexpr int kPanelHeight = 285;

// The panel behind the controls: plates, section titles, scales and legends, and every control's
// face printed where the editor places it, showing the parameter's default.
Canvas PaintBackground(const Fonts& fonts, int scale);

} // namespace artwork
