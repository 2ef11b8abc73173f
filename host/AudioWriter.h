#pragma once
// An audio file written on libsndfile a chunk at a time, in the sample format and container
// chosen, with the samples counted as they are written.
#include <sndfile.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "AudioFormats.h"
#include "SignalStats.h"

class AudioWriter
{
public:
  AudioWriter() = default;
  ~AudioWriter();
  AudioWriter(const AudioWriter&) = delete;
  AudioWriter& operator=(const AudioWriter&) = delete;

  // On an open descriptor, which stays open; named as the user named the file in errors. A
  // planned length that the container's 32-bit sizes cannot count takes its large form (WAV
  // becomes RF64) or is refused.
  bool Open(int fd, const std::string& name, const Container& container, const SampleFormat& format,
            int channels, int rate, std::optional<int64_t> plannedFrames, std::string& error);
  // The channels in the output's format: integer samples clipped to full scale, non-finite ones
  // written as 0, each counted in stats as the plug-in made it; floating-point ones counted as
  // written. Fails before the file outgrows what its header can count.
  template <typename Sample>
  bool Write(const Sample* const* channels, int64_t frames, SignalStats& stats, std::string& error);
  // Completes the header (a float WAV's in the standard form) and makes even an empty file a
  // valid one of its container; false with the reason when it cannot.
  bool Close(std::string& error);
  bool Large() const { return mLarge; }

private:
  template <typename Written, typename Sample>
  bool Convert(const Sample* const* channels, int64_t frames, SignalStats& stats,
               std::vector<Written>& interleaved, std::string& error);

  std::string mName;
  SNDFILE* mFile = nullptr;
  int mFd = -1;
  const Container* mContainer = nullptr;
  const SampleFormat* mFormat = nullptr;
  int mChannels = 0;
  bool mLarge = false;
  uint64_t mDataBytes = 0;
  std::vector<float> mFloats;
  std::vector<double> mDoubles;
};
