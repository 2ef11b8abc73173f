#pragma once
// A loaded image: straight-alpha RGBA pixels shared between copies, split into equal frames.
// Its logical size is its pixel size divided by the resolution it was drawn for (1 or 2).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace iplug::igraphics
{
struct ImagePixels
{
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

class IBitmap
{
public:
  IBitmap() = default;
  IBitmap(std::shared_ptr<const ImagePixels> pixels, int nFrames, bool framesAreHorizontal,
          int scale, std::string resourceName)
  : mPixels(std::move(pixels)), mNFrames(nFrames < 1 ? 1 : nFrames),
    mFramesAreHorizontal(framesAreHorizontal), mScale(scale < 1 ? 1 : scale),
    mResourceName(std::move(resourceName))
  {
  }

  bool IsValid() const { return mPixels && mPixels->width > 0 && mPixels->height > 0; }
  const ImagePixels* GetPixels() const { return mPixels.get(); }

  int PixelWidth() const { return mPixels ? mPixels->width : 0; }
  int PixelHeight() const { return mPixels ? mPixels->height : 0; }
  int N() const { return mNFrames; }
  bool GetFramesAreHorizontal() const { return mFramesAreHorizontal; }
  int GetScale() const { return mScale; }
  const std::string& GetResourceName() const { return mResourceName; }

  // Logical sizes of the whole image and of one frame.
  float W() const { return static_cast<float>(PixelWidth()) / mScale; }
  float H() const { return static_cast<float>(PixelHeight()) / mScale; }
  float FW() const { return static_cast<float>(FramePixelWidth()) / mScale; }
  float FH() const { return static_cast<float>(FramePixelHeight()) / mScale; }

  int FramePixelWidth() const
  {
    return mFramesAreHorizontal ? PixelWidth() / mNFrames : PixelWidth();
  }
  int FramePixelHeight() const
  {
    return mFramesAreHorizontal ? PixelHeight() : PixelHeight() / mNFrames;
  }

private:
  std::shared_ptr<const ImagePixels> mPixels;
  int mNFrames = 1;
  bool mFramesAreHorizontal = false;
  int mScale = 1;
  std::string mResourceName;
};
} // namespace iplug::igraphics
