#pragma once
// Lock-free single-producer single-consumer queue of fixed capacity. The storage is allocated
// once at construction; Push and Pop never allocate, lock or wait. A push on a full queue fails.
#include <atomic>
#include <cstddef>
#include <vector>

namespace iplug
{
template <typename T>
class IPlugQueue final
{
public:
  explicit IPlugQueue(size_t capacity) : mSlots(capacity + 1) {}

  IPlugQueue(const IPlugQueue&) = delete;
  IPlugQueue& operator=(const IPlugQueue&) = delete;

  bool Push(const T& item)
  {
    const size_t write = mWrite.load(std::memory_order_relaxed);
    const size_t next = Next(write);
    if (next == mRead.load(std::memory_order_acquire))
      return false;
    mSlots[write] = item;
    mWrite.store(next, std::memory_order_release);
    return true;
  }

  bool Pop(T& item)
  {
    const size_t read = mRead.load(std::memory_order_relaxed);
    if (read == mWrite.load(std::memory_order_acquire))
      return false;
    item = mSlots[read];
    mRead.store(Next(read), std::memory_order_release);
    return true;
  }

  // Exact only on the consumer's or the producer's thread while the other side is idle.
  size_t ElementsAvailable() const
  {
    const size_t write = mWrite.load(std::memory_order_acquire);
    const size_t read = mRead.load(std::memory_order_acquire);
    return (write + mSlots.size() - read) % mSlots.size();
  }

  size_t Capacity() const { return mSlots.size() - 1; }

private:
  size_t Next(size_t index) const { return index + 1 == mSlots.size() ? 0 : index + 1; }

  std::vector<T> mSlots;
  std::atomic<size_t> mRead{0};
  std::atomic<size_t> mWrite{0};
};
} // namespace iplug
