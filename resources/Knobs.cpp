/*
 * Paints the turning controls and the soft shadows beneath them. Each knob painter describes its
 * knob in a KnobLook and passes it to PaintKnob with the angle that FrameAngle gives for the
 * frame, while the screw is drawn directly. Painting runs from back to front, so reordering fills
 * changes what covers what. Shadow functions take the frame's rectangle on the panel and share the
 * radii of the painters, which keeps shadow and control aligned.
 */
#include "Knobs.h"

#include "Strips.h"

namespace artwork
{

namespace
{

// Radii and widths are in logical pixels, radii measured from the knob's centre. The cap must be
// smaller than the skirt by more than 1.9 to leave room for grooves, which run from cap + 1.2 to
// skirt - 0.7.
struct KnobLook
{
  float skirt, cap;
  Colour skirtColour, capColour;
  float sheen;
  Colour pointer;
  float pointerInner, pointerOuter, pointerWidth;
  int grooves;
};

// Outer radii used by both painter and shadow, so that one edit resizes the two together.
constexpr float kGainSkirt = 22.0f;
constexpr float kBlendSkirt = 16.0f;
constexpr float kScrewHead = 9.5f;

float SelectorSkirt(float frameWidth) noexcept
{
  // Leaves 13 pixels on either side: a 60 wide frame gives a radius of 17, a 64 wide one 19.
  return frameWidth * 0.5f - 13.0f;
}

// The light comes from above at every angle: the shading stays put, only grooves and pointer turn.
void PaintKnob(Canvas& c, float cx, float cy, float angle, const KnobLook& k)
{
  c.Fill(Circle(cx, cy, k.skirt),
         VerticalGradient(cy - k.skirt, cy + k.skirt, Shade(k.skirtColour, 1.45f),
                          Shade(k.skirtColour, 0.55f)));
  for (int i = 0; i < k.grooves; ++i)
  {
    // Groove 0 lies at the pointer's angle and the rest follow evenly, 12 degrees apart for 30
    // grooves.
    const float a = angle + 360.0f * static_cast<float>(i) / static_cast<float>(k.grooves);
    const Vec inner = Polar(cx, cy, k.cap + 1.2f, a), outer = Polar(cx, cy, k.skirt - 0.7f, a);
    c.Line(inner.x, inner.y, outer.x, outer.y, 0.9f, Hex(0x000000, 0.38f));
  }
  c.Fill(Ring(cx, cy, k.skirt - 0.9f, k.skirt), Hex(0x000000, 0.45f));
  // Blurred and shifted down, it must come before the cap, which hides all but the rim that reads
  // as a shadow.
  c.Fill(Circle(cx, cy + 0.8f, k.cap + 0.6f), Hex(0x000000, 0.55f), 1.6f);
  c.Fill(Circle(cx, cy, k.cap), ConicSheen(cx, cy, k.capColour, k.sheen, -35.0f));
  // A translucent overlay, light above and dark below, that leaves the sheen visible.
  c.Fill(Circle(cx, cy, k.cap),
         VerticalGradient(cy - k.cap, cy + k.cap, Hex(0xffffff, 0.10f), Hex(0x000000, 0.18f)));
  // The rim highlight fades out at 0.3 of the cap radius below the centre and stays transparent
  // from there down.
  c.Fill(Ring(cx, cy, k.cap - 0.8f, k.cap),
         VerticalGradient(cy - k.cap, cy + k.cap * 0.3f, Hex(0xffffff, 0.40f), Hex(0xffffff, 0.0f)));
  const Vec from = Polar(cx, cy, k.pointerInner, angle), to = Polar(cx, cy, k.pointerOuter, angle);
  // One pixel wider than the pointer, this leaves a dark border of half a pixel on each side once
  // the pointer covers it.
  c.Line(from.x, from.y, to.x, to.y, k.pointerWidth + 1.0f, Hex(0x000000, 0.35f));
  c.Line(from.x, from.y, to.x, to.y, k.pointerWidth, k.pointer);
}

void PaintRoundShadow(Canvas& panel, float cx, float cy, float radius)
{
  // Offset and blur grow with the radius: 22 gives a shift of 2.64 down and a ramp 7.7 wide.
  panel.Fill(Circle(cx, cy + radius * 0.12f, radius + 0.5f), Hex(0x000000, 0.55f), radius * 0.35f);
}

} // namespace

void PaintGainKnob(Canvas& frame, const Fonts&, int index, int frames)
{
  static constexpr KnobLook look{.skirt = kGainSkirt,
                                 .cap = 16.5f,
                                 .skirtColour = Hex(0x2e3136),
                                 .capColour = Hex(0x34373d),
                                 .sheen = 0.28f,
                                 .pointer = Hex(0xf4f4f2),
                                 .pointerInner = 6.0f,
                                 .pointerOuter = 20.8f,
                                 .pointerWidth = 2.3f,
                                 .grooves = 30};
  PaintKnob(frame, frame.Width() * 0.5f, frame.Height() * 0.5f, FrameAngle(index, frames), look);
}

void PaintSelectorKnob(Canvas& frame, const Fonts&, int index, int frames)
{
  // Derived from the frame because the selector strips differ in width, so the look is built per
  // call. At 64 wide the skirt is 19, the cap 14.5 and the pointer ends at 17.8.
  const float skirt = SelectorSkirt(static_cast<float>(frame.Width()));
  const KnobLook look{.skirt = skirt,
                      .cap = skirt - 4.5f,
                      .skirtColour = Hex(0x2e3136),
                      .capColour = Hex(0x8c2a24),
                      .sheen = 0.22f,
                      .pointer = Hex(0xf4f4f2),
                      .pointerInner = 4.5f,
                      .pointerOuter = skirt - 1.2f,
                      .pointerWidth = 2.3f,
                      .grooves = 12};
  PaintKnob(frame, frame.Width() * 0.5f, frame.Height() * 0.5f, FrameAngle(index, frames), look);
}

void PaintBlendKnob(Canvas& frame, const Fonts&, int index, int frames)
{
  // The pointer runs from 3 to 15, past the cap's edge at 12 and onto the skirt.
  static constexpr KnobLook look{.skirt = kBlendSkirt,
                                 .cap = 12.0f,
                                 .skirtColour = Hex(0x7d838b),
                                 .capColour = Hex(0xb9bec5),
                                 .sheen = 0.20f,
                                 .pointer = Hex(0x16171a),
                                 .pointerInner = 3.0f,
                                 .pointerOuter = 15.0f,
                                 .pointerWidth = 2.0f,
                                 .grooves = 24};
  PaintKnob(frame, frame.Width() * 0.5f, frame.Height() * 0.5f, FrameAngle(index, frames), look);
}

void PaintTrimScrew(Canvas& frame, const Fonts&, int index, int frames)
{
  const float cx = frame.Width() * 0.5f, cy = frame.Height() * 0.5f;
  const float angle = FrameAngle(index, frames);
  frame.Fill(Circle(cx, cy, kScrewHead),
             VerticalGradient(cy - kScrewHead, cy + kScrewHead, Hex(0x8d9198), Hex(0x3a3d42)));
  frame.Fill(Circle(cx, cy, kScrewHead - 1.3f), ConicSheen(cx, cy, Hex(0xaab0b7), 0.22f, -35.0f));
  frame.Fill(Ring(cx, cy, kScrewHead - 0.7f, kScrewHead), Hex(0x000000, 0.5f));
  // Both ends of the slot, 7.3 from the centre on opposite sides.
  const Vec a = Polar(cx, cy, kScrewHead - 2.2f, angle),
            b = Polar(cx, cy, kScrewHead - 2.2f, angle + 180.0f);
  // The light copy goes half a pixel lower and first, so the dark slot leaves only a thin lit edge
  // below it.
  frame.Line(a.x, a.y + 0.5f, b.x, b.y + 0.5f, 2.6f, Hex(0xffffff, 0.35f));
  frame.Line(a.x, a.y, b.x, b.y, 2.6f, Hex(0x1c1d20));
  // The slot looks the same after half a turn; the dot at one end tells the two positions apart.
  const Vec mark = Polar(cx, cy, kScrewHead - 2.6f, angle);
  frame.Fill(Circle(mark.x, mark.y, 1.1f), Hex(0xf4f4f2));
}

void PaintGainShadow(Canvas& panel, float x, float y, float width, float height)
{
  PaintRoundShadow(panel, x + width * 0.5f, y + height * 0.5f, kGainSkirt);
}

void PaintSelectorShadow(Canvas& panel, float x, float y, float width, float height)
{
  // `width` must be the strip's frame width, or the radius will not match the painted skirt.
  PaintRoundShadow(panel, x + width * 0.5f, y + height * 0.5f, SelectorSkirt(width));
}

void PaintBlendShadow(Canvas& panel, float x, float y, float width, float height)
{
  PaintRoundShadow(panel, x + width * 0.5f, y + height * 0.5f, kBlendSkirt);
}

void PaintScrewShadow(Canvas& panel, float x, float y, float width, float height)
{
  const float cx = x + width * 0.5f, cy = y + height * 0.5f;
  // Unlike the knobs' shadows it is not shifted down, and forms a tight dark ring around the head.
  panel.Fill(Circle(cx, cy, kScrewHead + 1.2f), Hex(0x000000, 0.6f), 1.0f);
}

} // namespace artwork
