/*
 * Keeps a panel's controls in one list, routes gestures to them and renders them into an image.
 * List order is the drawing order and, read backwards, the hit-test order; the bubble and the
 * corner handle are held apart and drawn on top. A press stores the control it hits in
 * mCapturedControl, which then receives the drag and the release and is skipped by parameter
 * updates. Controls work in logical coordinates, which the drawing calls multiply by mDrawScale
 * before passing them to the raster that Draw has set as mDrawTarget.
 */
#include "IGraphics.h"

#include <algorithm>
#include <cmath>

#include "IBControls.h"
#include "IBubbleControl.h"
#include "ICornerResizerControl.h"
#include "IGEditorDelegate.h"
#include "Resources.h"

namespace iplug::igraphics
{
namespace
{
// Rounds up so that artwork is shrunk rather than enlarged: scale 1.25 gives 2. Scales below 1
// still give 1.
int ResolutionFor(float scale) { return std::max(1, static_cast<int>(std::ceil(scale))); }
} // namespace

IGraphics::IGraphics(IGEditorDelegate& delegate, int width, int height, int fps, float scale)
: mDelegate(&delegate), mWidth(width), mHeight(height), mFPS(fps), mDrawScale(scale),
  mInitialScale(scale)
{
}

// Defined here because the header only forward-declares the bubble and corner handle classes, and
// unique_ptr needs their full types to delete them.
IGraphics::~IGraphics() = default;

void IGraphics::Resize(int width, int height, float scale)
{
  const int newWidth = std::clamp(width, mDelegate->GetMinWidth(), mDelegate->GetMaxWidth());
  const int newHeight = std::clamp(height, mDelegate->GetMinHeight(), mDelegate->GetMaxHeight());
  // The size is clamped first because these bounds are ratios to it. With an initial scale of 1, a
  // minimum width of 400 and a new width of 600, the scale must be at least 400 / 600 = 0.67,
  // which overrides 0.5.
  const float lowest = std::max({0.5f * mInitialScale, float(mDelegate->GetMinWidth()) / newWidth,
                                 float(mDelegate->GetMinHeight()) / newHeight});
  const float highest = std::min({2.0f * mInitialScale, float(mDelegate->GetMaxWidth()) / newWidth,
                                  float(mDelegate->GetMaxHeight()) / newHeight});
  // The lower bound is applied last, so it wins if the bounds cross, a case in which std::clamp
  // would be undefined.
  const float newScale = std::max(lowest, std::min(highest, scale));
  if (newWidth == mWidth && newHeight == mHeight && newScale == mDrawScale)
    return;
  mWidth = newWidth;
  mHeight = newHeight;
  mDrawScale = newScale;

  // Notified only after size and scale are all stored, so a control that reads them back sees the
  // new values.
  for (const auto& control : mControls)
    control->OnRescale();
  if (mCornerResizer)
    mCornerResizer->OnRescale();
}

void* IGraphics::OpenWindow(void* /*parent*/)
{
  if (!mLaidOut)
  {
    // Recorded before LayoutUI runs, so the layout can already query it.
    mLayoutWidth = mWidth;
    mLayoutHeight = mHeight;
    // Set before the call, so opening again from within the layout would not start a second one.
    mLaidOut = true;
    mDelegate->LayoutUI(this);
  }
  // Runs on every opening, not just the first, to pick up parameter changes made while the view
  // was closed.
  SetControlValuesFromParams();
  return this;
}

void IGraphics::CloseWindow()
{
  // A drag cut short by closing gets no release here; left captured, the control would be skipped
  // when values are refreshed on reopening.
  mCapturedControl = nullptr;
  mMouseOverControl = nullptr;
}

IControl* IGraphics::AttachControl(IControl* control, int ctrlTag, const char* group)
{
  control->SetUI(this);
  control->SetTag(ctrlTag);
  control->SetGroup(group);
  // The list takes ownership here, so the caller must not delete the control.
  mControls.emplace_back(control);
  return control;
}

void IGraphics::AttachBackground(const char* fileName)
{
  auto* background = new IBitmapControl(0.0f, 0.0f, LoadBitmap(fileName, 1, false));
  background->SetUI(this);
  // At the front it is painted beneath the other controls and hit last. Controls already attached
  // move up by one index in GetControl.
  mControls.emplace(mControls.begin(), background);
}

// The layout runs once per surface, so a resize never lays it out again.
void IGraphics::AttachCornerResizer(EUIResizerMode /*sizeMode*/, bool /*layoutOnResize*/,
                                    const IColor& color, const IColor& mouseOverColor,
                                    const IColor& dragColor, float size)
{
  // Kept outside mControls, so it has no index in GetControl and is notified, hit-tested and drawn
  // separately.
  mCornerResizer = std::make_unique<ICornerResizerControl>(size, color, mouseOverColor, dragColor);
  mCornerResizer->SetUI(this);
  mCornerResizer->OnRescale();
}

void IGraphics::AttachBubbleControl(const IText& text)
{
  mBubble = std::make_unique<IBubbleControl>(text);
  mBubble->SetUI(this);
}

void IGraphics::ShowBubbleControl(IControl* caller, float x, float y, const char* text,
                                  EDirection direction, IRECT minimumContentBounds)
{
  if (mBubble && caller)
    mBubble->ShowBubble(*caller, x, y, text, direction, minimumContentBounds);
}

bool IGraphics::LoadFont(const char* fontID, const char* fileName)
{
  const std::string path = LocateResource(
    fileName ? fileName : "", ResourceFolders(BundleResourcesFolder(), mSharedResourcesSubPath));
  std::unique_ptr<Font> font = path.empty() ? nullptr : Font::LoadFile(path);
  if (!font)
    return false;
  // Reached only after a successful load, so a failed attempt leaves a font already registered
  // under this identifier in place.
  mFonts[fontID ? fontID : ""] = std::move(font);
  return true;
}

std::shared_ptr<const ImagePixels> IGraphics::ReadCachedImage(const std::string& path)
{
  // A failed read leaves a null entry, so the next request for the same path tries the file again.
  auto& cached = mImages[path];
  if (!cached)
    cached = ReadImage(path);
  return cached;
}

IBitmap IGraphics::LoadBitmap(const char* fileName, int nStates, bool framesAreHorizontal,
                              int targetScale)
{
  const std::string name = fileName ? fileName : "";
  const int resolution = targetScale > 0 ? targetScale : ResolutionFor(mDrawScale);
  const std::vector<std::string> folders =
    ResourceFolders(BundleResourcesFolder(), mSharedResourcesSubPath);
  // Records the resolution really loaded. At scale 1.5 the "@2x" file is sought first; if only the
  // plain file exists, the bitmap is marked 1.
  int found = resolution;
  std::string path = LocateResource(ScaledResourceName(name, resolution), folders);
  if (path.empty() && resolution > 1)
  {
    found = 1;
    path = LocateResource(name, folders);
  }
  std::shared_ptr<const ImagePixels> pixels = path.empty() ? nullptr : ReadCachedImage(path);
  return IBitmap(std::move(pixels), nStates, framesAreHorizontal, found, name);
}

IBitmap IGraphics::GetScaledBitmap(const IBitmap& bitmap)
{
  // A bitmap without a resource name cannot be looked up again, so it is returned as it is.
  if (bitmap.GetResourceName().empty() || bitmap.GetScale() == ResolutionFor(mDrawScale))
    return bitmap;
  return LoadBitmap(bitmap.GetResourceName().c_str(), bitmap.N(), bitmap.GetFramesAreHorizontal());
}

void IGraphics::SetControlValuesFromDelegate(int paramIdx, double normalized)
{
  // Skipping the captured control keeps an incoming value from pulling it away from the user's
  // drag.
  for (const auto& control : mControls)
    if (control->GetParamIdx() == paramIdx && control.get() != mCapturedControl)
      control->SetValueFromDelegate(normalized);
}

void IGraphics::SetControlValuesFromParams()
{
  for (const auto& control : mControls)
    if (const IParam* param = control->GetParam(); param && control.get() != mCapturedControl)
      control->SetValueFromDelegate(param->GetNormalized());
}

IControl* IGraphics::ControlAt(float x, float y) const
{
  // Tested first because it is drawn last; the bubble is not tested, so clicks pass through it.
  if (mCornerResizer && mCornerResizer->GetRECT().Contains(x, y))
    return mCornerResizer.get();
  for (auto control = mControls.rbegin(); control != mControls.rend(); ++control)
    if ((*control)->GetRECT().Contains(x, y))
      return control->get();
  return nullptr;
}

void IGraphics::OnMouseDown(float x, float y)
{
  mCapturedControl = ControlAt(x, y);
  if (mCapturedControl)
    mCapturedControl->OnMouseDown(x, y);
}

void IGraphics::OnMouseDrag(float x, float y, float dX, float dY)
{
  if (mCapturedControl)
    mCapturedControl->OnMouseDrag(x, y, dX, dY);
}

void IGraphics::OnMouseUp(float x, float y)
{
  // The capture is cleared before the callback, so value updates triggered by the release reach
  // this control too.
  IControl* control = mCapturedControl;
  mCapturedControl = nullptr;
  if (control)
    control->OnMouseUp(x, y);
  if (mBubble)
    mBubble->StartHide();
}

void IGraphics::OnMouseDblClick(float x, float y)
{
  if (IControl* control = ControlAt(x, y))
    control->OnMouseDblClick(x, y);
}

void IGraphics::OnMouseWheel(float x, float y, float delta)
{
  if (IControl* control = ControlAt(x, y))
    control->OnMouseWheel(x, y, delta);
  if (mBubble)
    mBubble->StartHide();
}

void IGraphics::OnMouseOver(float x, float y)
{
  if (!mEnableMouseOver)
    return;
  IControl* over = ControlAt(x, y);
  // Controls are told only when the hovered one changes, not on each mouse move.
  if (over == mMouseOverControl)
    return;
  if (mMouseOverControl)
    mMouseOverControl->SetMouseIsOver(false);
  mMouseOverControl = over;
  if (over)
    over->SetMouseIsOver(true);
}

void IGraphics::OnFrame()
{
  // The frame rate check also prevents a division by zero; 50 frames a second give ticks of 20 ms.
  if (mBubble && mFPS > 0)
    mBubble->Tick(1000.0 / mFPS);
}

Raster IGraphics::Draw()
{
  // Rounded to whole device pixels: 333 logical pixels at scale 1.5 are 499.5 and become 500.
  Raster raster(static_cast<int>(std::lround(mWidth * mDrawScale)),
                static_cast<int>(std::lround(mHeight * mDrawScale)));
  // Points at a local object, so it must be reset before returning.
  mDrawTarget = &raster;
  for (const auto& control : mControls)
    control->Draw(*this);
  if (mBubble)
    mBubble->Draw(*this);
  if (mCornerResizer)
    mCornerResizer->Draw(*this);
  mDrawTarget = nullptr;
  return raster;
}

void IGraphics::DrawBitmap(const IBitmap& bitmap, const IRECT& bounds, int frame)
{
  mDrawTarget->DrawBitmapFrame(bitmap, frame, bounds.GetScaled(mDrawScale));
}

void IGraphics::FillRoundRect(const IColor& color, const IRECT& bounds, float radius)
{
  mDrawTarget->FillRoundRect(color, bounds.GetScaled(mDrawScale), radius * mDrawScale);
}

void IGraphics::DrawRoundRect(const IColor& color, const IRECT& bounds, float radius,
                              float thickness)
{
  mDrawTarget->StrokeRoundRect(color, bounds.GetScaled(mDrawScale), radius * mDrawScale,
                               thickness * mDrawScale);
}

void IGraphics::FillTriangle(const IColor& color, float x0, float y0, float x1, float y1, float x2,
                             float y2)
{
  const float s = mDrawScale;
  mDrawTarget->FillTriangle(color, x0 * s, y0 * s, x1 * s, y1 * s, x2 * s, y2 * s);
}

const Font* IGraphics::FindFont(const std::string& fontID) const
{
  const auto font = mFonts.find(fontID);
  return font == mFonts.end() ? nullptr : font->second.get();
}

IRECT IGraphics::MeasureText(const IText& text, const char* str) const
{
  const Font* font = FindFont(text.mFont);
  if (!font || !str)
    return IRECT();
  // Measured at the unscaled size, so the result is in logical units, unlike the measurement in
  // DrawText.
  const Font::Metrics metrics = font->Measure(str, text.mSize);
  return IRECT(0.0f, 0.0f, metrics.width, metrics.ascent + metrics.descent);
}

void IGraphics::DrawText(const IText& text, const char* str, const IRECT& bounds)
{
  const Font* font = FindFont(text.mFont);
  if (!font || !str || !*str)
    return;
  const IRECT box = bounds.GetScaled(mDrawScale);
  const float size = text.mSize * mDrawScale;
  // Measured at the device size that is drawn, so alignment matches the glyphs. For centred text
  // 40 wide in a box from 10 to 110, x is 60 - 20 = 40.
  const Font::Metrics metrics = font->Measure(str, size);
  const float x = text.mAlign == EAlign::Near     ? box.L
                  : text.mAlign == EAlign::Center ? box.MW() - 0.5f * metrics.width
                                                  : box.R - metrics.width;
  const float height = metrics.ascent + metrics.descent;
  const float top = text.mVAlign == EVAlign::Top      ? box.T
                    : text.mVAlign == EVAlign::Middle ? box.MH() - 0.5f * height
                                                      : box.B - height;
  // The font draws from the baseline, which lies one ascent below the top of the text.
  font->Draw(*mDrawTarget, str, size, x, top + metrics.ascent, text.mFGColor);
}
} // namespace iplug::igraphics
