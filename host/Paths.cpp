/*
 * Splits paths as plain text and asks the system only what exists under them, without opening
 * anything. FollowLinks leans on Folder to resolve relative links, and SameDestination combines it
 * with Name and SameFile. A failed lookup comes back as an ordinary false or empty result.
 */
#include "Paths.h"

#include <cctype>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

std::string Folder(const std::string& path)
{
  const size_t slash = path.find_last_of('/');
  // "/a" needs its own case, as the text before its slash is empty.
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string Name(const std::string& path)
{
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Extension(const std::string& path)
{
  const std::string name = Name(path);
  const size_t dot = name.find_last_of('.');
  // The folder is already cut off, so a dot in it does not count. "a.tar.gz" gives "gz" and "a."
  // gives an empty text.
  if (dot == std::string::npos)
    return "";
  std::string extension = name.substr(dot + 1);
  for (char& c : extension)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

std::string FollowLinks(const std::string& path)
{
  std::string followed = path;
  // As many links as the system itself follows in a row.
  for (int hop = 0; hop < 40; ++hop)
  {
    struct stat status{};
    if (lstat(followed.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
      return followed;
    std::string target(PATH_MAX, '\0');
    const ssize_t size = readlink(followed.c_str(), target.data(), target.size());
    if (size <= 0)
      return followed;
    target.resize(static_cast<size_t>(size));
    // A relative target starts at the link's own folder: "out/a" linking to "../b" becomes
    // "out/../b".
    followed = target[0] == '/' ? target : Folder(followed) + "/" + target;
  }
  return followed;
}

bool SameFile(const std::string& a, const std::string& b)
{
  struct stat first{};
  struct stat second{};
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool SameDestination(const std::string& a, const std::string& b)
{
  const std::string first = FollowLinks(a);
  const std::string second = FollowLinks(b);
  // The second test covers files that do not exist yet, which have no inode to compare.
  return SameFile(first, second) ||
         (Name(first) == Name(second) && SameFile(Folder(first), Folder(second)));
}

bool Exists(const std::string& path)
{
  struct stat status{};
  // lstat looks at the link itself, so a dangling symlink exists too.
  return lstat(path.c_str(), &status) == 0;
}

std::string NotAFileToWrite(const std::string& path)
{
  struct stat status{};
  if (stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode))
    return "";
  if (S_ISDIR(status.st_mode))
    return "'" + path + "' is a folder; name a file in it or beside it";
  return "'" + path + "' is not a regular file (a device, a pipe or a socket), which would be "
         "replaced; name a file";
}
