/*
 * A plain colour value with a few named constants; the constructor takes alpha first, so
 * IColor(255, 40, 40, 40) is an opaque dark grey, and a default colour is opaque black.
 */
#pragma once
// A colour with straight alpha, each channel 0..255.

namespace iplug::igraphics
{
struct IColor
{
  int A = 255;
  int R = 0;
  int G = 0;
  int B = 0;

  constexpr IColor() = default;
  constexpr IColor(int a, int r, int g, int b) : A(a), R(r), G(g), B(b) {}

  constexpr bool operator==(const IColor&) const = default;
};

constexpr IColor COLOR_TRANSPARENT(0, 0, 0, 0);
constexpr IColor COLOR_TRANSLUCENT(10, 0, 0, 0);
constexpr IColor COLOR_BLACK(255, 0, 0, 0);
constexpr IColor COLOR_WHITE(255, 255, 255, 255);
} // namespace iplug::igraphics
