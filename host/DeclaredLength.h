#pragma once
// The length an audio file's header declares, read from the header itself: libsndfile counts
// only the frames that are there, and says nothing of a file that ends early.
#include <cstdint>
#include <optional>

struct DeclaredLength
{
  std::optional<int64_t> frames; // none where the header gives no length
  int64_t dataEnd = 0;           // where the declared audio data ends in the file; 0 unknown
};

// From the file open at fd (read with pread, so its offset stays), for WAV, RF64, Wave64, AIFF,
// AIFF-C and CAF; none for other containers (FLAC's stream info is libsndfile's to read).
DeclaredLength ReadDeclaredLength(int fd);
