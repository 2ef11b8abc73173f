#pragma once
// A file that appears under its name only when it is complete: written as a hidden temporary file
// beside the target, renamed over it on Commit, removed otherwise (also on SIGINT, SIGTERM and
// SIGHUP), so that a failed command leaves what was there.
#include <string>

class PendingFile
{
public:
  PendingFile() = default;
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // Creates the temporary file; false with a line naming the target when its folder cannot
  // take it.
  bool Create(const std::string& target, std::string& error);

  int Descriptor() const { return mFd; }
  const std::string& TemporaryPath() const { return mTemporary; }

  bool Write(const void* bytes, size_t size, std::string& error);
  // Gives the file the target's permissions (the umask's for a new one) and renames it.
  bool Commit(std::string& error);

private:
  void Discard();

  std::string mTarget;
  std::string mTemporary;
  int mFd = -1;
  int mSlot = -1;
};

// True when both paths name one existing file: the same device and inode, so that a symlink, a
// hard link or another spelling of a path counts as the same file.
bool SameFile(const std::string& a, const std::string& b);

bool Exists(const std::string& path);
