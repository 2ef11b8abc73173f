#pragma once
// A TrueType font loaded with stb_truetype: measures and rasterises one line of UTF-8 text.
#include <memory>
#include <string>
#include <vector>

#include "IColor.h"

namespace iplug::igraphics
{
class Raster;

class Font
{
public:
  // Empty when the file cannot be read or is not a font.
  static std::unique_ptr<Font> LoadFile(const std::string& path);
  ~Font();

  struct Metrics
  {
    float width = 0.0f;
    float ascent = 0.0f;
    float descent = 0.0f; // below the baseline, positive
  };

  // `size` is the distance from the highest ascender to the lowest descender; the metrics
  // come in the same units.
  Metrics Measure(const std::string& text, float size) const;

  // The pen starts at (x, baseline), in device pixels, at a size in device pixels.
  void Draw(Raster& target, const std::string& text, float size, float x, float baseline,
            const IColor& color) const;

private:
  struct Info;
  // The pen's advance after codepoints[i], kerning with the next one included.
  float Advance(const std::vector<int>& codepoints, size_t i, float scale) const;

  Font(std::vector<unsigned char> data, std::unique_ptr<Info> info);

  std::vector<unsigned char> mData;
  std::unique_ptr<Info> mInfo;
};
} // namespace iplug::igraphics
