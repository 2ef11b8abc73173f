/*
 * Carries samples between tests and audio files through libsndfile, as doubles with one vector per
 * channel. WriteAudioFile interleaves the channels and ReadAudioFile separates them again, so what
 * was written can be compared directly with what is read back. FineNoise supplies repeatable
 * input, and FolderTest gives the files a place that is emptied before and after each test.
 */
#pragma once
// Audio files and a fresh folder per test, for the tests of orvante-host render.
#include <sndfile.h>

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

using Channels = std::vector<std::vector<double>>;

struct AudioFile
{
  SF_INFO info{};
  Channels channels;
};

// Needs at least one channel, and the others must be no shorter than the first, whose length sets
// the number of frames. A failed ASSERT leaves only this function; the calling test runs on.
inline void WriteAudioFile(const std::string& path, const Channels& channels, int format,
                           int rate = 48000)
{
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = static_cast<int>(channels.size());
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(file, nullptr) << path << ": " << sf_strerror(nullptr);
  std::vector<double> interleaved;
  for (size_t i = 0; i < channels[0].size(); ++i)
    for (const auto& channel : channels)
      interleaved.push_back(channel[i]);
  sf_writef_double(file, interleaved.data(), static_cast<sf_count_t>(channels[0].size()));
  sf_close(file);
}

inline AudioFile ReadAudioFile(const std::string& path)
{
  AudioFile audio;
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &audio.info);
  // ASSERT cannot be used in a function that returns a value, so a failed open is recorded here
  // and an AudioFile without channels is returned.
  EXPECT_NE(file, nullptr) << path << ": " << sf_strerror(nullptr);
  if (!file)
    return audio;
  const auto frames = static_cast<size_t>(audio.info.frames);
  std::vector<double> interleaved(frames * audio.info.channels);
  sf_readf_double(file, interleaved.data(), audio.info.frames);
  sf_close(file);
  audio.channels.assign(audio.info.channels, std::vector<double>(frames));
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < audio.info.channels; ++c)
      audio.channels[c][i] = interleaved[i * audio.info.channels + c];
  return audio;
}

// Values that a float cannot hold, so that any narrowing shows.
inline Channels FineNoise(int nChannels, size_t frames)
{
  Channels channels(nChannels, std::vector<double>(frames));
  uint64_t state = 12345;
  for (auto& channel : channels)
    for (double& sample : channel)
    {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      // The upper 53 bits over 2^53 give 0 up to but not including 1, which becomes -0.25 up to
      // 0.25. The seed is fixed, so every call yields the same samples.
      sample = (static_cast<double>(state >> 11) / 9007199254740992.0 - 0.5) * 0.5;
    }
  return channels;
}

// A folder of its own for every test, removed afterwards.
class FolderTest : public testing::Test
{
protected:
  void SetUp() override
  {
    mDir = std::filesystem::temp_directory_path() /
           ("orvante-" + std::to_string(getpid()) + "-" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same process id may have left.
    std::filesystem::remove_all(mDir);
    std::filesystem::create_directories(mDir);
  }
  void TearDown() override { std::filesystem::remove_all(mDir); }

  std::string Path(const std::string& name) const { return (mDir / name).string(); }

  std::filesystem::path mDir;
};
