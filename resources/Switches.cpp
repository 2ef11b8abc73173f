#include "Switches.h"

#include <algorithm>

namespace artwork
{

namespace
{

constexpr float kCorner = 5.0f;

// A lamp push-button: a dark bezel around a lens that glows in the `lamp` colour when lit.
// Returns the ink for the legend on the lens.
Colour PaintLampButton(Canvas& c, bool lit, Colour lamp)
{
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  c.Fill(RoundRect(0.5f, 0.5f, w - 0.5f, h - 0.5f, kCorner),
         VerticalGradient(0, h, Hex(0x4a4e55), Hex(0x17181b)));
  c.Fill(RoundRect(2.5f, 2.5f, w - 2.5f, h - 2.5f, kCorner - 1.5f), Hex(0x0a0b0c));
  const Shape lens = RoundRect(4.0f, 4.0f, w - 4.0f, h - 4.0f, kCorner - 2.5f);
  if (lit)
    c.Fill(lens, RadialGradient(w * 0.5f, h * 0.45f, std::max(w, h) * 0.6f,
                                Mix(lamp, Hex(0xffffff), 0.55f), Shade(lamp, 0.78f)));
  else
    c.Fill(lens, VerticalGradient(4.0f, h - 4.0f, Shade(lamp, 0.30f), Shade(lamp, 0.16f)));
  c.Fill(RoundRect(5.0f, 5.0f, w - 5.0f, h * 0.42f, kCorner - 3.0f),
         VerticalGradient(5.0f, h * 0.42f, Hex(0xffffff, lit ? 0.30f : 0.12f), Hex(0xffffff, 0.0f)));
  return lit ? Hex(0x1b1408, 0.88f) : Shade(lamp, 0.62f);
}

} // namespace

void PaintOversamplingSwitch(Canvas& frame, const Fonts& fonts, int index, int)
{
  const Colour ink = PaintLampButton(frame, index == 1, Hex(0xffa928));
  fonts.bold.Draw(frame, "2x", frame.Width() * 0.5f, frame.Height() * 0.5f, {11.0f, ink});
}

// Frame 2 is the value 1, the plug-in processing: lit "IN"; frame 1 is the bypassed state.
void PaintBypassSwitch(Canvas& frame, const Fonts& fonts, int index, int)
{
  const bool processing = index == 1;
  const float cx = frame.Width() * 0.5f, cy = frame.Height() * 0.5f;
  if (processing)
    fonts.bold.Draw(frame, "IN", cx, cy, {13.0f, PaintLampButton(frame, true, Hex(0x5fdc6a)), 0.5f});
  else
    fonts.bold.Draw(frame, "BYPASSED", cx, cy,
                    {7.0f, Shade(PaintLampButton(frame, false, Hex(0xe0463c)), 1.35f), 0.3f});
}

// Two interlocked links on the lens.
void PaintLinkSwitch(Canvas& frame, const Fonts&, int index, int)
{
  const Colour ink = PaintLampButton(frame, index == 1, Hex(0x5ab4ff));
  const float cx = frame.Width() * 0.5f, cy = frame.Height() * 0.5f;
  for (const float x : {cx - 3.6f, cx + 3.6f})
    frame.Fill(Outline(RoundRect(x - 5.5f, cy - 3.2f, x + 5.5f, cy + 3.2f, 3.2f), 1.6f), ink);
}

void PaintSwitchShadow(Canvas& panel, float x, float y, float width, float height)
{
  panel.Fill(RoundRect(x, y + 1.5f, x + width, y + height + 1.0f, kCorner), Hex(0x000000, 0.6f), 4.0f);
}

} // namespace artwork
