// The generated editor artwork: image sizes, frame stacking and the layout they make on the panel.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

// The panel's size at 1x. The positions in kLayout use the same pixels.
constexpr int kPanelWidth = 1004;
constexpr int kPanelHeight = 285;

// Decoded pixels, four bytes each in the order red, green, blue, alpha, row after row from the
// top. When decoding fails, rgba stays empty.
struct Image
{
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
};

Image Load(const std::string& file)
{
  Image image;
  int channels = 0;
  // The final 4 asks for four channels whatever the file stores, so the size computed below holds
  // for images without alpha too.
  unsigned char* pixels = stbi_load((std::string(ORVANTE_RESOURCES_DIR) + "/" + file).c_str(),
                                    &image.width, &image.height, &channels, 4);
  if (pixels)
    image.rgba.assign(pixels, pixels + static_cast<size_t>(image.width) * image.height * 4);
  stbi_image_free(pixels);
  return image;
}

// An image whose frames are stacked from top to bottom, each as wide as the image and height /
// frames tall.
struct Strip
{
  const char* name;
  int frames;
};

constexpr Strip kStrips[] = {{"KNOB", 61},  {"LKNOB", 4}, {"MKNOB", 6}, {"HKNOB", 5}, {"BKNOB", 61},
                             {"SCREW", 61}, {"OVER", 2},  {"BY", 2},    {"LINK", 2}};

// One control on the panel: x and y are the top left corner of its frame at 1x. The size is not
// listed but comes from the image, so new artwork is checked against the same positions.
struct Control
{
  const char* what;
  const char* file;
  int frames;
  int x, y;
};

constexpr Control kLayout[] = {{"Input", "KNOB.png", 61, 423, 199},
                               {"Output", "KNOB.png", 61, 518, 199},
                               {"Lowpass", "KNOB.png", 61, 677, 199},
                               {"Highpass", "KNOB.png", 61, 264, 199},
                               {"Low Frequency", "LKNOB.png", 4, 100, 43},
                               {"Low Gain", "KNOB.png", 61, 215, 41},
                               {"Low Blend", "BKNOB.png", 61, 156, 113},
                               {"Mid A Frequency", "MKNOB.png", 6, 307, 41},
                               {"Mid A Gain", "KNOB.png", 61, 423, 41},
                               {"Mid A Blend", "BKNOB.png", 61, 365, 113},
                               {"Mid B Frequency", "MKNOB.png", 6, 516, 41},
                               {"Mid B Gain", "KNOB.png", 61, 631, 41},
                               {"Mid B Blend", "BKNOB.png", 61, 573, 113},
                               {"High Frequency", "HKNOB.png", 5, 723, 41},
                               {"High Gain", "KNOB.png", 61, 840, 41},
                               {"High Blend", "BKNOB.png", 61, 783, 113},
                               {"Trim", "SCREW.png", 61, 490, 190},
                               {"Oversampling", "OVER.png", 2, 83, 213},
                               {"Bypass", "BY.png", 2, 478, 119},
                               {"Blend Link", "LINK.png", 2, 119, 231}};

// Right and bottom are exclusive, one pixel past the last one covered.
struct Rect
{
  int left, top, right, bottom;
};

// The comparisons are strict, so rectangles that merely touch do not overlap: one from 0 to 10 and
// one from 10 to 20 share no pixel.
bool Overlap(const Rect& a, const Rect& b)
{
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

TEST(Artwork, BackgroundCoversThePanelOpaquelyAtBothScales)
{
  for (const int scale : {1, 2})
  {
    SCOPED_TRACE(scale);
    const Image bg = Load(scale == 1 ? "BG.png" : "BG@2x.png");
    EXPECT_EQ(bg.width, scale * kPanelWidth);
    EXPECT_EQ(bg.height, scale * kPanelHeight);
    // Index 3 is the alpha of the first pixel and steps of 4 reach the others. ASSERT ends the
    // test at the first translucent pixel instead of reporting thousands.
    for (size_t i = 3; i < bg.rgba.size(); i += 4)
      ASSERT_EQ(bg.rgba[i], 255) << "pixel " << i / 4;
  }
}

TEST(Artwork, StripsStackEqualFramesAndTheirDoubleSizeMatches)
{
  for (const Strip& strip : kStrips)
  {
    SCOPED_TRACE(strip.name);
    const Image image = Load(std::string(strip.name) + ".png");
    const Image twice = Load(std::string(strip.name) + "@2x.png");
    // A missing file leaves the width and height at 0 and would pass the remainder check below, as
    // 0 % 61 is 0.
    ASSERT_GT(image.width, 0);
    EXPECT_EQ(image.height % strip.frames, 0);
    EXPECT_GT(image.height / strip.frames, 0);
    EXPECT_EQ(twice.width, 2 * image.width);
    EXPECT_EQ(twice.height, 2 * image.height);
  }
}

// A frame equal to its neighbour is a knob that does not turn or a switch whose states look alike.
TEST(Artwork, EveryFrameDiffersFromTheNext)
{
  for (const Strip& strip : kStrips)
  {
    SCOPED_TRACE(strip.name);
    const Image image = Load(std::string(strip.name) + ".png");
    ASSERT_FALSE(image.rgba.empty());
    // Frames are stacked vertically, so each one is a single contiguous run of bytes and one
    // memcmp covers it.
    const size_t frameBytes = image.rgba.size() / strip.frames;
    // Pairs run from first and second to the last two. The last frame is not compared with the
    // first.
    for (int f = 0; f + 1 < strip.frames; ++f)
      EXPECT_NE(std::memcmp(&image.rgba[f * frameBytes], &image.rgba[(f + 1) * frameBytes], frameBytes),
                0)
          << "frames " << f + 1 << " and " << f + 2;
  }
}

TEST(Artwork, ControlsLieInsideThePanelWithoutOverlapping)
{
  std::vector<Rect> rects;
  for (const Control& c : kLayout)
  {
    const Image image = Load(c.file);
    ASSERT_GT(image.width, 0) << c.file;
    // The panel shows one frame at a time, so the strip's height is divided by its frames. Rects
    // are pushed in the order of kLayout, which lets the index i below name the control.
    rects.push_back({c.x, c.y, c.x + image.width, c.y + image.height / c.frames});
  }
  for (size_t i = 0; i < rects.size(); ++i)
  {
    const Rect& r = rects[i];
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= kPanelWidth && r.bottom <= kPanelHeight)
        << kLayout[i].what;
    // Starting at i + 1 checks each pair once and no control against itself: 20 controls make 190
    // pairs.
    for (size_t j = i + 1; j < rects.size(); ++j)
      EXPECT_FALSE(Overlap(r, rects[j])) << kLayout[i].what << " and " << kLayout[j].what;
  }
}

TEST(Artwork, FontIsBesideTheImages)
{
  std::ifstream file(std::string(ORVANTE_RESOURCES_DIR) + "/Roboto-Regular.ttf", std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file),
                                         std::istreambuf_iterator<char>()};
  // Must come before the comparison, because std::equal reads four bytes from the file's data
  // without knowing its length. A missing font gives an empty vector and stops here.
  ASSERT_GE(bytes.size(), 4u);
  const std::vector<unsigned char> trueTypeVersion{0x00, 0x01, 0x00, 0x00};
  EXPECT_TRUE(std::equal(trueTypeVersion.begin(), trueTypeVersion.end(), bytes.begin()));
}
