#pragma once
// Reference counting of the SDK's component objects: the last release deletes the object.
#include <atomic>
#include <cstdint>

struct IACFUnknown
{
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

protected:
  virtual ~IACFUnknown() = default;
};

class CACFUnknown
{
public:
  virtual ~CACFUnknown() = default;

protected:
  uint32_t InternalAddRef() { return ++mRefCount; }
  uint32_t InternalRelease()
  {
    const uint32_t count = --mRefCount;
    // The destructor is virtual, so this deletes the complete object from any base; GCC's
    // free-nonheap check cannot see that through a non-first base.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfree-nonheap-object"
    if (count == 0)
      delete this;
#pragma GCC diagnostic pop
    return count;
  }

private:
  std::atomic<uint32_t> mRefCount{1};
};
