#pragma once
// The editor surface: logical size, drawing scale and frame rate; its controls in drawing order,
// the value bubble and the corner handle; resources found by file name; user gestures in
// logical coordinates; and drawing of the whole panel into an RGBA image at the surface's scale.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Font.h"
#include "IBitmap.h"
#include "IColor.h"
#include "IControl.h"
#include "IGraphicsConstants.h"
#include "IRECT.h"
#include "IText.h"
#include "Raster.h"

namespace iplug::igraphics
{
class IBubbleControl;
class ICornerResizerControl;
class IGEditorDelegate;

class IGraphics
{
public:
  IGraphics(IGEditorDelegate& delegate, int width, int height, int fps, float scale);
  virtual ~IGraphics();

  IGraphics(const IGraphics&) = delete;
  IGraphics& operator=(const IGraphics&) = delete;

  IGEditorDelegate* GetDelegate() const { return mDelegate; }
  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  float GetDrawScale() const { return mDrawScale; }
  int FPS() const { return mFPS; }
  // The size when the layout ran, to which the corner handle's double click returns.
  int GetLayoutWidth() const { return mLayoutWidth; }
  int GetLayoutHeight() const { return mLayoutHeight; }

  // Within the delegate's size limits; the scale within 0.5 to 2.0 times the scale of
  // construction and so that the size on screen stays within the limits too.
  void Resize(int width, int height, float scale);

  void SetBundleID(const char* bundleID) { mBundleID = bundleID ? bundleID : ""; }
  const char* GetBundleID() const { return mBundleID.c_str(); }
  void SetSharedResourcesSubPath(const char* subPath)
  {
    mSharedResourcesSubPath = subPath ? subPath : "";
  }
  const char* GetSharedResourcesSubPath() const { return mSharedResourcesSubPath.c_str(); }

  // Opening the view lays the surface out once and shows every parameter's value.
  void* OpenWindow(void* parent);
  void CloseWindow();

  // The surface owns every control handed to it.
  IControl* AttachControl(IControl* control, int ctrlTag = -1, const char* group = "");
  // A one-frame bitmap at (0, 0), bound to no parameter, first in the list.
  void AttachBackground(const char* fileName);
  void AttachCornerResizer(EUIResizerMode sizeMode, bool layoutOnResize, const IColor& color,
                           const IColor& mouseOverColor, const IColor& dragColor, float size);
  void AttachBubbleControl(const IText& text);
  void ShowBubbleControl(IControl* caller, float x, float y, const char* text,
                         EDirection direction, IRECT minimumContentBounds);

  int NControls() const { return static_cast<int>(mControls.size()); }
  IControl* GetControl(int index) const { return mControls.at(static_cast<size_t>(index)).get(); }
  IBubbleControl* GetBubbleControl() const { return mBubble.get(); }
  ICornerResizerControl* GetCornerResizer() const { return mCornerResizer.get(); }

  void EnableMouseOver(bool enable) { mEnableMouseOver = enable; }
  bool MouseOverEnabled() const { return mEnableMouseOver; }
  void EnableMultiTouch(bool enable) { mEnableMultiTouch = enable; }
  bool MultiTouchEnabled() const { return mEnableMultiTouch; }
  virtual bool PlatformSupportsMultiTouch() const = 0;

  // Registers the font file under the identifier; false when it cannot be found or read.
  virtual bool LoadFont(const char* fontID, const char* fileName);
  // Frames stacked vertically unless framesAreHorizontal. targetScale 0 picks the resolution
  // from the drawing scale (the next whole number at or above it); the "@2x" variant of the
  // name is taken when that resolution needs it and the file exists. A missing file gives an
  // empty image.
  virtual IBitmap LoadBitmap(const char* fileName, int nStates = 1,
                             bool framesAreHorizontal = false, int targetScale = 0);
  // The same image at the resolution the current scale needs.
  IBitmap GetScaledBitmap(const IBitmap& bitmap);

  // Every control bound to the parameter shows the value, except one the user is dragging.
  void SetControlValuesFromDelegate(int paramIdx, double normalized);
  // Every bound control shows its parameter's current value.
  void SetControlValuesFromParams();

  // User gestures in logical coordinates. The drag goes to the control the press landed on.
  void OnMouseDown(float x, float y);
  void OnMouseDrag(float x, float y, float dX, float dY);
  void OnMouseUp(float x, float y);
  void OnMouseDblClick(float x, float y);
  void OnMouseWheel(float x, float y, float delta);
  void OnMouseOver(float x, float y);
  // One tick of the view's timer, 1000 / FPS milliseconds.
  void OnFrame();

  // The whole panel at the drawing scale: background, controls, bubble, corner handle.
  Raster Draw();

  // Drawing operations for the controls, in logical coordinates; valid only inside Draw.
  void DrawBitmap(const IBitmap& bitmap, const IRECT& bounds, int frame);
  void FillRoundRect(const IColor& color, const IRECT& bounds, float radius);
  void DrawRoundRect(const IColor& color, const IRECT& bounds, float radius, float thickness);
  void FillTriangle(const IColor& color, float x0, float y0, float x1, float y1, float x2,
                    float y2);
  void DrawText(const IText& text, const char* str, const IRECT& bounds);
  // The text's box at (0, 0) in logical units; empty when the font is not loaded.
  IRECT MeasureText(const IText& text, const char* str) const;

protected:
  // The plug-in's own resources folder, found through the bundle identifier; empty for none.
  virtual std::string BundleResourcesFolder() const = 0;

private:
  IControl* ControlAt(float x, float y) const;
  const Font* FindFont(const std::string& fontID) const;
  std::shared_ptr<const ImagePixels> ReadCachedImage(const std::string& path);

  IGEditorDelegate* mDelegate;
  int mWidth;
  int mHeight;
  int mFPS;
  float mDrawScale;
  float mInitialScale;
  int mLayoutWidth = 0;
  int mLayoutHeight = 0;
  std::string mBundleID;
  std::string mSharedResourcesSubPath;
  bool mLaidOut = false;
  bool mEnableMouseOver = false;
  bool mEnableMultiTouch = false;

  std::vector<std::unique_ptr<IControl>> mControls;
  std::unique_ptr<IBubbleControl> mBubble;
  std::unique_ptr<ICornerResizerControl> mCornerResizer;
  IControl* mCapturedControl = nullptr;
  IControl* mMouseOverControl = nullptr;

  std::map<std::string, std::unique_ptr<Font>> mFonts;
  std::map<std::string, std::shared_ptr<const ImagePixels>> mImages;
  Raster* mDrawTarget = nullptr;
};
} // namespace iplug::igraphics
