#pragma once
// Audio files on libsndfile, read and written a chunk of interleaved frames at a time. The
// container follows the file name's extension; nothing is sized from a header field.
#include <sndfile.h>

#include <cstdint>
#include <string>

struct SampleFormat
{
  const char* name;
  int subtype;
};

inline constexpr SampleFormat kSampleFormats[] = {{"pcm16", SF_FORMAT_PCM_16},
                                                  {"pcm24", SF_FORMAT_PCM_24},
                                                  {"pcm32", SF_FORMAT_PCM_32},
                                                  {"float32", SF_FORMAT_FLOAT},
                                                  {"float64", SF_FORMAT_DOUBLE}};

struct Container
{
  const char* extensions; // space-separated, lower case
  const char* name;
  int type;
};

inline constexpr Container kContainers[] = {{"wav", "WAV", SF_FORMAT_WAV},
                                            {"w64", "Wave64", SF_FORMAT_W64},
                                            {"aif aiff", "AIFF", SF_FORMAT_AIFF},
                                            {"flac", "FLAC", SF_FORMAT_FLAC},
                                            {"caf", "CAF", SF_FORMAT_CAF}};

const SampleFormat* FindSampleFormat(const std::string& name);
// The container for a path's extension, whatever its case; null when none matches.
const Container* ContainerFor(const std::string& path);
bool CanHold(const Container& container, const SampleFormat& format, int channels);
// The format a user keeps by default: the input's depth (8-bit and companded audio as pcm16,
// other encodings as float32).
const SampleFormat& SampleFormatOf(int sndfileFormat);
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

  // A path, or "-" for standard input.
  bool Open(const std::string& path, std::string& error);
  const SF_INFO& Info() const { return mInfo; }
  // The length the header declares. libsndfile counts only the frames that are there, and notes
  // a longer declared data chunk in its log ("data : 1000 (should be 400)").
  int64_t DeclaredFrames() const;
  // Up to frames frames; fewer at the end of the data, -1 with the reason on a read error.
  int64_t Read(float* interleaved, int64_t frames, std::string& error);
  int64_t Read(double* interleaved, int64_t frames, std::string& error);

private:
  template <typename Sample>
  int64_t ReadAny(Sample* interleaved, int64_t frames, std::string& error);

  std::string mName; // quoted, or "standard input"
  SNDFILE* mFile = nullptr;
  SF_INFO mInfo{};
};

class AudioWriter
{
public:
  AudioWriter() = default;
  ~AudioWriter();
  AudioWriter(const AudioWriter&) = delete;
  AudioWriter& operator=(const AudioWriter&) = delete;

  // On an open descriptor, which stays open; named as the user named the file in errors.
  bool Open(int fd, const std::string& name, const Container& container, const SampleFormat& format,
            int channels, int rate, std::string& error);
  bool Write(const float* interleaved, int64_t frames, std::string& error);
  bool Write(const double* interleaved, int64_t frames, std::string& error);
  // Completes the header (a float WAV's in the standard form); false with the reason when it
  // cannot.
  bool Close(std::string& error);

private:
  template <typename Sample>
  bool WriteAny(const Sample* interleaved, int64_t frames, std::string& error);

  std::string mName;
  SNDFILE* mFile = nullptr;
  int mFd = -1;
  bool mFloatWav = false;
};
