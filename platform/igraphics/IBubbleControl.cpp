/*
 * Places, shows and times out one box of text. ShowBubble sizes the box and makes it visible with
 * no countdown running; StartHide begins the countdown, Tick runs it down and Draw paints only
 * while the box is showing. A negative mHideInMs means that no countdown is running.
 */
#include "IBubbleControl.h"

#include <algorithm>

#include "IGraphics.h"

namespace iplug::igraphics
{
IBubbleControl::IBubbleControl(const IText& text) : IControl(IRECT()), mTextStyle(text) {}

void IBubbleControl::ShowBubble(const IControl& caller, float x, float y, const char* text,
                                EDirection direction, const IRECT& minimumContentBounds)
{
  mText = text ? text : "";
  // Measuring goes through the surface, so the control must be attached before the first call.
  const IRECT textBounds = GetUI()->MeasureText(mTextStyle, mText.c_str());
  const float w = std::max(textBounds.W() + 2.0f * kHorizontalPadding, minimumContentBounds.W());
  const float h = std::max(textBounds.H() + 2.0f * kVerticalPadding, minimumContentBounds.H());
  const IRECT& c = caller.GetRECT();

  IRECT bubble;
  if (direction == EDirection::Vertical)
  {
    bubble = IRECT(x - 0.5f * w, y - h, x + 0.5f * w, y);
    // With y = 12 and h = 20 the top would be at -8, so the box hangs from the caller's lower edge
    // instead.
    if (bubble.T < 0.0f)
      bubble = IRECT(x - 0.5f * w, c.B, x + 0.5f * w, c.B + h);
  }
  else
  {
    bubble = IRECT(x, y - 0.5f * h, x + w, y + 0.5f * h);
    if (bubble.R > GetUI()->Width())
      bubble = IRECT(c.L - w, y - 0.5f * h, c.L, y + 0.5f * h);
  }
  SetRECT(bubble);
  mShowing = true;
  // Cancels a countdown left from an earlier gesture, which would otherwise hide the new text too
  // soon.
  mHideInMs = -1.0;
}

void IBubbleControl::Tick(double elapsedMs)
{
  if (!mShowing || mHideInMs < 0.0)
    return;
  mHideInMs -= elapsedMs;
  // Frames of 1000 / FPS ms do not add up to the hold time exactly in floating point.
  if (mHideInMs <= 1e-6)
  {
    mShowing = false;
    mHideInMs = -1.0;
  }
}

void IBubbleControl::Draw(IGraphics& g)
{
  if (!mShowing)
    return;
  const IRECT& r = GetRECT();
  // The translucent shadow comes first, so that the box covers all but its right and lower rim.
  g.FillRoundRect(IColor(60, 0, 0, 0), IRECT(r.L + 1.0f, r.T + 2.0f, r.R + 1.0f, r.B + 2.0f),
                  kRoundness);
  g.FillRoundRect(IColor(240, 255, 255, 255), r, kRoundness);
  g.DrawRoundRect(IColor(255, 40, 40, 40), r, kRoundness, 1.0f);
  g.DrawText(mTextStyle, mText.c_str(), r);
}
} // namespace iplug::igraphics
