#pragma once
// Paths as the commands take them: the parts of a name, and where a file written under a name
// really lands.
#include <string>

std::string Folder(const std::string& path); // "." for a bare name
std::string Name(const std::string& path);
// The extension after the last dot of the name, in lower case; empty for none.
std::string Extension(const std::string& path);

// The path with symlinks in its last component followed to the file they name, which may not
// exist yet; the path itself when it is no link. A file written through a link goes there.
std::string FollowLinks(const std::string& path);

// True when both paths name one existing file: the same device and inode, so that a symlink, a
// hard link or another spelling of a path counts as the same file.
bool SameFile(const std::string& a, const std::string& b);

// True when writing both paths would write one file: the same existing file, or the same name
// in the same folder (by the folder's device and inode) once links are followed.
bool SameDestination(const std::string& a, const std::string& b);

bool Exists(const std::string& path);

// Why a file cannot be written under this name, before anything is opened: a folder, or
// something else than a regular file, that exists there. Empty when it can be.
std::string NotAFileToWrite(const std::string& path);
