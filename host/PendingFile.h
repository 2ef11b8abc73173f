#pragma once
// A file that appears under its name only when it is complete: written as a hidden temporary file
// ".NAME.orvante-XXXXXX" beside the target, renamed over it on Commit, removed otherwise (also on
// SIGINT, SIGTERM and SIGHUP), so that a failed command leaves what was there. Through a symlink
// the target is the file the link names, and the link stays.
#include <string>

class PendingFile
{
public:
  PendingFile() = default;
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // Creates the temporary file; false with a line naming the target, or its folder, when an
  // existing target may not be written or the folder cannot take the file.
  bool Create(const std::string& target, std::string& error);

  int Descriptor() const { return mFd; }
  const std::string& TemporaryPath() const { return mTemporary; }

  bool Write(const void* bytes, size_t size, std::string& error);
  // Gives the file the replaced file's mode, and its owner and group where the user may set
  // them (the umask's mode for a new file), and renames it over the target.
  bool Commit(std::string& error);

private:
  void Discard();
  std::string CannotWrite(int error) const;

  std::string mName; // as the user gave it
  std::string mTarget;
  std::string mTemporary;
  int mFd = -1;
  int mSlot = -1;
};
