#include "Interruption.h"

#include <array>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace
{
constexpr size_t kMaxPath = 4096;
// Plain arrays, so the handler only reads memory that is always there.
std::array<char[kMaxPath], 4> gPendingPaths{};
volatile std::sig_atomic_t gProgressDrawn = 0;
constexpr char kEraseLine[] = "\r\033[K";

extern "C" void CleanUpAndExit(int signal)
{
  if (gProgressDrawn)
    (void)!write(STDERR_FILENO, kEraseLine, sizeof kEraseLine - 1);
  for (const char* path : gPendingPaths)
    if (path[0])
      unlink(path);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void InstallOnce()
{
  static const bool installed = [] {
    // A signal the process was started to ignore (nohup, a background job) stays ignored.
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
      if (std::signal(signal, CleanUpAndExit) == SIG_IGN)
        std::signal(signal, SIG_IGN);
    return true;
  }();
  (void)installed;
}
} // namespace

int RemoveOnSignal(const std::string& path)
{
  InstallOnce();
  if (path.size() >= kMaxPath)
    return -1;
  for (size_t i = 0; i < gPendingPaths.size(); ++i)
    if (!gPendingPaths[i][0])
    {
      std::memcpy(gPendingPaths[i], path.c_str(), path.size() + 1);
      return static_cast<int>(i);
    }
  return -1;
}

void KeepOnSignal(int slot)
{
  if (slot >= 0)
    gPendingPaths[static_cast<size_t>(slot)][0] = '\0';
}

void SetProgressDrawn(bool drawn)
{
  InstallOnce();
  gProgressDrawn = drawn;
}
