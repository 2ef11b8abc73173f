// orvante-host snapshot as a user meets it: the picture a state's editor fields give, the linked
// blends a drag moves, and errors that name what was wrong.
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <stb_image.h>
#include <string>
#include <sys/wait.h>

#include "IPlugAAX.h"
#include "audio_files.h"

namespace
{
// Runs the host's snapshot command through the shell and judges it by exit code, captured error
// text and the PNG it writes. Host() does each run and leaves that run's error output in mErrors,
// so a test must read it before the next call. Pictures are checked by their size or by comparing
// pixels between two runs.
class HostSnapshot : public FolderTest
{
protected:
  int Host(const std::string& arguments)
  {
    const std::string errors = Path("errors.txt");
    // The shell splits the arguments, so callers put single quotes round names with spaces, as in
    // 'Low Blend'.
    const int status = std::system(
      (std::string(ORVANTE_HOST_PATH) + " snapshot " + arguments + " 2>" + errors).c_str());
    std::ifstream file(errors);
    std::stringstream text;
    text << file.rdbuf();
    mErrors = text.str();
    std::filesystem::remove(errors);
    // A wait status is not an exit code; -1 marks a run that did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string mErrors;
};

TEST_F(HostSnapshot, AStatesOtherEditorSizeIsSetAsideAndItsScaleKept)
{
  iplug::IPlugAAX* plug = iplug::MakePlug(iplug::InstanceInfo{});
  iplug::IByteChunk params;
  plug->SerializeParams(params);
  plug->Release();
  const int width = 1504, height = 427;
  const float scale = 1.33f;
  // Layout: two ints and a float in native byte order, then the serialized parameters.
  std::ofstream state(Path("big.state"), std::ios::binary);
  state.write(reinterpret_cast<const char*>(&width), sizeof width);
  state.write(reinterpret_cast<const char*>(&height), sizeof height);
  state.write(reinterpret_cast<const char*>(&scale), sizeof scale);
  state.write(reinterpret_cast<const char*>(params.GetData()), params.Size());
  state.close();

  ASSERT_EQ(Host(Path("big.png") + " --state " + Path("big.state")), 0) << mErrors;
  EXPECT_THAT(mErrors, testing::HasSubstr("editor size 1504 x 427 is set aside"));
  int w = 0, h = 0, channels = 0;
  ASSERT_TRUE(stbi_info(Path("big.png").c_str(), &w, &h, &channels));
  // 1335 x 379 divided by 1.33 is about 1004 x 285, whereas the stored 1504 would give about 1131.
  EXPECT_EQ(w, 1335);
  EXPECT_EQ(h, 379);
}

TEST_F(HostSnapshot, ADragOfLowBlendShowsTheLinkedBlendsMoved)
{
  // Both runs make the same drag, so only the link setting differs.
  ASSERT_EQ(Host(Path("alone.png") + " --drag 'Low Blend' -30"), 0) << mErrors;
  ASSERT_EQ(Host(Path("linked.png") + " --set 'Blend Link=on' --drag 'Low Blend' -30"), 0);
  int w = 0, h = 0, c = 0;
  unsigned char* alone = stbi_load(Path("alone.png").c_str(), &w, &h, &c, 4);
  unsigned char* linked = stbi_load(Path("linked.png").c_str(), &w, &h, &c, 4);
  ASSERT_TRUE(alone && linked);
  // The Mid A blend knob near (397, 143); the link switch's own pixels lie elsewhere.
  int changed = 0;
  // Compares the first of four channels over 35 x 35 pixels.
  for (int y = 125; y < 160; ++y)
    for (int x = 380; x < 415; ++x)
      changed += alone[(y * w + x) * 4] != linked[(y * w + x) * 4];
  EXPECT_GT(changed, 20);
  stbi_image_free(alone);
  stbi_image_free(linked);
}

TEST_F(HostSnapshot, ErrorsNameWhatWasWrong)
{
  // An unwritable path exits with 1, a rejected argument with 2.
  EXPECT_EQ(Host(Path("missing/dir/x.png")), 1);
  EXPECT_THAT(mErrors, testing::HasSubstr("missing/dir/x.png"));
  EXPECT_EQ(Host(Path("x.png") + " --scale 3.5"), 2);
  EXPECT_THAT(mErrors, testing::HasSubstr("got '3.5'"));
  EXPECT_FALSE(std::filesystem::exists(Path("x.png")));
  EXPECT_EQ(Host(Path("x.jpg")), 2);
  EXPECT_THAT(mErrors, testing::HasSubstr("PNG only"));
  EXPECT_FALSE(std::filesystem::exists(Path("x.jpg")));
}
} // namespace
