/*
 * Composites shapes and bitmap frames into a float image and exports it as 8-bit RGBA or PNG.
 * Shapes supply a signed distance function to FillByDistance, which turns the distance at each
 * pixel centre into coverage and passes it to Blend. Bitmap frames are instead sampled pixel by
 * pixel, with coverage taken from the overlap with the destination. Both paths end in
 * BlendPremultiplied, which alone writes pixels and checks bounds. Pixels stay premultiplied until
 * ToRGBA8 divides the alpha out again.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>

#include <stb_image_write.h>

namespace iplug::igraphics
{
namespace
{
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Overlap of pixel [p, p + 1] with [lo, hi].
float Overlap(int p, float lo, float hi)
{
  // Pixel 3 against [3.25, 10] gives 4 - 3.25 = 0.75; with no overlap the difference is negative
  // and clamps to 0.
  return Clamp01(std::min(hi, p + 1.0f) - std::max(lo, static_cast<float>(p)));
}

float RoundRectDistance(const IRECT& rect, float radius, float x, float y)
{
  const float halfW = 0.5f * rect.W();
  const float halfH = 0.5f * rect.H();
  // A radius beyond half the shorter side is reduced to it, giving a capsule or a circle.
  const float r = std::min({radius, halfW, halfH});
  const float qx = std::fabs(x - rect.MW()) - (halfW - r);
  const float qy = std::fabs(y - rect.MH()) - (halfH - r);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  // Negative inside, zero on the outline. For a 10 by 10 square with radius 2, the centre has qx =
  // qy = -3 and yields -3 - 2 = -5, its distance to the sides.
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}
} // namespace

// Negative sizes become 0, and the pixels start out fully transparent.
Raster::Raster(int width, int height)
: mWidth(std::max(width, 0)), mHeight(std::max(height, 0)),
  mPixels(static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight))
{
}

void Raster::BlendPremultiplied(int x, int y, const Pixel& source, float coverage)
{
  // Pixels outside the image are dropped here, so callers of Blend need not clip.
  if (x < 0 || y < 0 || x >= mWidth || y >= mHeight || coverage <= 0.0f)
    return;
  Pixel& dest = mPixels[static_cast<size_t>(y) * mWidth + x];
  // Source-over: an opaque source at coverage 0.25 leaves 0.75 of what was there.
  const float keep = 1.0f - source.a * coverage;
  dest.r = source.r * coverage + dest.r * keep;
  dest.g = source.g * coverage + dest.g * keep;
  dest.b = source.b * coverage + dest.b * keep;
  dest.a = source.a * coverage + dest.a * keep;
}

void Raster::Blend(int x, int y, const IColor& color, float coverage)
{
  // IColor holds straight alpha, so the channels are multiplied by it before blending.
  const float a = color.A / 255.0f;
  BlendPremultiplied(x, y, {color.R / 255.0f * a, color.G / 255.0f * a, color.B / 255.0f * a, a},
                     coverage);
}

template <typename Distance>
void Raster::FillByDistance(const IColor& color, const IRECT& box, Distance distance)
{
  // One extra pixel on each side leaves room for the soft edge; the range is then clipped to the
  // image.
  const int x0 = std::max(0, static_cast<int>(std::floor(box.L)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(box.T)) - 1);
  const int x1 = std::min(mWidth, static_cast<int>(std::ceil(box.R)) + 1);
  const int y1 = std::min(mHeight, static_cast<int>(std::ceil(box.B)) + 1);
  // Coverage falls from 1 to 0 across one pixel: distance -0.5 or less is full, 0 is half, 0.5 or
  // more is none.
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      Blend(x, y, color, Clamp01(0.5f - distance(x + 0.5f, y + 0.5f)));
}

void Raster::FillRoundRect(const IColor& color, const IRECT& rect, float radius)
{
  if (rect.Empty())
    return;
  FillByDistance(color, rect,
                 [&](float x, float y) { return RoundRectDistance(rect, radius, x, y); });
}

void Raster::StrokeRoundRect(const IColor& color, const IRECT& rect, float radius, float thickness)
{
  if (rect.Empty())
    return;
  const float half = 0.5f * thickness;
  // The stroke is centred on the outline, so the box grows by half the thickness. With thickness
  // 2, the band covers distances from -1 to 1.
  FillByDistance(color, rect.GetPadded(half), [&](float x, float y) {
    return std::fabs(RoundRectDistance(rect, radius, x, y)) - half;
  });
}

void Raster::FillTriangle(const IColor& color, float x0, float y0, float x1, float y1, float x2,
                          float y2)
{
  const float px[3] = {x0, x1, x2};
  const float py[3] = {y0, y1, y2};
  // Both windings: the inside is where every edge's signed distance has the triangle's sign.
  const float winding = (x1 - x0) * (y2 - y0) - (y1 - y0) * (x2 - x0) < 0.0f ? -1.0f : 1.0f;
  const IRECT box(std::min({x0, x1, x2}), std::min({y0, y1, y2}), std::max({x0, x1, x2}),
                  std::max({y0, y1, y2}));
  FillByDistance(color, box, [&](float x, float y) {
    float d = -1e9f;
    // The largest of the edge distances decides, so a point is inside only if it is inside every
    // edge. For corners (0,0), (4,0), (0,4), the point (1,1) gets -1, -1.41 and -1, hence -1.
    for (int i = 0; i < 3; ++i)
    {
      const int j = (i + 1) % 3;
      const float ex = px[j] - px[i];
      const float ey = py[j] - py[i];
      const float length = std::hypot(ex, ey);
      if (length > 0.0f)
        d = std::max(d, winding * (ex * (py[i] - y) - ey * (px[i] - x)) / length);
    }
    return d;
  });
}

void Raster::DrawBitmapFrame(const IBitmap& bitmap, int frame, const IRECT& dest)
{
  const ImagePixels* pixels = bitmap.GetPixels();
  if (!bitmap.IsValid() || dest.Empty())
    return;
  const int frameW = bitmap.FramePixelWidth();
  const int frameH = bitmap.FramePixelHeight();
  if (frameW <= 0 || frameH <= 0)
    return;
  // Frames count from 1; lower numbers show the first frame and higher ones the last.
  const int index = std::clamp(frame, 1, bitmap.N()) - 1;
  const int srcX = bitmap.GetFramesAreHorizontal() ? index * frameW : 0;
  const int srcY = bitmap.GetFramesAreHorizontal() ? 0 : index * frameH;
  // Source pixels advanced per device pixel: a 20 pixel frame drawn 10 wide steps by 2.
  const float stepX = frameW / dest.W();
  const float stepY = frameH / dest.H();

  // Bilinear taps clamped to the frame, so a neighbouring frame never bleeds in.
  auto texel = [&](int x, int y) {
    x = std::clamp(x, 0, frameW - 1) + srcX;
    y = std::clamp(y, 0, frameH - 1) + srcY;
    const uint8_t* p = &pixels->rgba[(static_cast<size_t>(y) * pixels->width + x) * 4];
    // Premultiplied before interpolation, so the hidden colour of transparent texels does not tint
    // the edges.
    const float a = p[3] / 255.0f;
    return Pixel{p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, a};
  };

  // No extra margin is needed, since Overlap gives 0 outside dest.
  const int x0 = std::max(0, static_cast<int>(std::floor(dest.L)));
  const int y0 = std::max(0, static_cast<int>(std::floor(dest.T)));
  const int x1 = std::min(mWidth, static_cast<int>(std::ceil(dest.R)));
  const int y1 = std::min(mHeight, static_cast<int>(std::ceil(dest.B)));
  for (int y = y0; y < y1; ++y)
  {
    // Maps pixel centre to texel centre, hence both halves. With step 2 and dest.T 0, row 0 gives
    // 0.5, an even mix of texel rows 0 and 1. Near the top v can be negative, so floor is used
    // rather than truncation, and texel clamps the row.
    const float v = (y + 0.5f - dest.T) * stepY - 0.5f;
    const int ty = static_cast<int>(std::floor(v));
    const float fy = v - ty;
    const float coverY = Overlap(y, dest.T, dest.B);
    for (int x = x0; x < x1; ++x)
    {
      const float u = (x + 0.5f - dest.L) * stepX - 0.5f;
      const int tx = static_cast<int>(std::floor(u));
      const float fx = u - tx;
      const Pixel p00 = texel(tx, ty), p10 = texel(tx + 1, ty);
      const Pixel p01 = texel(tx, ty + 1), p11 = texel(tx + 1, ty + 1);
      auto mix = [&](float Pixel::*c) {
        const float top = p00.*c + (p10.*c - p00.*c) * fx;
        const float bottom = p01.*c + (p11.*c - p01.*c) * fx;
        return top + (bottom - top) * fy;
      };
      const Pixel sample{mix(&Pixel::r), mix(&Pixel::g), mix(&Pixel::b), mix(&Pixel::a)};
      BlendPremultiplied(x, y, sample, coverY * Overlap(x, dest.L, dest.R));
    }
  }
}

std::vector<uint8_t> Raster::ToRGBA8() const
{
  std::vector<uint8_t> out(mPixels.size() * 4);
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
  for (size_t i = 0; i < mPixels.size(); ++i)
  {
    const Pixel& p = mPixels[i];
    // Fully transparent pixels have no colour to recover and become zero. A red of 0.25 at alpha
    // 0.5 turns back into 0.5 and is stored as 128.
    const float unpremultiply = p.a > 0.0f ? 1.0f / p.a : 0.0f;
    out[i * 4 + 0] = byte(p.r * unpremultiply);
    out[i * 4 + 1] = byte(p.g * unpremultiply);
    out[i * 4 + 2] = byte(p.b * unpremultiply);
    out[i * 4 + 3] = byte(p.a);
  }
  return out;
}

bool Raster::WritePNG(const std::string& path) const
{
  // An empty image is reported as a failure and no file is written.
  if (mWidth == 0 || mHeight == 0)
    return false;
  const std::vector<uint8_t> rgba = ToRGBA8();
  return stbi_write_png(path.c_str(), mWidth, mHeight, 4, rgba.data(), mWidth * 4) != 0;
}
} // namespace iplug::igraphics
