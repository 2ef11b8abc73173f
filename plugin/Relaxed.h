#pragma once
// A derived parameter member: one lock-free atomic word, written and read with relaxed ordering
// by whichever thread delivers a change and by the audio thread.
#include <atomic>
#include <cstdint>

template <typename T>
class Relaxed
{
public:
  T load() const noexcept { return mValue.load(std::memory_order_relaxed); }
  void store(T value) noexcept { mValue.store(value, std::memory_order_relaxed); }

private:
  std::atomic<T> mValue{};
  static_assert(std::atomic<T>::is_always_lock_free);
};

// A frequency selector's position (1-based, for the band model) and frequency (for the clean
// section), which always travel together in one 64-bit word.
struct alignas(8) BandSwitch
{
  int32_t position;
  int32_t freqHz;

  bool operator==(const BandSwitch&) const = default;
};
