#pragma once
// The layout function: background, value bubble, font, corner handle and the twenty controls.
#include "IGraphics.h"

void LayoutEditor(iplug::igraphics::IGraphics* g);
