// Creating instances through the factory: concurrency, a construction that throws, and timer
// ticks while an instance is being built.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <thread>
#include <vector>

#include "Configuration.h"
#include "ORVANTE.h"

namespace
{
// Counts down the allocations of this thread; the one that reaches zero throws.
thread_local int tAllocationsUntilFailure = -1;

// The allocations of this thread while a construction is watched: the first is the instance's
// own storage, and from the index tTicksFrom on each one runs a timer tick of that instance, as
// a main loop that ran inside the constructor would.
struct Watch
{
  bool active = false;
  int allocations = 0;
  int ticksFrom = -1;
  void* instance = nullptr;
  bool ticking = false;
};
thread_local Watch tWatch;

void Observe(void* p, std::size_t size)
{
  if (!tWatch.active || tWatch.ticking)
    return;
  if (tWatch.allocations++ == 0)
  {
    // Fresh storage holds arbitrary bytes, not the zeros a new page happens to have.
    tWatch.instance = p;
    auto* bytes = static_cast<unsigned char*>(p);
    for (std::size_t i = 0; i < size; ++i)
      bytes[i] = static_cast<unsigned char>(i * 131 % 251);
  }
  else if (tWatch.ticksFrom >= 0 && tWatch.allocations > tWatch.ticksFrom)
  {
    tWatch.ticking = true;
    static_cast<iplug::IPlugAPIBase*>(static_cast<ORVANTE*>(tWatch.instance))->OnTimer();
    tWatch.ticking = false;
  }
}
} // namespace

// The replaced operators pair malloc with free themselves.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace
{
// The instance's storage comes through the aligned form: its filters sit in vector lanes.
void* Allocate(std::size_t size, std::size_t alignment)
{
  if (tAllocationsUntilFailure >= 0 && tAllocationsUntilFailure-- == 0)
    throw std::bad_alloc();
  // aligned_alloc takes whole multiples of the alignment.
  if (void* p = std::aligned_alloc(alignment, (size + alignment) / alignment * alignment))
  {
    Observe(p, size);
    return p;
  }
  throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) { return Allocate(size, alignof(std::max_align_t)); }
void* operator new(std::size_t size, std::align_val_t alignment)
{
  return Allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace
{
void Release(iplug::IPlugAAX* plug) { plug->Release(); }
} // namespace

TEST(MakePlug, InstancesBuiltAtOnceOnSeveralThreadsAreCompleteAndIndependent)
{
  constexpr int kThreads = 8;
  std::vector<iplug::IPlugAAX*> plugs(kThreads, nullptr);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&plugs, t] { plugs[t] = iplug::MakePlug(iplug::InstanceInfo{}); });
  for (auto& thread : threads)
    thread.join();

  plugs[0]->GetParam(1)->Set(6.0);
  for (int t = 0; t < kThreads; ++t)
  {
    ASSERT_NE(plugs[t], nullptr);
    EXPECT_EQ(plugs[t]->NParams(), 20);
    EXPECT_STREQ(plugs[t]->GetParam(19)->GetName(), "Blend Link");
    if (t > 0)
    {
      EXPECT_EQ(plugs[t]->GetParam(1)->Value(), 0.0);
    }
  }
  for (auto* plug : plugs)
    Release(plug);
}

TEST(MakePlug, AThrowingConstructionLeavesNothingAndTheFactoryUsable)
{
  // Fail at several points inside construction; each time the exception reaches the caller.
  for (int failAt : {0, 1, 5, 20})
  {
    tAllocationsUntilFailure = failAt;
    EXPECT_THROW(iplug::MakePlug(iplug::InstanceInfo{}), std::bad_alloc);
    tAllocationsUntilFailure = -1;
  }
  // Another thread gets through, so the factory's lock was released.
  iplug::IPlugAAX* plug = nullptr;
  std::thread other([&] { plug = iplug::MakePlug(iplug::InstanceInfo{}); });
  other.join();
  ASSERT_NE(plug, nullptr);
  EXPECT_EQ(plug->GetParam(17)->Value(), 1.0);
  Release(plug);
}

namespace
{
// The framework's classes alone, to count the allocations made before the plug-in's own part.
struct Framework : iplug::IPlugAAX
{
  Framework() : iplug::IPlugAAX(iplug::InstanceInfo{}, MakeConfig()) {}
};

template <typename Build>
int CountAllocations(Build build)
{
  tWatch = {};
  tWatch.active = true;
  auto* built = build();
  const int count = tWatch.allocations;
  tWatch = {};
  built->Release();
  return count;
}
} // namespace

TEST(MakePlug, TimerTicksWhileThePlugInIsBuiltAreSafe)
{
  // The timer exists once the framework's part is built; from then on a tick comes at every
  // allocation of the plug-in's own construction, before and after its members exist. A real
  // main loop never runs inside an allocation, so one instance is built first to let the
  // plug-in's bookkeeping reach its size; its growth would otherwise tick under its own lock.
  Release(iplug::MakePlug(iplug::InstanceInfo{}));
  const int frameworkAllocations = CountAllocations([] { return new Framework; });
  const int allAllocations = CountAllocations([] { return iplug::MakePlug(iplug::InstanceInfo{}); });
  ASSERT_GT(allAllocations, frameworkAllocations);

  tWatch = {};
  tWatch.active = true;
  tWatch.ticksFrom = frameworkAllocations;
  iplug::IPlugAAX* plug = iplug::MakePlug(iplug::InstanceInfo{});
  const Watch watched = tWatch;
  tWatch = {};
  EXPECT_EQ(watched.instance, static_cast<void*>(static_cast<ORVANTE*>(plug)));
  EXPECT_EQ(watched.allocations, allAllocations);

  Release(plug);
}
