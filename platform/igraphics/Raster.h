#pragma once
// The drawing target of the headless surface: premultiplied RGBA in device pixels, with
// anti-aliased shapes, resampled images and glyph coverage composited source-over.
#include <cstdint>
#include <string>
#include <vector>

#include "IBitmap.h"
#include "IColor.h"
#include "IRECT.h"

namespace iplug::igraphics
{
class Raster
{
public:
  Raster(int width, int height);

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }

  // Every argument below is in device pixels.
  void FillRoundRect(const IColor& color, const IRECT& rect, float radius);
  void StrokeRoundRect(const IColor& color, const IRECT& rect, float radius, float thickness);
  void FillTriangle(const IColor& color, float x0, float y0, float x1, float y1, float x2,
                    float y2);
  // One frame (1-based) of the bitmap, resampled bilinearly into dest.
  void DrawBitmapFrame(const IBitmap& bitmap, int frame, const IRECT& dest);
  // Composites `color` with the given coverage (0..1) at one device pixel.
  void Blend(int x, int y, const IColor& color, float coverage);

  // Straight-alpha RGBA, 8 bits a channel, rows top to bottom.
  std::vector<uint8_t> ToRGBA8() const;
  bool WritePNG(const std::string& path) const;

private:
  struct Pixel
  {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
  };

  // Fills by a signed distance (negative inside) evaluated at each pixel centre within box.
  template <typename Distance>
  void FillByDistance(const IColor& color, const IRECT& box, Distance distance);
  void BlendPremultiplied(int x, int y, const Pixel& source, float coverage);

  int mWidth;
  int mHeight;
  std::vector<Pixel> mPixels;
};
} // namespace iplug::igraphics
