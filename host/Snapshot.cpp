// snapshot: opens the editor as a host opens the view and writes its picture.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "Commands.h"
#include "IGraphics.h"
#include "ParamArgs.h"
#include "Paths.h"
#include "PendingFile.h"
#include "Session.h"
#include "StateFile.h"

namespace
{
// Turns a command line into a PNG of the plug-in's editor. The options' syntax is checked first,
// then the output file is created, then names and values are resolved against a session, all
// before the editor opens. The state goes in before the window opens; settings follow as
// automation with a timer tick, and the gesture as mouse events at the control's centre. One block
// and a second tick come before the drawing, and the file is committed last.
const char* kHelp =
  "usage: orvante-host snapshot OUT.png [--scale S] [--set NAME=VALUE]... [--state FILE]\n"
  "                             [--drag NAME DY | --click NAME]\n"
  "Loads the state, opens the editor as a host opens the view, applies the settings as host\n"
  "changes, then one gesture on the control of the named parameter; the host then runs one\n"
  "block and the editor's timer ticks, so that values the plug-in moves itself (Blend Link)\n"
  "show. Writes the editor's picture as PNG, which appears only when complete.\n"
  "  --scale S         drawing scale, 0.5 to 2.0 (default: the state's, else 1.0): a picture\n"
  "                    of 1004*S by 285*S pixels; the editor's artwork is that size, so a\n"
  "                    state's other editor size is set aside, with a note\n"
  "  --set NAME=VALUE  a parameter by name or identifier (1 to 20), the value in its unit, one\n"
  "                    of its display texts or on/off; may be repeated\n"
  "  --state FILE      a saved state chunk, loaded before the editor opens\n"
  "  --drag NAME DY    drags the control by DY logical pixels, negative upwards (increasing);\n"
  "                    the value bubble shows the new value\n"
  "  --click NAME      clicks the control: a switch turns to its next state and shows its\n"
  "                    bubble (Bypass has none); a knob stays as it is and shows no bubble\n"
  "                    (--drag NAME 0 shows a knob's bubble without moving it)\n";

// The name is kept as typed; Snapshot resolves it to a parameter index once a session exists.
struct Gesture
{
  std::string name;
  // A drag by 0 is not the same as no value: it still sends a mouse drag, which a click never
  // does.
  std::optional<float> dragY; // none for a click
};

struct Options
{
  // Empty until a file name is seen; ParseOptions relies on that to tell a missing name from a
  // second one.
  std::string out;
  std::optional<float> scale;
  // Unparsed NAME=VALUE texts in the order given, since checking them needs the plug-in's
  // parameters.
  std::vector<std::string> settings;
  std::string statePath;
  std::optional<Gesture> gesture;
};

int Fail(const std::string& message, int exitCode = kExitUsage)
{
  return Complain("snapshot", message, exitCode);
}

// The whole text must be one finite number. strtof stops at the first character it cannot use, so
// "1.5x" ends after three of four characters and is refused; "inf", "nan" and overflowing numbers
// parse but fail isfinite. The number is overwritten even when the result is false.
bool ParseFloat(const std::string& text, float& number)
{
  char* end = nullptr;
  number = std::strtof(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size() && std::isfinite(number);
}

// The options' syntax, checked before the plug-in is created; empty when they are valid.
std::string ParseOptions(const Args& args, Options& options)
{
  // An option takes its value by advancing i, so the value is never examined as an option itself:
  // in "--drag NAME -20" the -20 is a distance, not an unknown option.
  for (size_t i = 0; i < args.size(); ++i)
  {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--scale")
    {
      float scale = 0.0f;
      if (!hasValue)
        return "--scale takes a number from 0.5 to 2.0";
      if (!ParseFloat(args[++i], scale) || scale < 0.5f || scale > 2.0f)
        return "--scale takes a number from 0.5 to 2.0; got '" + args[i] + "'";
      options.scale = scale;
    }
    else if (arg == "--state")
    {
      if (!hasValue)
        return "--state takes the path of a state file";
      options.statePath = args[++i];
    }
    else if (arg == "--set")
    {
      if (!hasValue)
        return "--set takes NAME=VALUE";
      options.settings.push_back(args[++i]);
    }
    else if (arg == "--drag" || arg == "--click")
    {
      if (options.gesture)
        return "only one gesture (--drag or --click) per picture";
      Gesture gesture;
      if (!hasValue)
        return arg + " takes the name of a parameter";
      gesture.name = args[++i];
      if (arg == "--drag")
      {
        float dy = 0.0f;
        // The bounds test must come first, because the second operand already reads the next
        // argument.
        if (i + 1 >= args.size() || !ParseFloat(args[++i], dy))
          return "--drag takes NAME and a distance DY in logical pixels";
        gesture.dragY = dy;
      }
      options.gesture = gesture;
    }
    else if (!arg.empty() && arg[0] == '-')
      return "unknown option '" + arg + "'; run 'orvante-host snapshot --help'";
    else if (options.out.empty())
      options.out = arg;
    else
      return "one output file only; got '" + options.out + "' and '" + arg + "'";
  }
  if (options.out.empty())
    return "missing OUT.png; run 'orvante-host snapshot --help'";
  if (Extension(options.out) != "png")
    return "the picture is written as PNG only; name it .png, not '" + options.out + "'";
  return {};
}

// A host runs blocks while the editor is open; what the plug-in changes there reaches the
// editor on the next timer tick.
void RunOneBlock(Session& session)
{
  // The input is silent and nothing reads the output afterwards; the block is run for what it
  // changes in the plug-in.
  constexpr int kFrames = 64;
  float silence[2][kFrames] = {};
  float output[2][kFrames];
  const float* inputs[] = {silence[0], silence[1]};
  float* outputs[] = {output[0], output[1]};
  session.Render(inputs, outputs, 2, kFrames);
}

// Scans in index order and returns the first control bound to the parameter, or null. Snapshot
// calls it only with an index already checked to be non-negative.
iplug::igraphics::IControl* ControlOf(const iplug::igraphics::IGraphics& g, int paramIdx)
{
  for (int i = 0; i < g.NControls(); ++i)
    if (g.GetControl(i)->GetParamIdx() == paramIdx)
      return g.GetControl(i);
  return nullptr;
}
} // namespace

int Snapshot(const Args& args)
{
  if (HelpAsked(args))
  {
    std::fputs(kHelp, stdout);
    std::fputs(kExitCodesHelp, stdout);
    return kExitDone;
  }
  Options options;
  if (const std::string error = ParseOptions(args, options); !error.empty())
    return Fail(error);
  // A path that cannot be created fails here, before a session is built. Failures between here and
  // Commit return without committing the picture.
  PendingFile picture;
  if (std::string error; !picture.Create(options.out, error))
    return Fail(error, kExitFailed);

  Session session;
  iplug::IPlugAAX& plug = session.Plug();

  // All settings are parsed before any is applied, so a bad one ends the command with nothing
  // changed. Repeats of a name stay in order, and the last one given is applied last.
  std::vector<std::pair<int, double>> settings;
  for (const std::string& setting : options.settings)
  {
    int idx = -1;
    double value = 0.0;
    std::string error;
    if (!ParseParamAssignment(plug, setting, idx, value, error))
      return Fail(error);
    settings.emplace_back(idx, value);
  }
  int gestureIdx = -1;
  if (options.gesture)
  {
    std::string error;
    gestureIdx = FindParamIndex(plug, options.gesture->name, error);
    if (gestureIdx < 0)
      return Fail(error);
  }

  // The state is loaded before the editor opens and before the settings are applied, so the window
  // starts from the state's scale and a setting overrides the state's value.
  session.Initialize(48000.0);
  if (!options.statePath.empty())
  {
    std::string error, warning;
    if (!LoadStateFile(options.statePath, plug, error, warning))
      return Fail(error, kExitFailed);
    if (!warning.empty())
      std::fprintf(stderr, "orvante-host snapshot: %s\n", warning.c_str());
  }
  if (!plug.OpenWindow(nullptr))
    return Fail("the plug-in has no editor", kExitFailed);
  iplug::igraphics::IGraphics& g = *plug.GetUI();
  const int width = plug.GetEditorWidth();
  const int height = plug.GetEditorHeight();
  if (g.Width() != width || g.Height() != height)
    std::fprintf(stderr,
                 "orvante-host snapshot: note: the state's editor size %d x %d is set aside; the "
                 "editor's artwork is %d x %d, drawn at the state's scale\n",
                 g.Width(), g.Height(), width, height);
  // Width and height are logical; the scale multiplies them, so 1004 by 285 at scale 2 gives 2008
  // by 570 pixels. Without --scale the present scale is passed back and so kept.
  g.Resize(width, height, options.scale.value_or(g.GetDrawScale()));

  // Host changes reach the open editor on the next tick of the framework's timer.
  for (const auto& [idx, value] : settings)
    session.AutomatePlain(idx, value);
  // This tick has to precede the gesture, so that a drag starts from the values just set.
  plug.OnTimer();

  if (options.gesture)
  {
    iplug::igraphics::IControl* control = ControlOf(g, gestureIdx);
    if (!control || control->GetRECT().Empty())
    {
      // The window is open by now, so this early return has to close it, as the normal path does
      // after drawing.
      plug.CloseWindow();
      return Fail("the editor has no control for '" + options.gesture->name + "'", kExitFailed);
    }
    const float x = control->GetRECT().MW();
    const float y = control->GetRECT().MH();
    g.OnMouseDown(x, y);
    // A drag takes both the new position and the distance moved. From y = 140 with DY = -20 it
    // goes to 120 with a delta of -20, and the button is released at 120; a click is released at
    // 140.
    if (const auto dy = options.gesture->dragY)
      g.OnMouseDrag(x, y + *dy, 0.0f, *dy);
    g.OnMouseUp(x, y + options.gesture->dragY.value_or(0.0f));
  }
  RunOneBlock(session);
  plug.OnTimer();

  // The picture and the scale are taken while the window is open, because g refers to the open
  // editor's graphics.
  const iplug::igraphics::Raster image = g.Draw();
  const float scale = g.GetDrawScale();
  plug.CloseWindow();
  std::string error;
  // The encoder writes to the temporary path; only Commit gives the picture its final name.
  if (!image.WritePNG(picture.TemporaryPath()))
    return Fail("cannot write '" + options.out + "': the PNG encoder failed", kExitFailed);
  if (!picture.Commit(error))
    return Fail(error, kExitFailed);
  std::fprintf(stderr, "wrote %s (%d x %d pixels, scale %.2f)\n", options.out.c_str(),
               image.Width(), image.Height(), scale);
  return kExitDone;
}
