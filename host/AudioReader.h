#pragma once
// An audio file read on libsndfile a chunk of interleaved frames at a time; nothing is sized from
// a header field.
#include <sndfile.h>

#include <cstdint>
#include <optional>
#include <string>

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
