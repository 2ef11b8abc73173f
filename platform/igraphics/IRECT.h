#pragma once
// A rectangle in the panel's logical coordinates: left, top, right, bottom.
#include <algorithm>

namespace iplug::igraphics
{
struct IRECT
{
  float L = 0.0f;
  float T = 0.0f;
  float R = 0.0f;
  float B = 0.0f;

  constexpr IRECT() = default;
  constexpr IRECT(float l, float t, float r, float b) : L(l), T(t), R(r), B(b) {}

  constexpr float W() const { return R - L; }
  constexpr float H() const { return B - T; }
  constexpr float MW() const { return 0.5f * (L + R); }
  constexpr float MH() const { return 0.5f * (T + B); }
  constexpr bool Empty() const { return W() <= 0.0f || H() <= 0.0f; }

  // Half-open, so neighbouring rectangles never both contain a point.
  constexpr bool Contains(float x, float y) const { return x >= L && x < R && y >= T && y < B; }

  constexpr IRECT GetPadded(float padding) const
  {
    return IRECT(L - padding, T - padding, R + padding, B + padding);
  }

  constexpr IRECT GetScaled(float scale) const
  {
    return IRECT(L * scale, T * scale, R * scale, B * scale);
  }

  constexpr bool operator==(const IRECT&) const = default;
};
} // namespace iplug::igraphics
