// Text on the artwork: Roboto faces rasterised by stb_truetype.
#pragma once

#include <stb_truetype.h>

#include <string>
#include <string_view>
#include <vector>

#include "Canvas.h"

namespace artwork
{

struct TextStyle
{
  float size; // em size in logical pixels
  Colour colour;
  float tracking = 0.0f; // extra logical pixels between letters
};

class Font
{
public:
  explicit Font(const std::string& path);
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  float Width(std::string_view text, float size, float tracking) const;
  float CapHeight(float size) const;
  // Centres the text on x, with the middle of its capitals at y, placing glyphs to the sub-pixel.
  void Draw(Canvas& canvas, std::string_view text, float x, float y, const TextStyle& style) const;

private:
  // Distance from the start of text[i] to the start of text[i + 1], in units of the font.
  float Advance(std::string_view text, size_t i) const;

  std::vector<unsigned char> mData;
  stbtt_fontinfo mInfo{};
};

// The weights the panel prints with, all from one folder of Roboto files.
struct Fonts
{
  explicit Fonts(const std::string& folder);
  Font medium, bold, black;
};

} // namespace artwork
