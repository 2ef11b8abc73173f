/*
 * Draws the whole front panel into one canvas: plates, engraved lines, lettering, dial scales and
 * a face for each control at its default setting. The constant placements tie the picture
 * together, since titles, scales and faces all take their positions from them, so moving a
 * placement moves its lettering too. PaintBackground runs the painting steps in a fixed order on
 * the same canvas, each drawing over what the earlier ones left.
 */
#include "Background.h"

#include "Legends.h"
#include "Palette.h"
#include "Strips.h"

#include <cmath>
#include <cstdint>

namespace artwork
{

namespace
{

struct Placement
{
  // Held by reference, so the strip must outlive the placement; its size is read only when a
  // centre is asked for.
  const Strip& strip;
  // The top left corner of the frame, not the middle of the control.
  int x, y;
  int shownFrame; // the frame of the parameter's default value

  float CentreX() const noexcept { return x + strip.width * 0.5f; }
  float CentreY() const noexcept { return y + strip.height * 0.5f; }
};

// The last number follows the default in the parameter table and must change with it: 50 % or 0 dB
// in a symmetric range is mid-travel at frame 30, the low-pass at its 20 kHz maximum is at 60, and
// the high-pass at its 20 Hz minimum is at 0.
const Placement kInput{kKnob, 423, 199, 30};
const Placement kOutput{kKnob, 518, 199, 30};
const Placement kLowpass{kKnob, 677, 199, 60};
const Placement kHighpass{kKnob, 264, 199, 0};
const Placement kLowFrequency{kLowSelector, 100, 43, 0};
const Placement kLowGain{kKnob, 215, 41, 30};
const Placement kLowBlend{kBlendKnob, 156, 113, 30};
const Placement kMidAFrequency{kMidSelector, 307, 41, 0};
const Placement kMidAGain{kKnob, 423, 41, 30};
const Placement kMidABlend{kBlendKnob, 365, 113, 30};
const Placement kMidBFrequency{kMidSelector, 516, 41, 0};
const Placement kMidBGain{kKnob, 631, 41, 30};
const Placement kMidBBlend{kBlendKnob, 573, 113, 30};
const Placement kHighFrequency{kHighSelector, 723, 41, 0};
const Placement kHighGain{kKnob, 840, 41, 30};
const Placement kHighBlend{kBlendKnob, 783, 113, 30};
const Placement kTrim{kTrimScrew, 490, 190, 30};
const Placement kOversampling{kOversamplingSwitch, 83, 213, 0};
const Placement kBypass{kBypassSwitch, 478, 119, 1};
const Placement kLink{kLinkSwitch, 119, 231, 0};

// PaintFaces draws only what is listed here, so a new placement left out gets no shadow and no
// face.
const Placement* const kPlacements[] = {
    &kInput,         &kOutput,   &kLowpass,       &kHighpass,      &kLowFrequency,
    &kLowGain,       &kLowBlend, &kMidAFrequency, &kMidAGain,      &kMidABlend,
    &kMidBFrequency, &kMidBGain, &kMidBBlend,     &kHighFrequency, &kHighGain,
    &kHighBlend,     &kTrim,     &kOversampling,  &kBypass,        &kLink};

// The four bands share one plate split by engraved lines; the bypass switch sits where the mids meet.
struct Band
{
  const char* title;
  float left, right;
};
// Each band's right edge equals the next one's left edge, because PaintPlates puts the dividers at
// the left edges and the plate spans from the first left, 82, to the last right, 922.
constexpr Band kBands[] = {
    {"LOW", 82, 294}, {"MID A", 294, 502}, {"MID B", 502, 710}, {"HIGH", 710, 922}};
constexpr float kBandTop = 6.0f, kBandBottom = 184.0f;
// Stops above the bypass title, which is drawn at y = 119 - 8 = 111, so the line between the mids
// does not run through the title or the switch.
constexpr float kMidDividerBottom = 104.0f;
constexpr float kLowerTop = 188.0f, kLowerBottom = 279.0f;

constexpr TextStyle kSectionTitle{10.5f, kInk, 2.2f};
constexpr TextStyle kControlTitle{8.0f, kInk, 1.2f};
constexpr TextStyle kSmallTitle{7.0f, kInk, 1.0f};

// Fine horizontal brushing from a hash of the position, so that every run draws the same bytes.
float Grain(float x, float y) noexcept
{
  // Cells are 2 units wide but only a quarter unit high, which stretches the noise into horizontal
  // streaks: x = 10.0 and 11.9 share cell 5, while y = 3.0 and 3.25 fall in cells 12 and 13.
  auto h = static_cast<std::uint32_t>(static_cast<int>(y * 4.0f)) * 668265263u +
           static_cast<std::uint32_t>(static_cast<int>(x * 0.5f)) * 374761393u;
  // The arithmetic is unsigned on purpose: overflow wraps modulo 2^32, where signed overflow would
  // be undefined.
  h = (h ^ (h >> 13)) * 1274126177u;
  // Scales the hash to 0..1 and centres it, giving -0.5..0.5.
  return static_cast<float>(h ^ (h >> 16)) / 4294967295.0f - 0.5f;
}

// The dark shape lies one unit lower and goes first, so the plate covers all but its lower rim.
// The light outline goes last, or the plate's own fill would hide it.
void PaintPlate(Canvas& panel, float x0, float y0, float x1, float y1)
{
  panel.Fill(RoundRect(x0, y0 + 1.0f, x1, y1 + 1.0f, 6.0f), Hex(0x000000, 0.45f), 2.0f);
  panel.Fill(RoundRect(x0, y0, x1, y1, 6.0f),
             VerticalGradient(y0, y1, Shade(kPlate, 1.12f), Shade(kPlate, 0.9f)));
  panel.Fill(Outline(RoundRect(x0, y0, x1, y1, 6.0f), 1.0f),
             VerticalGradient(y0, y1, Hex(0xffffff, 0.16f), Hex(0xffffff, 0.02f)));
}

// Two lines, each one unit wide, meet at x: for x = 294 the dark one covers 293..294 and the light
// one 294..295, which reads as a groove lit from one side.
void PaintDivider(Canvas& panel, float x, float y0, float y1)
{
  panel.Line(x - 0.5f, y0, x - 0.5f, y1, 1.0f, Hex(0x000000, 0.45f));
  panel.Line(x + 0.5f, y0, x + 0.5f, y1, 1.0f, Hex(0xffffff, 0.08f));
}

// Built from the bottom up: shadow, rim, a smaller face that leaves the rim showing, then the two
// strokes of the cross.
void PaintRackScrew(Canvas& panel, float cx, float cy)
{
  panel.Fill(Circle(cx, cy + 0.8f, 6.5f), Hex(0x000000, 0.55f), 1.5f);
  panel.Fill(Circle(cx, cy, 6.0f), VerticalGradient(cy - 6, cy + 6, Hex(0xb4b8be), Hex(0x5a5e65)));
  panel.Fill(Circle(cx, cy, 4.8f), ConicSheen(cx, cy, Hex(0x9ca1a8), 0.2f, -35.0f));
  panel.Line(cx - 3.2f, cy, cx + 3.2f, cy, 1.4f, Hex(0x24262a));
  panel.Line(cx, cy - 3.2f, cx, cy + 3.2f, 1.4f, Hex(0x24262a));
}

void PaintPanel(Canvas& panel)
{
  const float w = kPanelWidth, h = kPanelHeight;
  const Paint base = VerticalGradient(0, h, kPanelTop, kPanelBottom);
  // With grain between -0.5 and 0.5, the brightness factor stays within 0.975..1.025.
  panel.Fill(RoundRect(0, 0, w, h, 0.0f),
             [base](float x, float y) { return Shade(base(x, y), 1.0f + 0.05f * Grain(x, y)); });
  panel.Fill(RoundRect(0, 0, w, 2.0f, 1.0f), Hex(0xffffff, 0.10f));
  for (const float x : {18.0f, w - 18.0f})
    for (const float y : {18.0f, h - 18.0f})
      PaintRackScrew(panel, x, y);
}

void PaintPlates(Canvas& panel)
{
  PaintPlate(panel, kBands[0].left, kBandTop, kBands[3].right, kBandBottom);
  PaintDivider(panel, kBands[1].left, kBandTop + 6.0f, kBandBottom - 6.0f);
  PaintDivider(panel, kBands[2].left, kBandTop + 6.0f, kMidDividerBottom);
  PaintDivider(panel, kBands[3].left, kBandTop + 6.0f, kBandBottom - 6.0f);
  // The left plate carries the oversampling and link switches, the right one the filter, level and
  // trim knobs.
  PaintPlate(panel, 62.0f, kLowerTop, 232.0f, kLowerBottom);
  PaintPlate(panel, 240.0f, kLowerTop, 765.0f, kLowerBottom);
}

void PaintTitles(Canvas& panel, const Fonts& fonts)
{
  for (const Band& band : kBands)
  {
    const float cx = (band.left + band.right) * 0.5f;
    const float y = kBandTop + 13.0f;
    fonts.bold.Draw(panel, band.title, cx, y, kSectionTitle);
    // Measured with the same size and tracking as the drawn title, so the accent dashes keep their
    // distance whatever the text. A title 30 units wide gets dashes from 23 to 41 units on either
    // side of its centre.
    const float half = fonts.bold.Width(band.title, kSectionTitle.size, kSectionTitle.tracking) * 0.5f;
    for (const float side : {-1.0f, 1.0f})
      panel.Line(cx + side * (half + 8.0f), y, cx + side * (half + 26.0f), y, 1.0f,
                 WithAlpha(kAccent, 0.8f));
  }
  for (const Placement* blend : {&kLowBlend, &kMidABlend, &kMidBBlend, &kHighBlend})
    fonts.bold.Draw(panel, "BLEND", blend->CentreX(), blend->CentreY() + 31.0f, kSmallTitle);
  for (const auto& [knob, title] : {std::pair{&kHighpass, "HPF"}, std::pair{&kInput, "INPUT"},
                                    std::pair{&kOutput, "OUTPUT"}, std::pair{&kLowpass, "LPF"}})
    fonts.bold.Draw(panel, title, knob->CentreX(), knob->CentreY() + 40.0f, kControlTitle);
  fonts.bold.Draw(panel, "TRIM", kTrim.CentreX(), kTrim.CentreY() + 20.0f, kSmallTitle);
  // Switch titles hang on the top edge rather than the centre, so they clear switches of different
  // heights.
  for (const auto& [control, title] :
       {std::pair{&kBypass, "BYPASS"}, std::pair{&kOversampling, "OVERSAMPLING"},
        std::pair{&kLink, "LINK"}})
    fonts.bold.Draw(panel, title, control->CentreX(), control->y - 8.0f, kSmallTitle);
}

void PaintScales(Canvas& panel, const Fonts& fonts)
{
  // Even spacing is right only because the gain parameters are linear: seven marks over -18..18 dB
  // fall 6 dB apart.
  const DialScale gain{23.5f, EvenMarks({"-18", "-12", "-6", "0", "+6", "+12", "+18"}), 13, "dB"};
  for (const Placement* knob : {&kLowGain, &kMidAGain, &kMidBGain, &kHighGain})
    PrintDialScale(panel, fonts, knob->CentreX(), knob->CentreY(), gain);
  const DialScale blend{18.0f, EvenMarks({"0", "50", "100"}), 11, nullptr};
  for (const Placement* knob : {&kLowBlend, &kMidABlend, &kMidBBlend, &kHighBlend})
    PrintDialScale(panel, fonts, knob->CentreX(), knob->CentreY(), blend);
  PrintDialScale(panel, fonts, kInput.CentreX(), kInput.CentreY(),
                 {24.5f, EvenMarks({"0", "50", "100"}), 11, "%"});
  PrintDialScale(panel, fonts, kOutput.CentreX(), kOutput.CentreY(),
                 {24.5f, EvenMarks({"-24", "0", "+24"}), 9, "dB"});
  // The high-pass knob's travel is the square root of the frequency's share of 20..650 Hz.
  const auto highpass = [](float hz, const char* text) {
    // Inverts the squared curve that DefineParameters gives this parameter: 20 Hz lands at 0, 100
    // Hz at about 0.36 and 650 Hz at 1. A mark below 20 Hz would take the root of a negative
    // number and give NaN.
    return Mark{std::sqrt((hz - 20.0f) / 630.0f), text};
  };
  PrintDialScale(panel, fonts, kHighpass.CentreX(), kHighpass.CentreY(),
                 {24.5f,
                  {highpass(20, "20"), highpass(50, "50"), highpass(100, "100"), highpass(200, "200"),
                   highpass(400, "400"), highpass(650, "650")},
                  0,
                  "Hz"});
  PrintDialScale(panel, fonts, kLowpass.CentreX(), kLowpass.CentreY(),
                 {24.5f, EvenMarks({"8", "10", "12", "14", "16", "18", "20"}), 0, "kHz"});
  // No marks and no unit, so this scale has no text.
  PrintDialScale(panel, fonts, kTrim.CentreX(), kTrim.CentreY(), {10.5f, {}, 9, nullptr});

  PrintSelectorLegends(panel, fonts, kLowFrequency.CentreX(), kLowFrequency.CentreY(), 18.5f,
                       {"35Hz", "60Hz", "110Hz", "220Hz"});
  // These texts repeat kMidTexts from the parameter table, and nothing links the two, so a change
  // there must be made here as well.
  for (const Placement* knob : {&kMidAFrequency, &kMidBFrequency})
    PrintSelectorLegends(panel, fonts, knob->CentreX(), knob->CentreY(), 20.5f,
                         {".36kHz", ".7kHz", "1.6kHz", "3.6kHz", "4.8kHz", "7.2kHz"});
  PrintSelectorLegends(panel, fonts, kHighFrequency.CentreX(), kHighFrequency.CentreY(), 20.5f,
                       {"5kHz", "7kHz", "10kHz", "12.5kHz", "15kHz"});
}

void PaintFaces(Canvas& panel, const Fonts& fonts)
{
  for (const Placement* p : kPlacements)
  {
    // The shadow goes straight onto the panel before its face, which then covers the part beneath
    // the control.
    p->strip.paintShadow(panel, p->x, p->y, p->strip.width, p->strip.height);
    // Rendered at the panel's own scale, so the face has the same resolution as its surroundings.
    panel.Draw(RenderFrame(p->strip, fonts, p->shownFrame, panel.Scale()), p->x, p->y);
  }
}

void PaintLogo(Canvas& panel, const Fonts& fonts)
{
  // Right of the lower plate, which ends at 765, so the lettering stands on the bare panel.
  const float cx = 868.0f;
  fonts.black.Draw(panel, "ORVANTE", cx, 222.0f, {26.0f, kInk, 3.0f});
  fonts.medium.Draw(panel, "FOUR-BAND CHANNEL EQUALISER", cx, 246.0f, {6.5f, kInkDim, 1.4f});
  fonts.bold.Draw(panel, "QUILLMERE", cx, 262.0f, {7.0f, kAccent, 2.5f});
}

} // namespace

// The order of the calls matters: the plates are filled shapes and would cover titles or scales
// drawn before them, and the faces come after the scales so that a control lies over its markings.
Canvas PaintBackground(const Fonts& fonts, int scale)
{
  Canvas panel(kPanelWidth, kPanelHeight, scale);
  PaintPanel(panel);
  PaintPlates(panel);
  PaintTitles(panel, fonts);
  PaintScales(panel, fonts);
  PaintFaces(panel, fonts);
  PaintLogo(panel, fonts);
  return panel;
}

} // namespace artwork
