// The drawing surface of the artwork: anti-aliased shapes, gradients and PNG output.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace artwork
{

// Straight (not premultiplied) sRGB colour, each channel 0..1.
struct Colour
{
  float r = 0, g = 0, b = 0, a = 1;
};

constexpr Colour Hex(unsigned rgb, float alpha = 1.0f) noexcept
{
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f,
          alpha};
}
Colour Mix(Colour from, Colour to, float t) noexcept;
Colour Shade(Colour c, float factor) noexcept;
Colour WithAlpha(Colour c, float alpha) noexcept;

// Colour as a function of the logical position, so that gradients and solid fills share one path.
using Paint = std::function<Colour(float x, float y)>;

Paint Solid(Colour c);
Paint VerticalGradient(float top, float bottom, Colour topColour, Colour bottomColour);
Paint RadialGradient(float cx, float cy, float radius, Colour inner, Colour outer);
// Brushed-metal sheen: brightness varies with the angle around the centre, brightest at two opposite
// angles.
Paint ConicSheen(float cx, float cy, Colour base, float depth, float highlightDeg);

// Signed distance to a shape's edge in logical units, negative inside, with the box that holds it.
struct Shape
{
  std::function<float(float x, float y)> distance;
  float left, top, right, bottom;
};

Shape Circle(float cx, float cy, float r);
Shape Ring(float cx, float cy, float inner, float outer);
Shape RoundRect(float x0, float y0, float x1, float y1, float radius);
Shape Capsule(float x0, float y0, float x1, float y1, float thickness);
// A band of `width` just inside the edge of `shape`.
Shape Outline(const Shape& shape, float width);

struct Vec
{
  float x, y;
};
// The point at `radius` from (cx, cy) in the direction `angleDeg` degrees clockwise from straight up.
Vec Polar(float cx, float cy, float radius, float angleDeg) noexcept;

// An RGBA surface addressed in logical pixels; `scale` device pixels per logical pixel.
class Canvas
{
public:
  Canvas(int logicalWidth, int logicalHeight, int scale);

  int Width() const noexcept { return mWidth; }
  int Height() const noexcept { return mHeight; }
  int Scale() const noexcept { return mScale; }

  // Anti-aliased fill: coverage comes from the distance to the edge at each device pixel;
  // `blur` widens the edge into a soft ramp (shadows, glows).
  void Fill(const Shape& shape, const Paint& paint, float blur = 0.0f);
  void Fill(const Shape& shape, Colour c, float blur = 0.0f) { Fill(shape, Solid(c), blur); }
  void Line(float x0, float y0, float x1, float y1, float thickness, Colour c);

  // Source-over at device pixel (px, py) with the given coverage.
  void BlendDevice(int px, int py, Colour c, float coverage) noexcept;
  // Composites another canvas of the same scale with its top-left corner at logical (x, y).
  void Draw(const Canvas& source, int x, int y);

  bool WritePng(const std::string& path) const;

private:
  std::vector<unsigned char> Rgba8() const;

  struct Premultiplied
  {
    float r = 0, g = 0, b = 0, a = 0;
  };
  int mWidth, mHeight, mScale;
  int mDeviceWidth, mDeviceHeight;
  std::vector<Premultiplied> mPixels;
};

} // namespace artwork
