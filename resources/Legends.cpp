/*
 * Prints ticks, dots and labels around a control's centre on the panel. Positions become angles
 * through SweepAngle and FrameAngle, the functions that also turn the knobs, so print and pointer
 * agree. Polar then turns each angle into a point.
 */
#include "Legends.h"

#include "Palette.h"
#include "Strips.h"

namespace artwork
{

namespace
{

constexpr float kMajorTick = 4.0f;
constexpr float kMinorTick = 2.5f;
constexpr float kLabelGap = 2.0f;
constexpr TextStyle kLegend{6.8f, kInk, 0.05f};
constexpr TextStyle kUnit{6.5f, kInkDim, 0.4f};

void Tick(Canvas& panel, float cx, float cy, float from, float length, float angle, float width,
          Colour c)
{
  const Vec a = Polar(cx, cy, from, angle), b = Polar(cx, cy, from + length, angle);
  panel.Line(a.x, a.y, b.x, b.y, width, c);
}

// Text just outside a circle of `radius` at `angle`, the side of its box that faces the centre
// touching the circle, so that labels keep their distance whichever way they lie.
void PrintRadialText(Canvas& panel, const Font& font, float cx, float cy, float radius, float angle,
                     const char* text)
{
  const Vec anchor = Polar(cx, cy, radius, angle);
  // Polar around the origin with radius 1 yields the unit direction outwards.
  const Vec out = Polar(0.0f, 0.0f, 1.0f, angle);
  const float halfWidth = font.Width(text, kLegend.size, kLegend.tracking) * 0.5f;
  const float halfHeight = font.CapHeight(kLegend.size) * 0.5f;
  // Shifts by half the text's size along that direction: at 90 degrees by half the width sideways,
  // straight up by half the cap height.
  font.Draw(panel, text, anchor.x + out.x * halfWidth, anchor.y + out.y * halfHeight, kLegend);
}

} // namespace

std::vector<Mark> EvenMarks(std::initializer_list<const char*> texts)
{
  std::vector<Mark> marks;
  // Needs at least two texts, as one would divide zero by zero. Five give 0, 0.25, 0.5, 0.75 and
  // 1.
  const float last = static_cast<float>(texts.size() - 1);
  for (const char* text : texts)
    marks.push_back({static_cast<float>(marks.size()) / last, text});
  return marks;
}

void PrintDialScale(Canvas& panel, const Fonts& fonts, float cx, float cy, const DialScale& scale)
{
  // Drawn first so that major ticks cover those at the same angle. The count must be 0 or at least
  // 2; 11 places one every 30 degrees.
  for (int i = 0; i < scale.minorTicks; ++i)
    Tick(panel, cx, cy, scale.radius, kMinorTick,
         SweepAngle(static_cast<float>(i) / static_cast<float>(scale.minorTicks - 1)), 0.8f,
         WithAlpha(kInkDim, 0.8f));
  for (const Mark& mark : scale.marks)
  {
    const float angle = SweepAngle(mark.position);
    Tick(panel, cx, cy, scale.radius, kMajorTick, angle, 1.1f, kInk);
    PrintRadialText(panel, fonts.medium, cx, cy, scale.radius + kMajorTick + kLabelGap, angle,
                    mark.text);
  }
  if (scale.unit)
    fonts.medium.Draw(panel, scale.unit, cx, cy + scale.radius + 3.0f, kUnit);
}

void PrintSelectorLegends(Canvas& panel, const Fonts& fonts, float cx, float cy, float radius,
                          std::initializer_list<const char*> legends)
{
  const int positions = static_cast<int>(legends.size());
  int i = 0;
  for (const char* legend : legends)
  {
    // The number of legends must equal the selector's frame count. Four fall at -150, -50, 50 and
    // 150 degrees.
    const float angle = FrameAngle(i++, positions);
    const Vec dot = Polar(cx, cy, radius + 1.2f, angle);
    panel.Fill(Circle(dot.x, dot.y, 1.0f), kInk);
    PrintRadialText(panel, fonts.medium, cx, cy, radius + 2.0f + kLabelGap, angle, legend);
  }
}

} // namespace artwork
