/*
 * Loads a TrueType font into memory and draws centred single lines of text with it. mInfo points
 * into mData, so the bytes must stay unchanged for as long as the font is used. Advance supplies
 * the kerned step from one glyph to the next. Width adds those steps up and Draw moves its pen by
 * the same ones, so the centring agrees with what is drawn. Each byte of the text counts as one
 * codepoint, so a multi-byte UTF-8 character would come out as several glyphs.
 */
#include "Text.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace artwork
{

Font::Font(const std::string& path)
{
  std::ifstream file(path, std::ios::binary);
  mData.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (mData.empty() ||
      !stbtt_InitFont(&mInfo, mData.data(), stbtt_GetFontOffsetForIndex(mData.data(), 0)))
    throw std::runtime_error("cannot read the font " + path);
}

float Font::Advance(std::string_view text, size_t i) const
{
  const int codepoint = static_cast<unsigned char>(text[i]);
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&mInfo, codepoint, &advance, &bearing);
  // The last letter has no neighbour to kern against, and text[i + 1] would lie past the end of
  // the view.
  if (i + 1 == text.size())
    return static_cast<float>(advance);
  const int next = static_cast<unsigned char>(text[i + 1]);
  return static_cast<float>(advance + stbtt_GetCodepointKernAdvance(&mInfo, codepoint, next));
}

float Font::Width(std::string_view text, float size, float tracking) const
{
  const float em = stbtt_ScaleForMappingEmToPixels(&mInfo, size);
  float width = 0.0f;
  for (size_t i = 0; i < text.size(); ++i)
    width += Advance(text, i) * em + (i + 1 < text.size() ? tracking : 0.0f);
  return width;
}

float Font::CapHeight(float size) const
{
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBox(&mInfo, 'H', &x0, &y0, &x1, &y1);
  return static_cast<float>(y1) * stbtt_ScaleForMappingEmToPixels(&mInfo, size);
}

void Font::Draw(Canvas& canvas, std::string_view text, float x, float y, const TextStyle& style) const
{
  const float s = static_cast<float>(canvas.Scale());
  const float em = stbtt_ScaleForMappingEmToPixels(&mInfo, style.size * s);
  // Device y grows downwards, so the baseline lies half a capital below y: y 20 with 10 pixel
  // capitals at scale 2 gives (20 + 5) * 2 = 50.
  const float baseline = (y + CapHeight(style.size) * 0.5f) * s;
  const float baselineFloor = std::floor(baseline);
  float pen = (x - Width(text, style.size, style.tracking) * 0.5f) * s;
  std::vector<unsigned char> glyph;
  for (size_t i = 0; i < text.size(); ++i)
  {
    const int codepoint = static_cast<unsigned char>(text[i]);
    // Floor, unlike a cast, keeps the shift within 0 to 1 left of the origin too: a pen at -0.25
    // gives -1 and 0.75.
    const float penFloor = std::floor(pen);
    const float shiftX = pen - penFloor, shiftY = baseline - baselineFloor;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBoxSubpixel(&mInfo, codepoint, em, em, shiftX, shiftY, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    // A space has an empty box: nothing is drawn, but the pen still moves on below.
    if (w > 0 && h > 0)
    {
      glyph.assign(static_cast<size_t>(w) * h, 0);
      stbtt_MakeCodepointBitmapSubpixel(&mInfo, glyph.data(), w, h, w, em, em, shiftX, shiftY,
                                        codepoint);
      const int left = static_cast<int>(penFloor) + x0, top = static_cast<int>(baselineFloor) + y0;
      for (int gy = 0; gy < h; ++gy)
        for (int gx = 0; gx < w; ++gx)
          if (const unsigned char coverage = glyph[static_cast<size_t>(gy) * w + gx])
            canvas.BlendDevice(left + gx, top + gy, style.colour, coverage / 255.0f);
    }
    pen += Advance(text, i) * em + style.tracking * s;
  }
}

Fonts::Fonts(const std::string& folder)
    : medium(folder + "/Roboto-Medium.ttf"), bold(folder + "/Roboto-Bold.ttf"),
      black(folder + "/Roboto-Black.ttf")
{
}

} // namespace artwork
