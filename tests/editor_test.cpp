// The editor as a host and a user meet it: opening and closing the view, the layout on the
// surface, gestures and the value bubble, host changes, the corner handle, resources and the
// picture that orvante-host snapshot writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <stb_image.h>
#include <stb_image_write.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BubbleActions.h"
#include "EParams.h"
#include "EditorGraphics.h"
#include "EditorLayout.h"
#include "IBControls.h"
#include "IBubbleControl.h"
#include "ICornerResizerControl.h"
#include "IPlugAAX.h"

using namespace iplug::igraphics;
namespace fs = std::filesystem;

namespace
{
// Gives the instance back through Release() in place of delete, so that Plug can own it;
// unique_ptr calls this only for a non-null pointer.
struct Releaser
{
  void operator()(iplug::IPlugAAX* plug) const { plug->Release(); }
};
using Plug = std::unique_ptr<iplug::IPlugAAX, Releaser>;

Plug MakePlug() { return Plug(iplug::MakePlug(iplug::InstanceInfo{})); }

// What the layout test expects of one control: the artwork, the number of frames stacked in it,
// the top left corner, the parameter and the kind. showsBubble is checked as the presence of an
// action function, not by a gesture.
struct Row
{
  const char* file;
  int frames;
  float x, y;
  int paramIdx;
  bool isSwitch;
  bool showsBubble;
};

// The order is the order of attachment. Index i describes control i + 1, because control 0 is the
// background, and the empty-artwork test relies on index 18 being the bypass switch.
constexpr Row kRows[] = {
  {"KNOB.png", 61, 423, 199, kInput, false, true},
  {"KNOB.png", 61, 518, 199, kOutput, false, true},
  {"KNOB.png", 61, 677, 199, kLowpass, false, true},
  {"KNOB.png", 61, 264, 199, kHighpass, false, true},
  {"LKNOB.png", 4, 100, 43, kLowFreq, false, true},
  {"KNOB.png", 61, 215, 41, kLowGain, false, true},
  {"BKNOB.png", 61, 156, 113, kLowBlend, false, true},
  {"MKNOB.png", 6, 307, 41, kMidAFreq, false, true},
  {"KNOB.png", 61, 423, 41, kMidAGain, false, true},
  {"BKNOB.png", 61, 365, 113, kMidABlend, false, true},
  {"MKNOB.png", 6, 516, 41, kMidBFreq, false, true},
  {"KNOB.png", 61, 631, 41, kMidBGain, false, true},
  {"BKNOB.png", 61, 573, 113, kMidBBlend, false, true},
  {"HKNOB.png", 5, 723, 41, kHighFreq, false, true},
  {"KNOB.png", 61, 840, 41, kHighGain, false, true},
  {"BKNOB.png", 61, 783, 113, kHighBlend, false, true},
  {"SCREW.png", 61, 490, 190, kTrim, false, true},
  {"OVER.png", 2, 83, 213, kOversampling, true, true},
  {"BY.png", 2, 478, 119, kBypass, true, false},
  {"LINK.png", 2, 119, 231, kBlendLink, true, true},
};

std::string Resource(const std::string& name)
{
  return std::string(ORVANTE_RESOURCES_DIR) + "/" + name;
}

struct ImageSize
{
  int w = 0, h = 0;
};

// Reads the size without decoding the pixels. A file that cannot be read gives 0 x 0, which is why
// the layout test asserts a width above zero before it divides the height into frames.
ImageSize PngSize(const std::string& path)
{
  ImageSize size;
  int channels = 0;
  if (!stbi_info(path.c_str(), &size.w, &size.h, &channels))
    return {};
  return size;
}

// A state chunk with these editor fields and the plug-in's parameter values.
iplug::IByteChunk StateWithEditor(const iplug::IPlugAAX& plug, int width, int height, float scale)
{
  // Width, height and scale come first and in this order; the chunk test further down reads the
  // same three from position 0 of a saved state.
  iplug::IByteChunk chunk;
  chunk.Put(&width);
  chunk.Put(&height);
  chunk.Put(&scale);
  plug.SerializeParams(chunk);
  return chunk;
}

// Returns the first match in order of attachment, and nullptr when there is none or it is not a
// bitmap control. The background carries kNoParameter, so a real parameter index passes it by.
IBitmapControl* ControlOf(IGraphics& g, int paramIdx)
{
  for (int i = 0; i < g.NControls(); ++i)
    if (g.GetControl(i)->GetParamIdx() == paramIdx)
      return dynamic_cast<IBitmapControl*>(g.GetControl(i));
  return nullptr;
}

// HOME pointed at a fresh folder for the length of a test.
class ScopedHome
{
public:
  // The process id in the name keeps test programs running side by side apart, and a folder left
  // under the same name is removed first. The old HOME is copied into a string, because the
  // pointer from getenv need not outlast the setenv that follows.
  ScopedHome() : mPath(fs::temp_directory_path() / ("orvante-home-" + std::to_string(::getpid())))
  {
    fs::remove_all(mPath);
    fs::create_directories(mPath);
    if (const char* home = std::getenv("HOME"))
      mOld = home;
    ::setenv("HOME", mPath.c_str(), 1);
  }
  // Tests declare this object before the surface that looks for files under HOME, so the surface
  // is destroyed first.
  ~ScopedHome()
  {
    ::setenv("HOME", mOld.c_str(), 1);
    fs::remove_all(mPath);
  }
  fs::path SharedResources() const { return mPath / "Music" / "ORVANTE" / "Resources"; }

private:
  fs::path mPath;
  std::string mOld;
};

// Returns void because ASSERT_TRUE requires it; a failed write ends this helper and marks the test
// as failed, but the caller runs on. Parent folders are created here, so a test can write into
// SharedResources() directly.
void WriteSolidPng(const fs::path& path, int w, int h)
{
  fs::create_directories(path.parent_path());
  std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4, 200);
  ASSERT_TRUE(stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4));
}

class Editor : public testing::Test
{
protected:
  // The reference may be used until the window is closed. The check is an EXPECT because an ASSERT
  // cannot stand in a function that returns a value.
  IGraphics& Open()
  {
    EXPECT_NE(plug->OpenWindow(nullptr), nullptr);
    return *plug->GetUI();
  }

  // Press at the control's centre and move the pointer by dy; the button stays down.
  static void Drag(IGraphics& g, const IControl& control, float dy)
  {
    const float x = control.GetRECT().MW();
    const float y = control.GetRECT().MH();
    g.OnMouseDown(x, y);
    g.OnMouseDrag(x, y + dy, 0.0f, dy);
  }

  static void Click(IGraphics& g, const IControl& control)
  {
    g.OnMouseDown(control.GetRECT().MW(), control.GetRECT().MH());
    g.OnMouseUp(control.GetRECT().MW(), control.GetRECT().MH());
  }

  static const IBubbleControl& Bubble(const IGraphics& g) { return *g.GetBubbleControl(); }

  double Value(int paramIdx) const { return plug->GetParam(paramIdx)->Value(); }

  // The host's parameter ids are texts that count from 1, so index 0 goes out as "1". The value is
  // normalized, 0 to 1, and an open editor shows it only after the next OnTimer().
  void Automate(int paramIdx, double normalized)
  {
    plug->UpdateParameterNormalizedValue(std::to_string(paramIdx + 1).c_str(), normalized,
                                         AAX_eUpdateSource_Parameter);
  }

  Plug plug = MakePlug();
};

TEST_F(Editor, LayoutAttachesTheBackgroundThenTheTwentyControlsInTableOrder)
{
  IGraphics& g = Open();
  EXPECT_EQ(g.Width(), 1004);
  EXPECT_EQ(g.Height(), 285);
  EXPECT_EQ(g.GetDrawScale(), 1.0f);
  EXPECT_EQ(g.FPS(), 60);
  // The background and the 20 rows. The bubble and the corner handle are reached through their own
  // getters and are not part of this count.
  ASSERT_EQ(g.NControls(), 21);
  ASSERT_NE(g.GetBubbleControl(), nullptr);
  ASSERT_NE(g.GetCornerResizer(), nullptr);
  EXPECT_TRUE(g.MouseOverEnabled());
  EXPECT_FALSE(g.MultiTouchEnabled());

  const auto* background = dynamic_cast<IBitmapControl*>(g.GetControl(0));
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->GetParamIdx(), kNoParameter);
  EXPECT_EQ(background->GetRECT(), IRECT(0, 0, 1004, 285));

  for (int i = 0; i < 20; ++i)
  {
    const Row& row = kRows[i];
    SCOPED_TRACE(std::string("row ") + std::to_string(i + 1) + " " + row.file);
    IControl* control = g.GetControl(i + 1);
    EXPECT_EQ(control->GetParamIdx(), row.paramIdx);
    EXPECT_EQ(control->GetTag(), -1);
    EXPECT_EQ(control->GetGroup(), "");
    EXPECT_EQ(dynamic_cast<IBSwitchControl*>(control) != nullptr, row.isSwitch);
    EXPECT_EQ(dynamic_cast<IBKnobControl*>(control) != nullptr, !row.isSwitch);
    EXPECT_EQ(static_cast<bool>(control->GetActionFunction()), row.showsBubble);

    const ImageSize png = PngSize(Resource(row.file));
    ASSERT_GT(png.w, 0);
    ASSERT_EQ(png.h % row.frames, 0) << "frames are stacked vertically, equal in size";
    // The size comes from the artwork: its full width, and its height divided by the number of
    // frames. Artwork of another size would move the right and bottom edges but not the corner.
    EXPECT_EQ(control->GetRECT(),
              IRECT(row.x, row.y, row.x + png.w, row.y + float(png.h) / row.frames));
    EXPECT_EQ(dynamic_cast<IBitmapControl*>(control)->GetBitmap().N(), row.frames);
  }
}

TEST_F(Editor, ControlsOfTheLayoutDoNotOverlapTheirNeighbours)
{
  IGraphics& g = Open();
  for (int i = 1; i < g.NControls(); ++i)
    for (int j = i + 1; j < g.NControls(); ++j)
    {
      const IRECT& a = g.GetControl(i)->GetRECT();
      const IRECT& b = g.GetControl(j)->GetRECT();
      // The comparisons are strict, so two controls that only share an edge do not overlap. The
      // loops start at 1 to leave out the background, which lies under all the others.
      const bool overlap = a.L < b.R && b.L < a.R && a.T < b.B && b.T < a.B;
      EXPECT_FALSE(overlap) << "rows " << i << " and " << j;
    }
}

TEST_F(Editor, SteppedControlsShowOneFramePerPosition)
{
  IGraphics& g = Open();
  for (const int idx :
       {kLowFreq, kMidAFreq, kMidBFreq, kHighFreq, kOversampling, kBypass, kBlendLink})
  {
    const iplug::IParam& p = *plug->GetParam(idx);
    const IBitmapControl& control = *ControlOf(g, idx);
    const int positions = static_cast<int>(p.GetMax() - p.GetMin()) + 1;
    ASSERT_EQ(control.GetBitmap().N(), positions) << p.GetName();
    for (int position = 0; position < positions; ++position)
    {
      // Frames count from 1, so position 0 must show frame 1. Low Frequency, for example, runs
      // from 0 to 3 and needs a strip of 4 frames.
      plug->SendParameterValueFromDelegate(idx, p.ToNormalized(position), true);
      EXPECT_EQ(control.FrameForValue(), position + 1) << p.GetName() << " at " << position;
    }
  }
}

TEST_F(Editor, DraggingLowGainShowsItsValueInDecibelsAboveTheKnob)
{
  IGraphics& g = Open();
  const IControl& knob = *ControlOf(g, kLowGain);
  EXPECT_FALSE(Bubble(g).IsShowing());
  Drag(g, knob, -knob.GetRECT().H()); // a quarter of the range upwards: +9 dB

  EXPECT_NEAR(Value(kLowGain), 9.0, 1e-9);
  ASSERT_TRUE(Bubble(g).IsShowing());
  EXPECT_EQ(Bubble(g).GetText(), "9.0 dB");
  const IRECT& bubble = Bubble(g).GetRECT();
  EXPECT_FLOAT_EQ(bubble.MW(), knob.GetRECT().MW());
  EXPECT_FLOAT_EQ(bubble.B, knob.GetRECT().T);
  EXPECT_GE(bubble.W(), 50.0f);
  EXPECT_GE(bubble.H(), 20.0f);

  // Four knob heights sweep the whole range; the drag stops at the end.
  g.OnMouseDrag(0, 0, 0, -4.0f * knob.GetRECT().H());
  // From 9 dB another 36 dB would end at 45, and the range holds it at 18. The pointer is at 0, 0,
  // away from the knob, yet the drag still works: the pressed control receives it and the distance
  // is what counts.
  EXPECT_EQ(Value(kLowGain), 18.0);
  EXPECT_EQ(Bubble(g).GetText(), "18.0 dB");
  g.OnMouseUp(0, 0);
  // Each wheel unit is a hundredth of the range, so ten units down take 3.6 of the 36 dB and leave
  // 14.4 dB.
  g.OnMouseWheel(knob.GetRECT().MW(), knob.GetRECT().MH(), -10.0f);
  EXPECT_NEAR(Value(kLowGain), 18.0 - 0.1 * 36.0, 1e-9);
}

TEST_F(Editor, BubbleTextsOfSelectorsAndSwitchesAreTheirDisplayTextsAlone)
{
  IGraphics& g = Open();
  const IControl& selector = *ControlOf(g, kLowFreq);
  // Positions are a third of the range apart: a drag of 4/3 knob heights moves one position.
  Drag(g, selector, -4.0f / 3.0f * selector.GetRECT().H());
  g.OnMouseUp(0, 0);
  EXPECT_EQ(Value(kLowFreq), 1.0);
  EXPECT_EQ(Bubble(g).GetText(), "60Hz");

  const IControl& blend = *ControlOf(g, kLowBlend);
  // Half a unit is enough to change the value and raise the bubble. The number itself does not
  // matter here, so only the unit at the end of the text is checked.
  Drag(g, blend, 0.5f);
  g.OnMouseUp(0, 0);
  EXPECT_TRUE(Bubble(g).GetText().ends_with(" %")) << Bubble(g).GetText();

  Click(g, *ControlOf(g, kOversampling));
  EXPECT_EQ(Value(kOversampling), 1.0);
  EXPECT_EQ(Bubble(g).GetText(), "Oversampling On");
  EXPECT_GT(Bubble(g).GetRECT().W(), 50.0f) << "a longer text widens the bubble";
  Click(g, *ControlOf(g, kOversampling));
  EXPECT_EQ(Bubble(g).GetText(), "Oversampling Off");
}

TEST_F(Editor, TheBypassSwitchTogglesWithoutABubble)
{
  IGraphics& g = Open();
  const IBitmapControl& bypass = *ControlOf(g, kBypass);
  // The switch starts at 1, which is its second frame, so the first click takes it to 0.
  EXPECT_EQ(bypass.FrameForValue(), 2);
  Click(g, bypass);
  EXPECT_EQ(Value(kBypass), 0.0);
  EXPECT_EQ(bypass.FrameForValue(), 1);
  Click(g, bypass);
  EXPECT_EQ(Value(kBypass), 1.0);
  EXPECT_EQ(bypass.FrameForValue(), 2);
  EXPECT_FALSE(Bubble(g).IsShowing());
}

TEST_F(Editor, TheBubbleHidesASecondAfterTheGestureEnds)
{
  IGraphics& g = Open();
  Drag(g, *ControlOf(g, kOutput), -5.0f);
  // Two seconds of frames at 60 a second: the countdown must not start while the button is down.
  // After the release 59 frames leave the bubble up and the 60th hides it.
  for (int frame = 0; frame < 120; ++frame)
    g.OnFrame();
  EXPECT_TRUE(Bubble(g).IsShowing()) << "shown for as long as the button is down";
  g.OnMouseUp(0, 0);
  for (int frame = 0; frame < 59; ++frame)
    g.OnFrame();
  EXPECT_TRUE(Bubble(g).IsShowing());
  g.OnFrame();
  EXPECT_FALSE(Bubble(g).IsShowing());
}

TEST_F(Editor, HostChangesMoveControlsOnTheTimerTickWithoutABubble)
{
  IGraphics& g = Open();
  const IControl& gain = *ControlOf(g, kHighGain);
  Automate(kHighGain, 0.75);
  EXPECT_EQ(gain.GetValue(), 0.5) << "the editor learns of it on the timer";
  plug->OnTimer();
  EXPECT_EQ(gain.GetValue(), 0.75);

  // A control the user is dragging keeps the user's value; the others follow.
  const IControl& low = *ControlOf(g, kLowGain);
  Drag(g, low, -10.0f);
  const double dragged = low.GetValue();
  Automate(kLowGain, 0.1);
  Automate(kMidAGain, 0.2);
  plug->OnTimer();
  EXPECT_EQ(low.GetValue(), dragged);
  EXPECT_EQ(ControlOf(g, kMidAGain)->GetValue(), 0.2);
  g.OnMouseUp(0, 0);
  // Lets the bubble of the drag run out first; otherwise the last check could not tell it from one
  // raised by the host's change. The oversampling switch is a good probe, because a click on it
  // does show a bubble.
  for (int frame = 0; frame < 60; ++frame)
    g.OnFrame();
  ASSERT_FALSE(Bubble(g).IsShowing());

  Automate(kOversampling, 1.0);
  plug->OnTimer();
  EXPECT_EQ(ControlOf(g, kOversampling)->GetValue(), 1.0);
  EXPECT_FALSE(Bubble(g).IsShowing());
}

TEST_F(Editor, BlendLinkRefreshMovesTheLinkedBlendsWithoutABubble)
{
  IGraphics& g = Open();
  Automate(kBlendLink, 1.0);
  Automate(kLowBlend, 0.3);
  plug->OnTimer();
  // The timer tick alone has not moved the linked blends: the link takes effect while audio is
  // processed. One block of 32 silent frames does it, and the next tick brings the new values to
  // the controls.
  ASSERT_EQ(ControlOf(g, kMidABlend)->GetValue(), 0.5);

  constexpr int kFrames = 32;
  std::vector<float> in(kFrames, 0.0f), out(kFrames, 0.0f);
  const float* inputs[] = {in.data()};
  float* outputs[] = {out.data()};
  plug->RenderAudio(inputs, outputs, 1, kFrames);
  plug->OnTimer();
  for (const int idx : {kMidABlend, kMidBBlend, kHighBlend})
    EXPECT_NEAR(ControlOf(g, idx)->GetValue(), 0.3, 1e-12) << plug->GetParam(idx)->GetName();
  EXPECT_FALSE(Bubble(g).IsShowing());
}

TEST_F(Editor, AStateLoadRefreshesEveryControl)
{
  IGraphics& g = Open();
  // Set() goes to the parameters directly and no timer tick follows, so the test depends on
  // OnRestoreState() to bring the values to the controls. High Frequency at 4 is its fifth and
  // last position, hence frame 5.
  plug->GetParam(kTrim)->Set(12.0);
  plug->GetParam(kHighFreq)->Set(4.0);
  plug->OnRestoreState();
  EXPECT_EQ(ControlOf(g, kTrim)->GetValue(), 0.75);
  EXPECT_EQ(ControlOf(g, kHighFreq)->FrameForValue(), 5);
  EXPECT_FALSE(Bubble(g).IsShowing());
}

TEST_F(Editor, ReopeningBuildsOneNewSurfaceLaidOutOnce)
{
  int layouts = 0;
  // Wraps the real layout to count its runs. It has to be in place before the first opening, since
  // that is when the layout runs.
  plug->mLayoutFunction = [&layouts](IGraphics* g) {
    ++layouts;
    LayoutEditor(g);
  };
  Automate(kLowGain, 0.25);
  IGraphics& first = Open();
  EXPECT_EQ(ControlOf(first, kLowGain)->GetValue(), 0.25) << "opening shows the current values";
  plug->OpenWindow(nullptr);
  EXPECT_EQ(layouts, 1) << "an open surface is not laid out again";
  plug->CloseWindow();
  EXPECT_EQ(plug->GetUI(), nullptr);

  IGraphics& second = Open();
  EXPECT_EQ(layouts, 2);
  EXPECT_EQ(second.NControls(), 21);
}

TEST_F(Editor, TheChunkCarriesTheEditorSizeAndScale)
{
  auto editorFields = [this] {
    iplug::IByteChunk chunk;
    plug->SerializeState(chunk);
    int w = -1, h = -1;
    float s = -1.0f;
    // Each Get returns the position after what it has read, so the innermost call runs first and
    // the order is width, height, scale.
    chunk.Get(&s, chunk.Get(&h, chunk.Get(&w, 0)));
    return std::make_tuple(w, h, s);
  };
  EXPECT_EQ(editorFields(), std::make_tuple(0, 0, 0.0f)) << "before any opening";
  Open();
  plug->CloseWindow();
  EXPECT_EQ(editorFields(), std::make_tuple(1004, 285, 1.0f));

  const iplug::IByteChunk loaded = StateWithEditor(*plug, 1004, 285, 1.5f);
  plug->UnserializeState(loaded, 0);
  EXPECT_EQ(Open().GetDrawScale(), 1.5f) << "kept while closed, applied on opening";
  EXPECT_EQ(editorFields(), std::make_tuple(1004, 285, 1.5f));

  // Puts the scale back to 1, so that the 1.5 checked below can only come from the second load.
  plug->GetUI()->Resize(1004, 285, 1.0f);
  plug->UnserializeState(loaded, 0);
  EXPECT_EQ(plug->GetUI()->GetDrawScale(), 1.5f) << "an open editor takes it at once";
}

TEST_F(Editor, TheCornerHandleChangesOnlyTheScaleWithinItsLimits)
{
  IGraphics& g = Open();
  const ICornerResizerControl& handle = *g.GetCornerResizer();
  EXPECT_EQ(handle.GetRECT(), IRECT(984, 265, 1004, 285));
  const IRECT knob = ControlOf(g, kInput)->GetRECT();

  auto dragHandleTo = [&g](float x, float y) {
    // This point is inside the handle at each scale the test reaches. The handle is smallest at
    // 2.0, where it still spans 994 to 1004 by 275 to 285.
    g.OnMouseDown(1000, 281);
    g.OnMouseDrag(x, y, x - 1000, y - 281);
    g.OnMouseUp(x, y);
  };
  dragHandleTo(1004 + 128.9f, 285);
  // The expected scale matches the pointer's x + y over the editor's width + height: (1132.9 +
  // 285) / (1004 + 285) = 1417.9 / 1289 = 1.1. The later drags go far past both ends and stop at
  // 2.0 and 0.5.
  EXPECT_NEAR(g.GetDrawScale(), 1.1f, 1e-6);
  dragHandleTo(4000, 4000);
  EXPECT_EQ(g.GetDrawScale(), 2.0f);
  EXPECT_EQ(g.Width(), 1004);
  EXPECT_EQ(g.Height(), 285);
  EXPECT_EQ(ControlOf(g, kInput)->GetRECT(), knob) << "the layout keeps its coordinates";
  EXPECT_EQ(handle.GetRECT(), IRECT(994, 275, 1004, 285)) << "20 on screen at any scale";

  g.OnMouseDown(1000, 281);
  g.OnMouseDrag(10, 10, -990, -271);
  EXPECT_EQ(g.GetDrawScale(), 0.5f);
  g.OnMouseUp(10, 10);

  g.OnMouseDblClick(1000, 281);
  EXPECT_EQ(g.GetDrawScale(), 1.0f);
  EXPECT_EQ(g.Width(), 1004);
  EXPECT_FALSE(Bubble(g).IsShowing());
}

TEST_F(Editor, MakeGraphicsWithTheFactoryValuesMatchesTheFactory)
{
  // Both calls hand over a surface that the test must delete. Neither is opened, so the layout has
  // not run and there are no controls yet.
  const std::unique_ptr<IGraphics> fromFactory(plug->mGraphicsFactory());
  const std::unique_ptr<IGraphics> made(MakeGraphics(*plug, 1004, 285, 60, 1.0f));
  for (const IGraphics* g : {fromFactory.get(), made.get()})
  {
    EXPECT_EQ(g->GetDelegate(), plug.get());
    EXPECT_EQ(g->Width(), 1004);
    EXPECT_EQ(g->Height(), 285);
    EXPECT_EQ(g->FPS(), 60);
    EXPECT_EQ(g->GetDrawScale(), 1.0f);
    EXPECT_STREQ(g->GetBundleID(), plug->GetBundleID());
    EXPECT_STREQ(g->GetSharedResourcesSubPath(), "ORVANTE");
    EXPECT_EQ(g->NControls(), 0);
  }
}

TEST_F(Editor, MissingArtworkGivesEmptyImagesAndControlsWithoutArea)
{
  ScopedHome home;
  std::unique_ptr<IGraphics> g(MakeGraphics(*plug, 1004, 285, 60, 1.0f));
  // The id has to change before OpenWindow, because the layout loads the artwork then. With an
  // unknown bundle and a fresh HOME no lookup finds a file, and each control shrinks to its corner
  // point.
  g->SetBundleID("com.example.not-installed");
  g->OpenWindow(nullptr);
  ASSERT_EQ(g->NControls(), 21);
  for (int i = 1; i < g->NControls(); ++i)
  {
    const auto& control = *dynamic_cast<IBitmapControl*>(g->GetControl(i));
    EXPECT_FALSE(control.GetBitmap().IsValid());
    const Row& row = kRows[i - 1];
    EXPECT_EQ(control.GetRECT(), IRECT(row.x, row.y, row.x, row.y));
  }
  // Presses exactly on the corner of the bypass switch, which would go from 1 to 0 if it took the
  // hit.
  g->OnMouseDown(kRows[18].x, kRows[18].y);
  g->OnMouseUp(kRows[18].x, kRows[18].y);
  EXPECT_EQ(Value(kBypass), 1.0) << "a control of no area cannot be hit";
  const Raster picture = g->Draw();
  EXPECT_EQ(picture.Width(), 1004);
  EXPECT_EQ(picture.Height(), 285);
}

TEST_F(Editor, ResourcesComeFromTheBundleThenTheSharedFolderThenThePlainPath)
{
  ScopedHome home;
  WriteSolidPng(home.SharedResources() / "BG.png", 4, 4);
  WriteSolidPng(home.SharedResources() / "STRIP.png", 6, 12);
  WriteSolidPng(home.SharedResources() / "STRIP@2x.png", 12, 24);
  WriteSolidPng(home.SharedResources() / "ONLY1X.png", 6, 12);
  WriteSolidPng(fs::path(::getenv("HOME")) / "plain.png", 3, 3);

  std::unique_ptr<IGraphics> g(MakeGraphics(*plug, 1004, 285, 60, 1.0f));
  EXPECT_EQ(g->LoadBitmap("BG.png").PixelWidth(), PngSize(Resource("BG.png")).w) << "bundle first";
  // From here the same name must give another image, so a bitmap already loaded from the bundle
  // must not be handed out again.
  g->SetBundleID("com.example.not-installed");
  EXPECT_EQ(g->LoadBitmap("BG.png").PixelWidth(), 4) << "then the shared folder";
  EXPECT_EQ(g->LoadBitmap((fs::path(::getenv("HOME")) / "plain.png").c_str()).PixelWidth(), 3);

  const IBitmap strip = g->LoadBitmap("STRIP.png", 2);
  EXPECT_EQ(strip.GetScale(), 1);
  EXPECT_EQ(strip.FW(), 6.0f);
  EXPECT_EQ(strip.FH(), 6.0f);
  g->Resize(1004, 285, 1.25f);
  // At scale 1.25 the 12 x 24 file is chosen. Its two frames are 12 pixels high, and at 2 pixels
  // per unit that is 6 units, the same as a frame of the 6 x 12 file.
  const IBitmap sharp = g->LoadBitmap("STRIP.png", 2);
  EXPECT_EQ(sharp.GetScale(), 2) << "the @2x variant above scale 1";
  EXPECT_EQ(sharp.PixelWidth(), 12);
  EXPECT_EQ(sharp.FH(), 6.0f) << "the same logical size";
  EXPECT_EQ(g->LoadBitmap("ONLY1X.png", 2).GetScale(), 1) << "no variant: the plain file";
  EXPECT_EQ(g->LoadBitmap("STRIP.png", 2, false, 1).GetScale(), 1) << "an explicit resolution";
}

TEST_F(Editor, ThePictureIsTheBackgroundAtTheSurfaceScale)
{
  IGraphics& g = Open();
  for (const auto& [scale, file] : {std::pair{1.0f, "BG.png"}, std::pair{2.0f, "BG@2x.png"}})
  {
    g.Resize(1004, 285, scale);
    const Raster picture = g.Draw();
    ASSERT_EQ(picture.Width(), static_cast<int>(1004 * scale));
    ASSERT_EQ(picture.Height(), static_cast<int>(285 * scale));

    int w = 0, h = 0, channels = 0;
    unsigned char* bg = stbi_load(Resource(file).c_str(), &w, &h, &channels, 4);
    ASSERT_NE(bg, nullptr);
    ASSERT_EQ(w, picture.Width());
    // Picture and file have the same size, so one index serves both. A difference of 1 per channel
    // is allowed for rounding.
    const std::vector<uint8_t> rgba = picture.ToRGBA8();
    // A corner that no control covers shows the background's own pixels.
    for (const int y : {2, 9})
      for (const int x : {2, 9})
        for (int c = 0; c < 4; ++c)
          EXPECT_NEAR(rgba[(y * w + x) * 4 + c], bg[(y * w + x) * 4 + c], 1)
            << file << " at " << x << "," << y;
    stbi_image_free(bg);
  }
}

TEST_F(Editor, BubbleFallsBelowOrLeftOfTheControlWhenThereIsNoRoom)
{
  IGraphics& g = Open();
  const IBitmap knob = g.LoadBitmap("KNOB.png", 61);
  IControl* top = g.AttachControl(new IBKnobControl(600, 0, knob, kOutput));
  // The action function is called directly, so no gesture is needed. The knob's top is at y = 0,
  // which leaves no space above it.
  ShowBubbleVerticalActionFuncSTD(top);
  EXPECT_EQ(Bubble(g).GetRECT().T, top->GetRECT().B) << "no room above: below the control";
  EXPECT_FLOAT_EQ(Bubble(g).GetRECT().MW(), top->GetRECT().MW());

  IControl* middle = g.AttachControl(new IBKnobControl(300, 100, knob, kOutput));
  ShowBubbleHorizontalActionFuncSTD(middle);
  EXPECT_EQ(Bubble(g).GetRECT().L, middle->GetRECT().R);
  EXPECT_FLOAT_EQ(Bubble(g).GetRECT().MH(), middle->GetRECT().MH());

  IControl* right = g.AttachControl(new IBKnobControl(1004 - knob.FW(), 100, knob, kOutput));
  ShowBubbleHorizontalActionFuncSTD(right);
  EXPECT_EQ(Bubble(g).GetRECT().R, right->GetRECT().L) << "it would leave the editor: left of it";
}

struct HostRun
{
  int exitCode;
  std::string errors;
};

// The arguments pass through a shell, so names with spaces need quotes. Error output goes to a
// temporary file named after this process, which is read and removed before the return. The exit
// code is -1 when the command did not end normally.
HostRun RunHost(const std::string& arguments)
{
  const fs::path errors =
    fs::temp_directory_path() / ("orvante-snapshot-" + std::to_string(::getpid()));
  const std::string command =
    std::string(ORVANTE_HOST_PATH) + " " + arguments + " 2>" + errors.string();
  const int status = std::system(command.c_str());
  std::ifstream file(errors);
  std::stringstream text;
  text << file.rdbuf();
  fs::remove(errors);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

TEST(Snapshot, WritesTheEditorAtItsScaleWithTheBubbleOfTheGesture)
{
  const fs::path dir =
    fs::temp_directory_path() / ("orvante-pictures-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string plain = (dir / "plain.png").string();
  const std::string dragged = (dir / "dragged.png").string();
  const std::string sharp = (dir / "sharp.png").string();

  ASSERT_EQ(RunHost("snapshot " + plain).exitCode, 0);
  ASSERT_EQ(RunHost("snapshot " + dragged + " --set 'Low Gain=-6' --drag 'Low Gain' -10").exitCode,
            0);
  ASSERT_EQ(RunHost("snapshot " + sharp + " --scale 2 --click 11").exitCode, 0);
  EXPECT_EQ(PngSize(plain).w, 1004);
  EXPECT_EQ(PngSize(plain).h, 285);
  EXPECT_EQ(PngSize(sharp).w, 2008);
  EXPECT_EQ(PngSize(sharp).h, 570);

  // A saved state's editor scale is the opened editor's.
  const iplug::IByteChunk state = StateWithEditor(*MakePlug(), 1004, 285, 1.5f);
  const std::string stateFile = (dir / "state.bin").string();
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the host program reads it.
  std::ofstream(stateFile, std::ios::binary)
    .write(reinterpret_cast<const char*>(state.GetData()), state.Size());
  const std::string restored = (dir / "restored.png").string();
  ASSERT_EQ(RunHost("snapshot " + restored + " --state " + stateFile).exitCode, 0);
  // 1004 * 1.5 = 1506 exactly, while 285 * 1.5 = 427.5 comes out as 428 rows.
  EXPECT_EQ(PngSize(restored).w, 1506);
  EXPECT_EQ(PngSize(restored).h, 428);

  // The bubble sits above the knob at (215, 41): the band just above it changes.
  int w = 0, h = 0, c = 0;
  unsigned char* a = stbi_load(plain.c_str(), &w, &h, &c, 4);
  unsigned char* b = stbi_load(dragged.c_str(), &w, &h, &c, 4);
  ASSERT_TRUE(a && b);
  int changedAbove = 0;
  // The band is 18 rows of 40 pixels, 720 in all, compared by their first channel. It ends above
  // the knob's top edge at 41, so the turned knob alone does not count as a change.
  for (int y = 22; y < 40; ++y)
    for (int x = 225; x < 265; ++x)
      changedAbove += a[(y * w + x) * 4] != b[(y * w + x) * 4];
  EXPECT_GT(changedAbove, 100);
  stbi_image_free(a);
  stbi_image_free(b);
  fs::remove_all(dir);
}

TEST(Snapshot, RejectsBadArgumentsWithOneLine)
{
  const struct
  {
    const char* arguments;
    const char* message;
  } cases[] = {
    {"snapshot", "missing OUT.png"},
    {"snapshot x.png --scale 3", "--scale takes a number from 0.5 to 2.0"},
    {"snapshot x.png --click Loudness", "unknown parameter 'Loudness'; valid names"},
    {"snapshot x.png --set 'Low Gain=30'", "'Low Gain' value 30 is out of range -18.0 to 18.0 dB"},
    {"snapshot x.png --set 'Low Frequency=1.5'",
     "'Low Frequency' takes a whole number 0 to 3 or one of: 35Hz, 60Hz, 110Hz, 220Hz; got '1.5'"},
    {"snapshot x.png --drag Trim", "--drag takes NAME and a distance DY"},
    {"snapshot x.png --click Trim --click Output", "only one gesture"},
    {"snapshot x.png --bogus", "unknown option '--bogus'"},
  };
  // Each case must end with exit code 2, a single line of error text and no picture. The relative
  // x.png would land in the current folder, which the host program shares with this test.
  for (const auto& c : cases)
  {
    const HostRun run = RunHost(c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.arguments;
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.arguments << ": " << run.errors;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    EXPECT_FALSE(fs::exists("x.png"));
  }
}
} // namespace
