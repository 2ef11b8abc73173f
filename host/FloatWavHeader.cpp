#include "FloatWavHeader.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <unistd.h>

namespace
{
constexpr size_t kFmtSizeAt = 16;
constexpr size_t kFmtTagAt = 20;
constexpr size_t kShortFmtEnd = 36; // RIFF and WAVE, then fmt's id, size and 16 bytes
constexpr uint32_t kShortFmtSize = 16;
constexpr uint16_t kIeeeFloat = 3;
constexpr size_t kExtensionSize = 2;
// libsndfile's float headers take about a hundred bytes; one longer than this is not its layout.
constexpr size_t kMaxHeader = 512;

uint32_t Little32(const unsigned char* bytes)
{
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

void PutLittle32(unsigned char* bytes, uint32_t value)
{
  for (int i = 0; i < 4; ++i)
    bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}
} // namespace

bool AddFmtExtensionSize(int fd, std::string& reason)
{
  std::array<unsigned char, kMaxHeader> header{};
  const ssize_t got = pread(fd, header.data(), header.size(), 0);
  if (got < 0)
  {
    reason = std::strerror(errno);
    return false;
  }
  const auto size = static_cast<size_t>(got);
  const auto holds = [&](size_t at, const char* id) {
    return at + 8 <= size && std::memcmp(&header[at], id, 4) == 0;
  };
  if (!holds(0, "RIFF") || !holds(8, "WAVE") || !holds(12, "fmt ") ||
      Little32(&header[kFmtSizeAt]) != kShortFmtSize ||
      (header[kFmtTagAt] | header[kFmtTagAt + 1] << 8) != kIeeeFloat)
    return true;

  // Chunks hold an even number of bytes; an odd size is followed by one byte of padding.
  const auto next = [&](size_t at) {
    const uint32_t chunkSize = Little32(&header[at + 4]);
    return at + 8 + chunkSize + (chunkSize & 1);
  };
  // libsndfile's layout: fmt, fact, PAD, data.
  if (!holds(kShortFmtEnd, "fact"))
    return true;
  const size_t pad = next(kShortFmtEnd);
  if (!holds(pad, "PAD ") || Little32(&header[pad + 4]) < kExtensionSize)
    return true;
  const size_t padEnd = next(pad);
  if (!holds(padEnd, "data"))
    return true;

  std::memmove(&header[kShortFmtEnd + kExtensionSize], &header[kShortFmtEnd],
               padEnd - kShortFmtEnd - kExtensionSize);
  header[kShortFmtEnd] = header[kShortFmtEnd + 1] = 0;
  PutLittle32(&header[kFmtSizeAt], kShortFmtSize + kExtensionSize);
  const size_t movedPad = pad + kExtensionSize;
  PutLittle32(&header[movedPad + 4], Little32(&header[movedPad + 4]) - kExtensionSize);
  errno = 0;
  if (pwrite(fd, header.data(), padEnd, 0) != static_cast<ssize_t>(padEnd))
  {
    reason = errno ? std::strerror(errno) : "the header could not be completed";
    return false;
  }
  return true;
}
