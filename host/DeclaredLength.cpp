#include "DeclaredLength.h"

#include <array>
#include <cstring>
#include <string>
#include <unistd.h>

namespace
{
// More chunks than any header holds before its audio: past them the file is not searched.
constexpr int kMaxChunks = 64;

class Header
{
public:
  explicit Header(int fd) : mFd(fd) {}

  bool Holds(int64_t offset, const char* id) const
  {
    char bytes[4];
    return pread(mFd, bytes, 4, offset) == 4 && std::memcmp(bytes, id, 4) == 0;
  }

  // An unsigned integer of size bytes at offset; none past the end of the file.
  std::optional<uint64_t> Number(int64_t offset, int size, bool bigEndian) const
  {
    std::array<unsigned char, 8> bytes{};
    if (pread(mFd, bytes.data(), static_cast<size_t>(size), offset) != size)
      return std::nullopt;
    uint64_t value = 0;
    for (int i = 0; i < size; ++i)
      value |= static_cast<uint64_t>(bytes[static_cast<size_t>(bigEndian ? size - 1 - i : i)])
               << (8 * i);
    return value;
  }

private:
  int mFd;
};

// How a container lays out its chunks: an identifier (the first four bytes of it are compared),
// then the size.
struct Layout
{
  int idBytes;
  int sizeBytes;
  bool bigEndian;
  bool sizeHoldsHeader; // Wave64 counts the chunk's header in its size
  int align;
};

constexpr Layout kRiff{4, 4, false, false, 2};
constexpr Layout kWave64{16, 8, false, true, 8};
constexpr Layout kAiff{4, 4, true, false, 2};
constexpr Layout kCaf{4, 8, true, false, 1};

// Calls visit(at, body, size) on each chunk from start, where at is the chunk's identifier and
// body its content, until it returns a length or the chunks end.
template <typename Visit>
DeclaredLength Walk(const Header& h, int64_t start, const Layout& layout, Visit visit)
{
  int64_t at = start;
  for (int chunk = 0; chunk < kMaxChunks; ++chunk)
  {
    const std::optional<uint64_t> size = h.Number(at + layout.idBytes, layout.sizeBytes,
                                                  layout.bigEndian);
    if (!size)
      return {};
    const int64_t header = layout.idBytes + layout.sizeBytes;
    const uint64_t bodySize =
      layout.sizeHoldsHeader ? *size - static_cast<uint64_t>(header) : *size;
    if (const std::optional<DeclaredLength> length = visit(at, at + header, bodySize))
      return *length;
    const uint64_t padded = (bodySize + layout.align - 1) / layout.align * layout.align;
    at += header + static_cast<int64_t>(padded);
  }
  return {};
}

DeclaredLength FromData(int64_t body, uint64_t dataBytes, uint64_t frameBytes)
{
  if (frameBytes == 0)
    return {};
  return {static_cast<int64_t>(dataBytes / frameBytes), body + static_cast<int64_t>(dataBytes)};
}

// WAV, and RF64 and BW64, which keep the data's size in their ds64 chunk: the data chunk's size
// over fmt's block size. Wave64 is the same in its own layout.
DeclaredLength Wave(const Header& h, int64_t start, const Layout& layout)
{
  uint64_t largeDataBytes = 0;
  uint64_t blockAlign = 0;
  return Walk(h, start, layout,
              [&](int64_t at, int64_t body, uint64_t size) -> std::optional<DeclaredLength> {
                if (h.Holds(at, "ds64"))
                  largeDataBytes = h.Number(body + 8, 8, false).value_or(0);
                else if (h.Holds(at, "fmt "))
                  blockAlign = h.Number(body + 12, 2, false).value_or(0);
                else if (h.Holds(at, "data"))
                {
                  // All ones without a ds64 chunk: a stream's header, written before its length
                  // was known.
                  if (size == 0xFFFFFFFF && largeDataBytes == 0)
                    return DeclaredLength{};
                  return FromData(body, size == 0xFFFFFFFF ? largeDataBytes : size, blockAlign);
                }
                return std::nullopt;
              });
}

// AIFF and AIFF-C count the frames in their COMM chunk.
DeclaredLength Aiff(const Header& h)
{
  std::optional<int64_t> frames;
  int64_t dataEnd = 0;
  return Walk(h, 12, kAiff,
              [&](int64_t at, int64_t body, uint64_t size) -> std::optional<DeclaredLength> {
                if (h.Holds(at, "COMM"))
                  if (const std::optional<uint64_t> count = h.Number(body + 2, 4, true))
                    frames = static_cast<int64_t>(*count);
                if (h.Holds(at, "SSND"))
                  dataEnd = body + static_cast<int64_t>(size);
                if (frames && dataEnd > 0)
                  return DeclaredLength{frames, dataEnd};
                return std::nullopt;
              });
}

// CAF: the packets of the data chunk (after its edit count), or the frames of the packet table.
DeclaredLength Caf(const Header& h)
{
  uint64_t bytesPerPacket = 0;
  uint64_t framesPerPacket = 0;
  std::optional<int64_t> validFrames;
  return Walk(h, 8, kCaf,
              [&](int64_t at, int64_t body, uint64_t size) -> std::optional<DeclaredLength> {
                if (h.Holds(at, "desc"))
                {
                  bytesPerPacket = h.Number(body + 16, 4, true).value_or(0);
                  framesPerPacket = h.Number(body + 20, 4, true).value_or(0);
                }
                else if (h.Holds(at, "pakt"))
                  validFrames = static_cast<int64_t>(h.Number(body + 8, 8, true).value_or(0));
                else if (h.Holds(at, "data"))
                {
                  // A size of all ones: the data runs to the end of the file, whatever its length.
                  if (size == ~uint64_t(0) || size < 4)
                    return DeclaredLength{};
                  if (validFrames)
                    return DeclaredLength{validFrames, body + static_cast<int64_t>(size)};
                  DeclaredLength length = FromData(body + 4, size - 4, bytesPerPacket);
                  if (length.frames)
                    *length.frames *= static_cast<int64_t>(framesPerPacket);
                  return length;
                }
                return std::nullopt;
              });
}
} // namespace

DeclaredLength ReadDeclaredLength(int fd)
{
  const Header h(fd);
  if ((h.Holds(0, "RIFF") || h.Holds(0, "RF64") || h.Holds(0, "BW64")) && h.Holds(8, "WAVE"))
    return Wave(h, 12, kRiff);
  if (h.Holds(0, "riff") && h.Holds(24, "wave"))
    return Wave(h, 40, kWave64);
  if (h.Holds(0, "FORM") && (h.Holds(8, "AIFF") || h.Holds(8, "AIFC")))
    return Aiff(h);
  if (h.Holds(0, "caff"))
    return Caf(h);
  return {};
}
