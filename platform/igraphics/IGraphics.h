#pragma once
// The editor surface: logical size, drawing scale and the delegate it belongs to.
namespace iplug::igraphics
{
class IGEditorDelegate;

class IGraphics
{
public:
  IGraphics(IGEditorDelegate& delegate, int width, int height, int fps, float scale);
  virtual ~IGraphics() = default;

  IGEditorDelegate* GetDelegate() const { return mDelegate; }
  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  float GetDrawScale() const { return mDrawScale; }
  int FPS() const { return mFPS; }

  // Within the delegate's size limits and 0.5 to 2.0 times the scale of construction.
  void Resize(int width, int height, float scale);

private:
  IGEditorDelegate* mDelegate;
  int mWidth;
  int mHeight;
  int mFPS;
  float mDrawScale;
  float mInitialScale;
};
} // namespace iplug::igraphics
