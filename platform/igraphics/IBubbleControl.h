#pragma once
// The value bubble: a box with one line of text that a control's action function shows next to
// the control while the user changes it. It hides itself a moment after the gesture ends.
#include <string>

#include "IControl.h"
#include "IText.h"

namespace iplug::igraphics
{
class IBubbleControl : public IControl
{
public:
  explicit IBubbleControl(const IText& text);

  void Draw(IGraphics& g) override;

  // Sized to the text plus padding, never smaller than minimumContentBounds; vertical: centred
  // on x with its lower edge at y, or below the caller when there is no room above; horizontal:
  // its left edge at x, centred on y, or left of the caller when it would leave the editor.
  void ShowBubble(const IControl& caller, float x, float y, const char* text, EDirection direction,
                  const IRECT& minimumContentBounds);

  // The gesture has ended: hide after the hold time.
  void StartHide() { mHideInMs = kHoldMs; }
  // One frame of the surface's timer.
  void Tick(double elapsedMs);

  bool IsShowing() const { return mShowing; }
  const std::string& GetText() const { return mText; }

private:
  static constexpr double kHoldMs = 1000.0;
  static constexpr float kHorizontalPadding = 6.0f;
  static constexpr float kVerticalPadding = 3.0f;
  static constexpr float kRoundness = 3.0f;

  IText mTextStyle;
  std::string mText;
  bool mShowing = false;
  double mHideInMs = -1.0;
};
} // namespace iplug::igraphics
