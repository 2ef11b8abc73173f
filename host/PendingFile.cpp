#include "PendingFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Interruption.h"
#include "Paths.h"

namespace
{
mode_t NewFileMode()
{
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The owner and group of the replaced file where the user may give them (root, or a group the
// user is in); the file stays the user's otherwise.
void KeepOwnership(int fd, const struct stat& replaced)
{
  if (fchown(fd, replaced.st_uid, replaced.st_gid) != 0)
    (void)!fchown(fd, static_cast<uid_t>(-1), replaced.st_gid);
}
} // namespace

PendingFile::~PendingFile() { Discard(); }

bool PendingFile::Create(const std::string& target, std::string& error)
{
  Discard();
  mName = target;
  mTarget = FollowLinks(target);
  // Renaming over a file needs only the folder's permission; the file's own is what the user set.
  if (Exists(mTarget) && faccessat(AT_FDCWD, mTarget.c_str(), W_OK, AT_EACCESS) != 0)
  {
    error = CannotWrite(errno);
    return false;
  }
  std::string pattern = Folder(mTarget) + "/." + Name(mTarget) + ".orvante-XXXXXX";
  mFd = mkstemp(pattern.data());
  if (mFd < 0)
  {
    // Permission to create the file is the folder's.
    const int reason = errno;
    error = reason == EACCES || reason == EPERM || reason == EROFS
              ? "cannot write in the folder '" + Folder(mTarget) + "': " + std::strerror(reason)
              : CannotWrite(reason);
    return false;
  }
  mTemporary = pattern;
  mSlot = RemoveOnSignal(mTemporary);
  return true;
}

std::string PendingFile::CannotWrite(int reason) const
{
  const std::string link = mTarget == mName ? "" : " (a link to '" + mTarget + "')";
  return "cannot write '" + mName + "'" + link + ": " + std::strerror(reason);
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
      error = CannotWrite(errno);
      return false;
    }
    next += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

bool PendingFile::Commit(std::string& error)
{
  struct stat replaced{};
  const bool replacing = stat(mTarget.c_str(), &replaced) == 0;
  if (replacing)
    KeepOwnership(mFd, replaced);
  const mode_t mode = replacing ? replaced.st_mode & 07777 : NewFileMode();
  if (fchmod(mFd, mode) != 0 || close(mFd) != 0 || rename(mTemporary.c_str(), mTarget.c_str()) != 0)
  {
    error = CannotWrite(errno);
    mFd = -1;
    Discard();
    return false;
  }
  mFd = -1;
  mTemporary.clear();
  KeepOnSignal(mSlot);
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
  KeepOnSignal(mSlot);
  mSlot = -1;
}
