#include "AudioFile.h"

#include "FloatWavHeader.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <type_traits>
#include <unistd.h>

namespace
{
std::string Extension(const std::string& path)
{
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return "";
  std::string extension = path.substr(dot + 1);
  for (char& c : extension)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}
} // namespace

const SampleFormat* FindSampleFormat(const std::string& name)
{
  for (const SampleFormat& format : kSampleFormats)
    if (name == format.name)
      return &format;
  return nullptr;
}

const Container* ContainerFor(const std::string& path)
{
  const std::string extension = Extension(path);
  for (const Container& container : kContainers)
  {
    std::istringstream names(container.extensions);
    for (std::string name; names >> name;)
      if (name == extension)
        return &container;
  }
  return nullptr;
}

bool CanHold(const Container& container, const SampleFormat& format, int channels)
{
  SF_INFO info{};
  info.samplerate = 48000;
  info.channels = channels;
  info.format = container.type | format.subtype;
  return sf_format_check(&info) != 0;
}

const SampleFormat& SampleFormatOf(int sndfileFormat)
{
  switch (sndfileFormat & SF_FORMAT_SUBMASK)
  {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_PCM_16:
    case SF_FORMAT_ULAW:
    case SF_FORMAT_ALAW: return kSampleFormats[0];
    case SF_FORMAT_PCM_24: return kSampleFormats[1];
    case SF_FORMAT_PCM_32: return kSampleFormats[2];
    case SF_FORMAT_DOUBLE: return kSampleFormats[4];
    default: return kSampleFormats[3];
  }
}

bool IsInteger(const SampleFormat& format)
{
  return format.subtype != SF_FORMAT_FLOAT && format.subtype != SF_FORMAT_DOUBLE;
}

std::string FormatsHeldBy(const Container& container, int channels)
{
  std::string held;
  for (const SampleFormat& format : kSampleFormats)
    if (CanHold(container, format, channels))
      held += (held.empty() ? "" : ", ") + std::string(format.name);
  return held;
}

AudioReader::~AudioReader()
{
  if (mFile)
    sf_close(mFile);
}

bool AudioReader::Open(const std::string& path, std::string& error)
{
  mName = path == "-" ? "standard input" : "'" + path + "'";
  mFile = path == "-" ? sf_open_fd(STDIN_FILENO, SFM_READ, &mInfo, SF_FALSE)
                      : sf_open(path.c_str(), SFM_READ, &mInfo);
  if (!mFile)
    error = "cannot read " + mName + ": " + sf_strerror(nullptr);
  return mFile != nullptr;
}

int64_t AudioReader::DeclaredFrames() const
{
  char log[8192] = {};
  sf_command(mFile, SFC_GET_LOG_INFO, log, sizeof log - 1);
  const char* line = std::strstr(log, "\ndata : ");
  unsigned long long declared = 0;
  unsigned long long present = 0;
  if (!line || std::sscanf(line, "\ndata : %llu (should be %llu)", &declared, &present) != 2 ||
      present == 0 || declared <= present)
    return mInfo.frames;
  return static_cast<int64_t>(static_cast<long double>(mInfo.frames) * declared / present);
}

int64_t AudioReader::Read(float* interleaved, int64_t frames, std::string& error)
{
  return ReadAny(interleaved, frames, error);
}

int64_t AudioReader::Read(double* interleaved, int64_t frames, std::string& error)
{
  return ReadAny(interleaved, frames, error);
}

template <typename Sample>
int64_t AudioReader::ReadAny(Sample* interleaved, int64_t frames, std::string& error)
{
  sf_count_t read = 0;
  if constexpr (std::is_same_v<Sample, float>)
    read = sf_readf_float(mFile, interleaved, frames);
  else
    read = sf_readf_double(mFile, interleaved, frames);
  if (sf_error(mFile) != SF_ERR_NO_ERROR)
  {
    error = "cannot read " + mName + ": " + sf_strerror(mFile);
    return -1;
  }
  return read;
}

AudioWriter::~AudioWriter()
{
  if (mFile)
    sf_close(mFile);
}

bool AudioWriter::Open(int fd, const std::string& name, const Container& container,
                       const SampleFormat& format, int channels, int rate, std::string& error)
{
  mName = name;
  mFd = fd;
  mFloatWav = container.type == SF_FORMAT_WAV && !IsInteger(format);
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = container.type | format.subtype;
  mFile = sf_open_fd(fd, SFM_WRITE, &info, SF_FALSE);
  if (!mFile)
  {
    error = "cannot write '" + name + "': " + sf_strerror(nullptr);
    return false;
  }
  if (IsInteger(format))
    sf_command(mFile, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  // The peak chunk carries the time of writing: without it the same render gives the same file.
  sf_command(mFile, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
  return true;
}

bool AudioWriter::Write(const float* interleaved, int64_t frames, std::string& error)
{
  return WriteAny(interleaved, frames, error);
}

bool AudioWriter::Write(const double* interleaved, int64_t frames, std::string& error)
{
  return WriteAny(interleaved, frames, error);
}

template <typename Sample>
bool AudioWriter::WriteAny(const Sample* interleaved, int64_t frames, std::string& error)
{
  sf_count_t written = 0;
  if constexpr (std::is_same_v<Sample, float>)
    written = sf_writef_float(mFile, interleaved, frames);
  else
    written = sf_writef_double(mFile, interleaved, frames);
  if (written == frames)
    return true;
  error = "cannot write '" + mName + "': " + sf_strerror(mFile);
  return false;
}

bool AudioWriter::Close(std::string& error)
{
  SNDFILE* file = mFile;
  mFile = nullptr;
  sf_write_sync(file);
  const int errorCode = sf_error(file);
  std::string reason = sf_strerror(file);
  const bool closed = sf_close(file) == 0 && errorCode == SF_ERR_NO_ERROR;
  if (!closed || (mFloatWav && !AddFmtExtensionSize(mFd, reason)))
  {
    error = "cannot write '" + mName + "': " + reason;
    return false;
  }
  return true;
}
