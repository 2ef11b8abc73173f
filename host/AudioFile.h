#pragma once
// Audio files on libsndfile, read and written a chunk of frames at a time. The container follows
// the file name's extension; nothing is sized from a header field.
#include <sndfile.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "SignalStats.h"

struct SampleFormat
{
  const char* name;
  int subtype;
  int bytes;
  bool option; // one that --format takes; the others are kept from an input
};

inline constexpr SampleFormat kSampleFormats[] = {
  {"pcm16", SF_FORMAT_PCM_16, 2, true},   {"pcm24", SF_FORMAT_PCM_24, 3, true},
  {"pcm32", SF_FORMAT_PCM_32, 4, true},   {"float32", SF_FORMAT_FLOAT, 4, true},
  {"float64", SF_FORMAT_DOUBLE, 8, true}, {"pcm8", SF_FORMAT_PCM_U8, 1, false},
  {"pcm8", SF_FORMAT_PCM_S8, 1, false},   {"ulaw", SF_FORMAT_ULAW, 1, false},
  {"alaw", SF_FORMAT_ALAW, 1, false}};

struct Container
{
  const char* extensions; // space-separated, lower case
  const char* name;
  int type;
  bool compressedOnly;     // AIFF-C: libsndfile writes integer samples as plain AIFF
  bool sizesIn32Bits;      // its header cannot count 4 GiB of audio
  int largeType;           // the form that can, where there is one
};

inline constexpr Container kContainers[] = {
  {"wav", "WAV", SF_FORMAT_WAV, false, true, SF_FORMAT_RF64},
  {"w64", "Wave64", SF_FORMAT_W64, false, false, 0},
  {"aif aiff", "AIFF", SF_FORMAT_AIFF, false, true, 0},
  {"aifc", "AIFF-C", SF_FORMAT_AIFF, true, true, 0},
  {"flac", "FLAC", SF_FORMAT_FLAC, false, false, 0},
  {"caf", "CAF", SF_FORMAT_CAF, false, false, 0}};

inline constexpr const char* kContainerExtensions = ".wav, .w64, .aif, .aiff, .aifc, .flac or .caf";

// One that --format takes; null for any other name.
const SampleFormat* FindSampleFormat(const std::string& name);
// The container for a path's extension, whatever its case; null when none matches.
const Container* ContainerFor(const std::string& path);
bool CanHold(const Container& container, const SampleFormat& format, int channels);
// The format a user keeps by default: the input's encoding where the container holds it, else
// its depth (8-bit and companded audio as pcm16, other encodings as float32), else pcm24, else
// float32.
const SampleFormat& KeptFormat(const Container& container, int sndfileFormat, int channels);
bool IsInteger(const SampleFormat& format);
// "pcm16 or pcm24" for the container, to mend a refusal.
std::string FormatsHeldBy(const Container& container, int channels);

class AudioReader
{
public:
  AudioReader() = default;
  ~AudioReader();
  AudioReader(const AudioReader&) = delete;
  AudioReader& operator=(const AudioReader&) = delete;

  // A path, or "-" for standard input. A container that libsndfile cannot read from a pipe is
  // refused there.
  bool Open(const std::string& path, std::string& error);
  const SF_INFO& Info() const { return mInfo; }
  // The length the header declares; none where it gives none (or, from a pipe, libsndfile
  // cannot know it).
  std::optional<int64_t> DeclaredFrames() const { return mDeclaredFrames; }
  // Up to frames frames; fewer at the end of the data, -1 with the reason on a read error.
  int64_t Read(float* interleaved, int64_t frames, std::string& error);
  int64_t Read(double* interleaved, int64_t frames, std::string& error);

private:
  template <typename Sample>
  int64_t ReadAny(Sample* interleaved, int64_t frames, std::string& error);

  std::string mName; // quoted, or "standard input"
  int mFd = -1;
  SNDFILE* mFile = nullptr;
  SF_INFO mInfo{};
  std::optional<int64_t> mDeclaredFrames;
  int64_t mFramesRead = 0;
};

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
