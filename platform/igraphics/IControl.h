#pragma once
// The base of everything on the surface: a rectangle, an optional parameter, a normalised value
// and the action function that runs after each change the user makes.
#include <functional>
#include <string>

#include "IGraphicsConstants.h"
#include "IParam.h"
#include "IRECT.h"

namespace iplug::igraphics
{
class IControl;
class IGEditorDelegate;
class IGraphics;

using IActionFunction = std::function<void(IControl*)>;

class IControl
{
public:
  explicit IControl(const IRECT& bounds, int paramIdx = kNoParameter);
  virtual ~IControl() = default;

  IControl(const IControl&) = delete;
  IControl& operator=(const IControl&) = delete;

  virtual void Draw(IGraphics& g) = 0;

  // Gestures, in the panel's logical coordinates.
  virtual void OnMouseDown(float /*x*/, float /*y*/) {}
  virtual void OnMouseUp(float /*x*/, float /*y*/) {}
  virtual void OnMouseDrag(float /*x*/, float /*y*/, float /*dX*/, float /*dY*/) {}
  virtual void OnMouseDblClick(float /*x*/, float /*y*/) {}
  virtual void OnMouseWheel(float /*x*/, float /*y*/, float /*delta*/) {}
  // The surface's scale has changed.
  virtual void OnRescale() {}

  // Set by the surface when the control is attached.
  void SetUI(IGraphics* graphics) { mGraphics = graphics; }
  IGraphics* GetUI() const { return mGraphics; }
  IGEditorDelegate* GetDelegate() const;

  int GetParamIdx() const { return mParamIdx; }
  // The bound parameter; none when the index is negative or beyond the delegate's list.
  const IParam* GetParam() const;

  const IRECT& GetRECT() const { return mRECT; }
  void SetRECT(const IRECT& bounds) { mRECT = bounds; }

  double GetValue() const { return mValue; }
  // A value from outside the editor: shown, nothing else happens.
  void SetValueFromDelegate(double normalized) { SetValue(normalized); }
  // A value the user chose: shown, passed to the delegate, then the action function runs.
  void SetValueFromUserInput(double normalized);

  IControl* SetActionFunction(IActionFunction action);
  const IActionFunction& GetActionFunction() const { return mActionFunction; }

  void SetTag(int tag) { mTag = tag; }
  int GetTag() const { return mTag; }
  void SetGroup(const char* group) { mGroup = group ? group : ""; }
  const std::string& GetGroup() const { return mGroup; }

  void SetMouseIsOver(bool over) { mMouseIsOver = over; }
  bool GetMouseIsOver() const { return mMouseIsOver; }

protected:
  void SetValue(double normalized);

private:
  IRECT mRECT;
  int mParamIdx;
  double mValue = 0.0;
  IGraphics* mGraphics = nullptr;
  IActionFunction mActionFunction;
  int mTag = -1;
  std::string mGroup;
  bool mMouseIsOver = false;
};
} // namespace iplug::igraphics
