#pragma once
// Counts the heap allocations a thread makes while its flag is set. It replaces the global
// operator new, so one source of a test program includes it.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace allocation_count
{
inline thread_local bool tCounting = false;
inline std::atomic<long> gCount{0};
} // namespace allocation_count

// The replaced operators pair malloc with free themselves.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace allocation_count
{
inline void* Allocate(std::size_t size, std::size_t alignment)
{
  if (tCounting)
    gCount.fetch_add(1, std::memory_order_relaxed);
  // aligned_alloc takes whole multiples of the alignment.
  if (void* p = std::aligned_alloc(alignment, (size + alignment) / alignment * alignment))
    return p;
  throw std::bad_alloc();
}
} // namespace allocation_count

void* operator new(std::size_t size)
{
  return allocation_count::Allocate(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
  return allocation_count::Allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
