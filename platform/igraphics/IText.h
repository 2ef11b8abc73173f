#pragma once
// A text style: font identifier, size in logical pixels, colours and alignment.
#include <string>

#include "IColor.h"
#include "IGraphicsConstants.h"

namespace iplug::igraphics
{
struct IText
{
  std::string mFont = "Roboto-Regular";
  float mSize = 14.0f;
  IColor mFGColor = COLOR_BLACK;
  IColor mTextEntryBGColor = COLOR_WHITE;
  IColor mTextEntryFGColor = COLOR_BLACK;
  float mAngle = 0.0f;
  EAlign mAlign = EAlign::Center;
  EVAlign mVAlign = EVAlign::Middle;
};

inline const IText DEFAULT_TEXT{};
} // namespace iplug::igraphics
