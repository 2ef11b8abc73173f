/*
 * Rasterises shapes into a floating-point pixel buffer and encodes it as PNG. A shape supplies a
 * signed distance and a bounding box, a paint supplies a colour per position, and Fill combines
 * them pixel by pixel. Both work in logical units, and Canvas applies the scale. Each fill
 * composites over what is already there, so call order is depth order. Colours stay straight until
 * BlendDevice premultiplies them, and Rgba8 divides alpha out again for the file.
 */
#include "Canvas.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace artwork
{

namespace
{

constexpr float kPi = 3.14159265358979f;

float Clamp01(float v) noexcept
{
  return std::clamp(v, 0.0f, 1.0f);
}

// The edges must differ, since their difference is the divisor; Fill keeps them at least one
// apart.
float Smoothstep(float edge0, float edge1, float v) noexcept
{
  const float t = Clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3.0f - 2.0f * t);
}

} // namespace

Colour Mix(Colour from, Colour to, float t) noexcept
{
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Colour Shade(Colour c, float factor) noexcept
{
  return {Clamp01(c.r * factor), Clamp01(c.g * factor), Clamp01(c.b * factor), c.a};
}

Colour WithAlpha(Colour c, float alpha) noexcept
{
  return {c.r, c.g, c.b, alpha};
}

Paint Solid(Colour c)
{
  return [c](float, float) { return c; };
}

// Positions beyond either end keep that end's colour; top and bottom must differ.
Paint VerticalGradient(float top, float bottom, Colour topColour, Colour bottomColour)
{
  return [=](float, float y)
  { return Mix(topColour, bottomColour, Clamp01((y - top) / (bottom - top))); };
}

Paint RadialGradient(float cx, float cy, float radius, Colour inner, Colour outer)
{
  return [=](float x, float y)
  { return Mix(inner, outer, Clamp01(std::hypot(x - cx, y - cy) / radius)); };
}

Paint ConicSheen(float cx, float cy, Colour base, float depth, float highlightDeg)
{
  const float highlight = highlightDeg * kPi / 180.0f;
  return [=](float x, float y)
  {
    // Swapped arguments measure the angle clockwise from straight up, the same convention as
    // Polar.
    const float phi = std::atan2(x - cx, cy - y);
    // The first term peaks at the highlight and opposite it, the second adds narrower streaks. The
    // sum spans -1.35 to 1.35, so a depth of 0.28 scales brightness by about 0.62 to 1.38.
    const float sheen = std::cos(2.0f * (phi - highlight)) + 0.35f * std::cos(6.0f * (phi - highlight));
    return Shade(base, 1.0f + depth * sheen);
  };
}

Shape Circle(float cx, float cy, float r)
{
  return {[=](float x, float y) { return std::hypot(x - cx, y - cy) - r; }, cx - r, cy - r, cx + r,
          cy + r};
}

Shape Ring(float cx, float cy, float inner, float outer)
{
  return {[=](float x, float y)
          {
            const float d = std::hypot(x - cx, y - cy);
            return std::max(inner - d, d - outer);
          },
          cx - outer, cy - outer, cx + outer, cy + outer};
}

Shape RoundRect(float x0, float y0, float x1, float y1, float radius)
{
  const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
  // Half extents of the box left after taking the radius off each side; the radius must not exceed
  // half the shorter side.
  const float hx = (x1 - x0) * 0.5f - radius, hy = (y1 - y0) * 0.5f - radius;
  return {[=](float x, float y)
          {
            const float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
            // The hypot term measures outside the inner box, the min term inside it. For a 10 by
            // 10 box with radius 2, the centre gives 0 - 3 - 2 = -5, its true depth.
            return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                   std::min(std::max(qx, qy), 0.0f) - radius;
          },
          x0, y0, x1, y1};
}

Shape Capsule(float x0, float y0, float x1, float y1, float thickness)
{
  const float half = thickness * 0.5f;
  const float dx = x1 - x0, dy = y1 - y0;
  // The floor avoids dividing by zero when both ends coincide; t is then 0 and the capsule becomes
  // a circle.
  const float lengthSquared = std::max(dx * dx + dy * dy, 1e-12f);
  return {[=](float x, float y)
          {
            const float t = Clamp01(((x - x0) * dx + (y - y0) * dy) / lengthSquared);
            return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) - half;
          },
          std::min(x0, x1) - half, std::min(y0, y1) - half, std::max(x0, x1) + half,
          std::max(y0, y1) + half};
}

Shape Outline(const Shape& shape, float width)
{
  const float half = width * 0.5f;
  // Zero both at the edge and `width` inside it: with width 1.6, depths 0 and -1.6 give 0 and -0.8
  // gives -0.8. The distance function is captured by value, so the result may outlive `shape`.
  return {[distance = shape.distance, half](float x, float y)
          { return std::abs(distance(x, y) + half) - half; },
          shape.left, shape.top, shape.right, shape.bottom};
}

Vec Polar(float cx, float cy, float radius, float angleDeg) noexcept
{
  const float a = angleDeg * kPi / 180.0f;
  return {cx + radius * std::sin(a), cy - radius * std::cos(a)};
}

// The pixel count uses mDeviceWidth and mDeviceHeight, so these must stay declared before mPixels.
// The surface starts fully transparent.
Canvas::Canvas(int logicalWidth, int logicalHeight, int scale)
    : mWidth(logicalWidth), mHeight(logicalHeight), mScale(scale), mDeviceWidth(logicalWidth * scale),
      mDeviceHeight(logicalHeight * scale), mPixels(static_cast<size_t>(mDeviceWidth) * mDeviceHeight)
{
}

void Canvas::Fill(const Shape& shape, const Paint& paint, float blur)
{
  const float s = static_cast<float>(mScale);
  // Edge width in device pixels, never below one, so that unblurred edges are still anti-aliased.
  const float ramp = std::max(1.0f, blur * s);
  // Coverage extends half a ramp beyond the edge, so the box must grow or soft edges would be cut
  // off.
  const float margin = ramp + 1.0f;
  const int px0 = std::max(0, static_cast<int>(std::floor(shape.left * s - margin)));
  const int py0 = std::max(0, static_cast<int>(std::floor(shape.top * s - margin)));
  const int px1 = std::min(mDeviceWidth, static_cast<int>(std::ceil(shape.right * s + margin)));
  const int py1 = std::min(mDeviceHeight, static_cast<int>(std::ceil(shape.bottom * s + margin)));
  for (int py = py0; py < py1; ++py)
  {
    for (int px = px0; px < px1; ++px)
    {
      // Sampled at the pixel's centre: at scale 2, device pixel 0 lies at logical 0.25.
      const float x = (px + 0.5f) / s, y = (py + 0.5f) / s;
      const float d = shape.distance(x, y) * s;
      // The distance is negated so that inside gives full coverage; exactly on the edge it is 0.5.
      const float coverage = Smoothstep(-0.5f * ramp, 0.5f * ramp, -d);
      if (coverage > 0.0f)
        BlendDevice(px, py, paint(x, y), coverage);
    }
  }
}

void Canvas::Line(float x0, float y0, float x1, float y1, float thickness, Colour c)
{
  Fill(Capsule(x0, y0, x1, y1, thickness), c);
}

void Canvas::BlendDevice(int px, int py, Colour c, float coverage) noexcept
{
  if (px < 0 || py < 0 || px >= mDeviceWidth || py >= mDeviceHeight)
    return;
  Premultiplied& d = mPixels[static_cast<size_t>(py) * mDeviceWidth + px];
  // Alpha 0.5 at coverage 0.5 gives 0.25, keeping 0.75 of what lies beneath.
  const float sa = c.a * coverage;
  const float keep = 1.0f - sa;
  d.r = c.r * sa + d.r * keep;
  d.g = c.g * sa + d.g * keep;
  d.b = c.b * sa + d.b * keep;
  d.a = sa + d.a * keep;
}

void Canvas::Draw(const Canvas& source, int x, int y)
{
  const int ox = x * mScale, oy = y * mScale;
  for (int sy = 0; sy < source.mDeviceHeight; ++sy)
  {
    const int py = oy + sy;
    if (py < 0 || py >= mDeviceHeight)
      continue;
    for (int sx = 0; sx < source.mDeviceWidth; ++sx)
    {
      const int px = ox + sx;
      if (px < 0 || px >= mDeviceWidth)
        continue;
      // The source is already premultiplied, so its channels are added without another
      // multiplication by alpha. Pixels map one to one, which is why both scales must match.
      const Premultiplied& s = source.mPixels[static_cast<size_t>(sy) * source.mDeviceWidth + sx];
      Premultiplied& d = mPixels[static_cast<size_t>(py) * mDeviceWidth + px];
      const float keep = 1.0f - s.a;
      d.r = s.r + d.r * keep;
      d.g = s.g + d.g * keep;
      d.b = s.b + d.b * keep;
      d.a = s.a + d.a * keep;
    }
  }
}

std::vector<unsigned char> Canvas::Rgba8() const
{
  std::vector<unsigned char> bytes;
  bytes.reserve(mPixels.size() * 4);
  const auto byte = [](float v) { return static_cast<unsigned char>(Clamp01(v) * 255.0f + 0.5f); };
  for (const Premultiplied& p : mPixels)
  {
    const float a = Clamp01(p.a);
    const unsigned char alpha = byte(a);
    // Alpha that rounds to zero is written as transparent black, which also keeps the division
    // below away from zero.
    if (alpha == 0)
    {
      bytes.insert(bytes.end(), {0, 0, 0, 0});
      continue;
    }
    bytes.insert(bytes.end(), {byte(p.r / a), byte(p.g / a), byte(p.b / a), alpha});
  }
  return bytes;
}

bool Canvas::WritePng(const std::string& path) const
{
  const std::vector<unsigned char> bytes = Rgba8();
  // The last argument is the row stride in bytes; stb returns 0 on failure.
  return stbi_write_png(path.c_str(), mDeviceWidth, mDeviceHeight, 4, bytes.data(), mDeviceWidth * 4) !=
         0;
}

} // namespace artwork
