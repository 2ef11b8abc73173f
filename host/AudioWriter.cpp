#include "AudioWriter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <unistd.h>

#include "FloatWavHeader.h"

namespace
{
// Room for the header in front of the audio, in a file whose sizes count 32 bits.
constexpr uint64_t kMaxSmallDataBytes = 0xFFFFFFFFull - 1024;
} // namespace

AudioWriter::~AudioWriter()
{
  if (mFile)
    sf_close(mFile);
}

bool AudioWriter::Open(int fd, const std::string& name, const Container& container,
                       const SampleFormat& format, int channels, int rate,
                       std::optional<int64_t> plannedFrames, std::string& error)
{
  mName = name;
  mFd = fd;
  mContainer = &container;
  mFormat = &format;
  mChannels = channels;
  const uint64_t frameBytes = static_cast<uint64_t>(channels * format.bytes);
  if (container.sizesIn32Bits && plannedFrames &&
      static_cast<uint64_t>(*plannedFrames) > kMaxSmallDataBytes / frameBytes)
  {
    if (!container.largeType)
    {
      error = "'" + name + "' would hold " + std::to_string(*plannedFrames) + " frames of " +
              format.name + ", more than the 4 GiB that " + container.name +
              " can; name it .w64, .caf or .wav (RF64)";
      return false;
    }
    mLarge = true;
  }
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = (mLarge ? container.largeType : container.type) | format.subtype;
  mFile = sf_open_fd(fd, SFM_WRITE, &info, SF_FALSE);
  if (!mFile)
  {
    error = "cannot write '" + name + "': " + SndfileReason(nullptr);
    return false;
  }
  if (IsInteger(format))
    sf_command(mFile, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  // A file shorter than planned (a cut input) is written as a plain WAV.
  if (mLarge)
    sf_command(mFile, SFC_RF64_AUTO_DOWNGRADE, nullptr, SF_TRUE);
  // The peak chunk carries the time of writing: without it the same render gives the same file.
  sf_command(mFile, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
  return true;
}

template <typename Written, typename Sample>
bool AudioWriter::Convert(const Sample* const* channels, int64_t frames, SignalStats& stats,
                          std::vector<Written>& interleaved, std::string& error)
{
  const bool integer = IsInteger(*mFormat);
  if (integer)
    stats.Add(channels, mChannels, frames);
  interleaved.resize(static_cast<size_t>(frames * mChannels));
  for (int64_t i = 0; i < frames; ++i)
    for (int c = 0; c < mChannels; ++c)
    {
      Written sample = static_cast<Written>(channels[c][i]);
      // libsndfile's companding reads a table at the sample's value, so only full scale goes in.
      if (integer)
        sample = std::isfinite(sample) ? std::clamp(sample, Written(-1), Written(1)) : Written(0);
      interleaved[static_cast<size_t>(i * mChannels + c)] = sample;
    }
  if (!integer)
    stats.AddInterleaved(interleaved.data(), mChannels, frames);

  const uint64_t bytes = static_cast<uint64_t>(frames * mChannels * mFormat->bytes);
  if (mContainer->sizesIn32Bits && !mLarge && mDataBytes + bytes > kMaxSmallDataBytes)
  {
    error = "'" + mName + "' outgrew the 4 GiB that " + mContainer->name + " can hold (the " +
            "input's length was not known beforehand); name it .w64 or .caf";
    return false;
  }
  mDataBytes += bytes;
  sf_count_t written = 0;
  if constexpr (std::is_same_v<Written, float>)
    written = sf_writef_float(mFile, interleaved.data(), frames);
  else
    written = sf_writef_double(mFile, interleaved.data(), frames);
  if (written == frames)
    return true;
  error = "cannot write '" + mName + "': " + SndfileReason(mFile);
  return false;
}

template <typename Sample>
bool AudioWriter::Write(const Sample* const* channels, int64_t frames, SignalStats& stats,
                        std::string& error)
{
  if (mFormat->subtype == SF_FORMAT_FLOAT)
    return Convert(channels, frames, stats, mFloats, error);
  if (mFormat->subtype == SF_FORMAT_DOUBLE || std::is_same_v<Sample, double>)
    return Convert(channels, frames, stats, mDoubles, error);
  return Convert(channels, frames, stats, mFloats, error);
}

template bool AudioWriter::Write(const float* const*, int64_t, SignalStats&, std::string&);
template bool AudioWriter::Write(const double* const*, int64_t, SignalStats&, std::string&);

bool AudioWriter::Close(std::string& error)
{
  SNDFILE* file = mFile;
  mFile = nullptr;
  // Without samples libsndfile would leave a FLAC empty, and an AIFF-C with the room it kept for
  // a peak chunk inside its sound data: a header written now, and for AIFF nothing after it.
  if (mDataBytes == 0)
  {
    sf_command(file, SFC_UPDATE_HEADER_NOW, nullptr, 0);
    if (mContainer->type == SF_FORMAT_AIFF && ftruncate(mFd, lseek(mFd, 0, SEEK_CUR)) != 0)
    {
      sf_close(file);
      error = "cannot write '" + mName + "': " + std::strerror(errno);
      return false;
    }
  }
  sf_write_sync(file);
  const int errorCode = sf_error(file);
  std::string reason = SndfileReason(file);
  const bool closed = sf_close(file) == 0 && errorCode == SF_ERR_NO_ERROR;
  const bool floatWav = mContainer->type == SF_FORMAT_WAV && !mLarge && !IsInteger(*mFormat);
  if (!closed || (floatWav && !AddFmtExtensionSize(mFd, reason)))
  {
    error = "cannot write '" + mName + "': " + reason;
    return false;
  }
  return true;
}
