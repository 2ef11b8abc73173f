/*
 * Turns UTF-8 text into widths and blended glyphs through stb_truetype. LoadFile builds a font
 * from a file's bytes and the info parsed from them, and the two stay together for the font's
 * life. Measure and Draw both decode the text to code points, derive one scale from the size and
 * step through the line with Advance, so a measured width equals the distance the pen travels when
 * drawing.
 */
#include "Font.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include <stb_truetype.h>

#include "Raster.h"

namespace iplug::igraphics
{
// Keeps the stb_truetype type out of the header. The destructor is defined in this file because
// the unique_ptr needs this type complete to delete it.
struct Font::Info
{
  stbtt_fontinfo font{};
};

namespace
{
// Decodes one code point and advances; a malformed byte stands for itself.
int NextCodepoint(const std::string& text, size_t& i)
{
  const auto lead = static_cast<unsigned char>(text[i++]);
  // The lead byte tells how many continuation bytes should follow, and the mask keeps its payload
  // bits. For 0xC3 0xA9, one byte follows: 0xC3 & 0x1F is 3, then (3 << 6) | 0x29 gives 233,
  // U+00E9.
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  static constexpr int kLeadBits[] = {0xFF, 0x1F, 0x0F, 0x07};
  int codepoint = lead & kLeadBits[extra];
  for (; extra > 0 && i < text.size(); --extra)
  {
    const auto next = static_cast<unsigned char>(text[i]);
    // A byte that is no continuation is left unread, so it starts the next code point.
    if ((next & 0xC0) != 0x80)
      break;
    codepoint = (codepoint << 6) | (next & 0x3F);
    ++i;
  }
  return codepoint;
}

std::vector<int> Codepoints(const std::string& text)
{
  std::vector<int> codepoints;
  for (size_t i = 0; i < text.size();)
    codepoints.push_back(NextCodepoint(text, i));
  return codepoints;
}
} // namespace

Font::Font(std::vector<unsigned char> data, std::unique_ptr<Info> info)
: mData(std::move(data)), mInfo(std::move(info))
{
}

Font::~Font() = default;

std::unique_ptr<Font> Font::LoadFile(const std::string& path)
{
  std::ifstream file(path, std::ios::binary);
  if (!file)
    return nullptr;
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
  auto info = std::make_unique<Info>();
  // An empty file becomes -1 here, before the library reads from a buffer that holds nothing.
  const int offset = data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info->font, data.data(), offset))
    return nullptr;
  // stbtt keeps a pointer into the data; the vector's buffer stays put when it is moved.
  return std::unique_ptr<Font>(new Font(std::move(data), std::move(info)));
}

float Font::Advance(const std::vector<int>& codepoints, size_t i, float scale) const
{
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&mInfo->font, codepoints[i], &advance, &bearing);
  float width = advance * scale;
  // Kerning belongs to a pair, so the last code point has none.
  if (i + 1 < codepoints.size())
    width += stbtt_GetCodepointKernAdvance(&mInfo->font, codepoints[i], codepoints[i + 1]) * scale;
  return width;
}

Font::Metrics Font::Measure(const std::string& text, float size) const
{
  const float scale = stbtt_ScaleForPixelHeight(&mInfo->font, size);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&mInfo->font, &ascent, &descent, &lineGap);
  // stb_truetype gives the descent as a negative number below the baseline; the sign is turned to
  // match Metrics.
  Metrics metrics{0.0f, ascent * scale, -descent * scale};
  const std::vector<int> codepoints = Codepoints(text);
  for (size_t i = 0; i < codepoints.size(); ++i)
    metrics.width += Advance(codepoints, i, scale);
  return metrics;
}

void Font::Draw(Raster& target, const std::string& text, float size, float x, float baseline,
                const IColor& color) const
{
  const float scale = stbtt_ScaleForPixelHeight(&mInfo->font, size);
  // The whole row places the bitmap and the fraction goes to the rasteriser: 20.25 gives row 20
  // and shift 0.25. Rounding down, unlike a cast, keeps the shift from going negative left of or
  // above the origin: -0.25 gives -1 and 0.75.
  const int baselineRow = static_cast<int>(std::floor(baseline));
  const float shiftY = baseline - baselineRow;
  const std::vector<int> codepoints = Codepoints(text);
  float pen = x;
  for (size_t i = 0; i < codepoints.size(); ++i)
  {
    const int penColumn = static_cast<int>(std::floor(pen));
    const float shiftX = pen - penColumn;
    int w = 0, h = 0, left = 0, top = 0;
    // left and top lead from the pen to the bitmap's corner; top is usually negative, as glyphs
    // rise above the baseline. A space has no pixels, so only the pen moves.
    unsigned char* coverage = stbtt_GetCodepointBitmapSubpixel(
      &mInfo->font, scale, scale, shiftX, shiftY, codepoints[i], &w, &h, &left, &top);
    for (int row = 0; row < h; ++row)
      for (int column = 0; column < w; ++column)
        target.Blend(penColumn + left + column, baselineRow + top + row, color,
                     coverage[row * w + column] / 255.0f);
    stbtt_FreeBitmap(coverage, nullptr);
    pen += Advance(codepoints, i, scale);
  }
}
} // namespace iplug::igraphics
