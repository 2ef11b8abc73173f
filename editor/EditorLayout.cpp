/*
 * Builds the editor from a table: the surface's own fittings come first, then one pass over the
 * rows loads each bitmap, creates a knob or switch bound to its parameter and attaches it. Where a
 * row asks for it, the control also gets the action that shows its value in the bubble attached
 * earlier. Moving or adding a control means editing a row, not the loop.
 */
#include "EditorLayout.h"

#include "BubbleActions.h"
#include "EParams.h"
#include "IBControls.h"

using namespace iplug::igraphics;

namespace
{
enum class Kind { Knob, Switch };

struct ControlRow
{
  const char* file;
  // How many equal pictures the bitmap is divided into, one per drawn state; it has to match the
  // image file.
  int frames;
  float x;
  float y;
  int paramIdx;
  Kind kind;
  bool showsBubble;
};

// In attachment order, which is also the drawing order.
constexpr ControlRow kControlRows[] = {
  {"KNOB.png", 61, 423, 199, kInput, Kind::Knob, true},
  {"KNOB.png", 61, 518, 199, kOutput, Kind::Knob, true},
  {"KNOB.png", 61, 677, 199, kLowpass, Kind::Knob, true},
  {"KNOB.png", 61, 264, 199, kHighpass, Kind::Knob, true},
  {"LKNOB.png", 4, 100, 43, kLowFreq, Kind::Knob, true},
  {"KNOB.png", 61, 215, 41, kLowGain, Kind::Knob, true},
  {"BKNOB.png", 61, 156, 113, kLowBlend, Kind::Knob, true},
  {"MKNOB.png", 6, 307, 41, kMidAFreq, Kind::Knob, true},
  {"KNOB.png", 61, 423, 41, kMidAGain, Kind::Knob, true},
  {"BKNOB.png", 61, 365, 113, kMidABlend, Kind::Knob, true},
  {"MKNOB.png", 6, 516, 41, kMidBFreq, Kind::Knob, true},
  {"KNOB.png", 61, 631, 41, kMidBGain, Kind::Knob, true},
  {"BKNOB.png", 61, 573, 113, kMidBBlend, Kind::Knob, true},
  {"HKNOB.png", 5, 723, 41, kHighFreq, Kind::Knob, true},
  {"KNOB.png", 61, 840, 41, kHighGain, Kind::Knob, true},
  {"BKNOB.png", 61, 783, 113, kHighBlend, Kind::Knob, true},
  {"SCREW.png", 61, 490, 190, kTrim, Kind::Knob, true},
  {"OVER.png", 2, 83, 213, kOversampling, Kind::Switch, true},
  {"BY.png", 2, 478, 119, kBypass, Kind::Switch, false},
  {"LINK.png", 2, 119, 231, kBlendLink, Kind::Switch, true},
};
} // namespace

void LayoutEditor(IGraphics* g)
{
  g->AttachCornerResizer(EUIResizerMode::Scale, false, COLOR_TRANSLUCENT, COLOR_BLACK, COLOR_BLACK,
                         20.0f);
  // The background goes in before the rows, so the controls draw over it.
  g->AttachBackground("BG.png");
  g->EnableMouseOver(true);
  g->EnableMultiTouch(g->PlatformSupportsMultiTouch());
  g->AttachBubbleControl(DEFAULT_TEXT);
  g->LoadFont("Roboto-Regular", "Roboto-Regular.ttf");

  for (const ControlRow& row : kControlRows)
  {
    // The false says that the frames are stacked vertically in the image.
    const IBitmap bitmap = g->LoadBitmap(row.file, row.frames, false, 0);
    IControl* control =
      row.kind == Kind::Switch
        ? static_cast<IControl*>(new IBSwitchControl(row.x, row.y, bitmap, row.paramIdx))
        : new IBKnobControl(row.x, row.y, bitmap, row.paramIdx, EDirection::Vertical, 4.0);
    // The surface owns the control from here on; -1 and the empty string leave it without a tag or
    // group.
    control = g->AttachControl(control, -1, "");
    if (row.showsBubble)
      control->SetActionFunction(ShowBubbleVerticalActionFuncSTD);
  }
}
