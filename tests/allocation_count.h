#pragma once
// Counts the heap allocations a thread makes while its flag is set. It replaces the global
// operator new, so one source of a test program includes it.
#include <atomic>
#include <cstdlib>
#include <new>

namespace allocation_count
{
inline thread_local bool tCounting = false;
inline std::atomic<long> gCount{0};
} // namespace allocation_count

// The replaced operators pair malloc with free themselves.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
  if (allocation_count::tCounting)
    allocation_count::gCount.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1))
    return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
