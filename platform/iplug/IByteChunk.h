#pragma once
// A growable byte buffer for state, in native byte order. Reads are bounded: a read that would
// pass the end returns -1 and leaves the destination alone.
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace iplug
{
class IByteChunk
{
public:
  int PutBytes(const void* data, int size)
  {
    const auto* bytes = static_cast<const uint8_t*>(data);
    mBytes.insert(mBytes.end(), bytes, bytes + size);
    return Size();
  }

  // Returns the position behind the bytes read, or -1.
  int GetBytes(void* data, int size, int startPos) const
  {
    if (startPos < 0 || size < 0 || startPos > Size() - size)
      return -1;
    std::memcpy(data, mBytes.data() + startPos, static_cast<size_t>(size));
    return startPos + size;
  }

  template <typename T>
  int Put(const T* value)
  {
    static_assert(std::is_trivially_copyable_v<T>);
    return PutBytes(value, sizeof(T));
  }

  template <typename T>
  int Get(T* value, int startPos) const
  {
    static_assert(std::is_trivially_copyable_v<T>);
    return GetBytes(value, sizeof(T), startPos);
  }

  int Size() const { return static_cast<int>(mBytes.size()); }
  void Resize(int size) { mBytes.resize(static_cast<size_t>(size)); }
  void Clear() { mBytes.clear(); }
  uint8_t* GetData() { return mBytes.data(); }
  const uint8_t* GetData() const { return mBytes.data(); }

private:
  std::vector<uint8_t> mBytes;
};
} // namespace iplug
