#pragma once
// A channel of input whose samples from a chosen frame on lie on pages that cannot be read. The
// first read of that frame traps on the audio thread in the middle of a block; the handler makes
// a change there, as another thread might at that moment, and lets the read go on.
#include <sys/mman.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>

class TrappedInput
{
public:
  // Room for blocks of up to maxFrames frames, trapped at any of them.
  explicit TrappedInput(int maxFrames)
  {
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t bytes = (maxFrames * sizeof(double) + page - 1) / page * page;
    mSize = 2 * bytes;
    mMemory = static_cast<char*>(
      mmap(nullptr, mSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    mTrapped = mMemory + bytes;
    mTrappedBytes = bytes;
  }
  ~TrappedInput() { munmap(mMemory, mSize); }
  TrappedInput(const TrappedInput&) = delete;
  TrappedInput& operator=(const TrappedInput&) = delete;

  // The samples, copied so that frame `at` is the first on the trapped pages.
  double* Place(const double* samples, int frames, int at)
  {
    double* channel = reinterpret_cast<double*>(mTrapped) - at;
    std::memcpy(channel, samples, frames * sizeof(double));
    return channel;
  }

  // Runs `block` with the pages locked and `change` at the first read of them; false when
  // nothing read them.
  bool Run(const std::function<void()>& change, const std::function<void()>& block)
  {
    struct sigaction action = {};
    action.sa_sigaction = OnTrap;
    action.sa_flags = SA_SIGINFO;
    sActive = this;
    mChange = &change;
    mFired = false;
    sigaction(SIGSEGV, &action, &mPrevious);
    mprotect(mTrapped, mTrappedBytes, PROT_NONE);
    block();
    mprotect(mTrapped, mTrappedBytes, PROT_READ | PROT_WRITE);
    sigaction(SIGSEGV, &mPrevious, nullptr);
    sActive = nullptr;
    return mFired;
  }

private:
  // Any other fault goes back to the handler there was before, and happens again there.
  static void OnTrap(int, siginfo_t* info, void*)
  {
    TrappedInput* trap = sActive;
    const char* address = static_cast<const char*>(info->si_addr);
    if (address < trap->mTrapped || address >= trap->mTrapped + trap->mTrappedBytes)
    {
      sigaction(SIGSEGV, &trap->mPrevious, nullptr);
      return;
    }
    mprotect(trap->mTrapped, trap->mTrappedBytes, PROT_READ | PROT_WRITE);
    trap->mFired = true;
    (*trap->mChange)();
  }

  static inline TrappedInput* sActive = nullptr;
  char* mMemory;
  size_t mSize;
  char* mTrapped;
  size_t mTrappedBytes;
  struct sigaction mPrevious = {};
  const std::function<void()>* mChange = nullptr;
  bool mFired = false;
};
