#include "PendingFile.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Paths to remove when a signal ends the process; plain arrays, so the handler only unlinks.
constexpr size_t kMaxPath = 4096;
std::array<char[kMaxPath], 4> gPendingPaths{};

extern "C" void RemovePendingAndExit(int signal)
{
  for (const char* path : gPendingPaths)
    if (path[0])
      unlink(path);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

int Register(const std::string& path)
{
  static const bool installed = [] {
    // A signal the process was started to ignore (nohup, a background job) stays ignored.
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
      if (std::signal(signal, RemovePendingAndExit) == SIG_IGN)
        std::signal(signal, SIG_IGN);
    return true;
  }();
  (void)installed;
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

std::string Folder(const std::string& path)
{
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string Name(const std::string& path)
{
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t NewFileMode()
{
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}
} // namespace

PendingFile::~PendingFile() { Discard(); }

bool PendingFile::Create(const std::string& target, std::string& error)
{
  Discard();
  mTarget = target;
  std::string pattern = Folder(target) + "/." + Name(target) + ".orvante-XXXXXX";
  mFd = mkstemp(pattern.data());
  if (mFd < 0)
  {
    error = "cannot write '" + target + "': " + std::strerror(errno);
    return false;
  }
  mTemporary = pattern;
  mSlot = Register(mTemporary);
  return true;
}

bool PendingFile::Write(const void* bytes, size_t size, std::string& error)
{
  const auto* next = static_cast<const char*>(bytes);
  while (size > 0)
  {
    const ssize_t written = write(mFd, next, size);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
    {
      error = "cannot write '" + mTarget + "': " + std::strerror(errno);
      return false;
    }
    next += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

bool PendingFile::Commit(std::string& error)
{
  struct stat existing{};
  const mode_t mode = stat(mTarget.c_str(), &existing) == 0 ? existing.st_mode & 07777 : NewFileMode();
  if (fchmod(mFd, mode) != 0 || close(mFd) != 0 || rename(mTemporary.c_str(), mTarget.c_str()) != 0)
  {
    error = "cannot write '" + mTarget + "': " + std::strerror(errno);
    mFd = -1;
    Discard();
    return false;
  }
  mFd = -1;
  mTemporary.clear();
  if (mSlot >= 0)
    gPendingPaths[mSlot][0] = '\0';
  mSlot = -1;
  return true;
}

void PendingFile::Discard()
{
  if (mFd >= 0)
    close(mFd);
  mFd = -1;
  if (!mTemporary.empty())
    unlink(mTemporary.c_str());
  mTemporary.clear();
  if (mSlot >= 0)
    gPendingPaths[mSlot][0] = '\0';
  mSlot = -1;
}

bool SameFile(const std::string& a, const std::string& b)
{
  struct stat first{};
  struct stat second{};
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool Exists(const std::string& path)
{
  struct stat status{};
  return lstat(path.c_str(), &status) == 0;
}
