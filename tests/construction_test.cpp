// Creating instances through the factory: concurrency and a construction that throws.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>
#include <vector>

#include "IPlugAAX.h"

namespace
{
// Counts down the allocations of this thread; the one that reaches zero throws.
thread_local int tAllocationsUntilFailure = -1;
} // namespace

void* operator new(std::size_t size)
{
  if (tAllocationsUntilFailure >= 0 && tAllocationsUntilFailure-- == 0)
    throw std::bad_alloc();
  if (void* p = std::malloc(size ? size : 1))
    return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
